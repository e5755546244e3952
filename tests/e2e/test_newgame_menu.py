"""The new-game menu: its screen, the bar and its wrap-around, name entry with its messages
(the empty name, the ninth character, Backspace, Esc, a player named as the other's
default, both names alike), F1, leaving it, and the names set afresh for the next game.
Every run starts with one key for the intro, which the menu then discards."""
from dataclasses import dataclass, field

import pytest

from support.game import run

MENU = 'newgame_menu'  # the menu as it first shows, expected/newgame_menu.{txt,attr}
BAR, PLAIN = 0x70, 0x07  # black on light grey; light grey on black
GOODBYE = ['I hope you enjoyed Lumenjoust...', '                            -Orvel Tamsin']


@dataclass
class Case:
    id: str
    keys: str
    rows: dict = field(default_factory=dict)     # (snapshot, row): its text, blank after it
    at: dict = field(default_factory=dict)       # (snapshot, column, row): the text there
    attrs: dict = field(default_factory=dict)    # (snapshot, column, row): the attribute there
    bars: dict = field(default_factory=dict)     # snapshot: the menu line (1-4) the bar is on
    names: dict = field(default_factory=dict)    # (state, player index): the name
    screens: dict = field(default_factory=dict)  # state: 'text' or 'graphics'
    same: tuple = ()                             # snapshots that show the menu as it first is
    beeps: float | None = None


def name_line(player, name):
    """Line `player` of the menu, with `name` right-aligned in its field."""
    return f"Player #{player}'s Name...........{name:>9}"


CASES = [
    Case('opens', 'snap m ; key Alt+Q', same=('m',), beeps=0),
    Case('other-keys-beep', 'key Esc ; key x ; key Left ; key Tab ; snap m ; key Alt+Q',
         same=('m',), beeps=4),
    Case('empty-name', 'key Enter ; snap typing ; key Enter ; snap after ; state after ; key Alt+Q',
         at={('typing', 17, 15): "Type in Player #1's name and then press enter...",
             ('typing', 49, 8): ' ' * 9, ('after', 22, 8): name_line(1, 'Player #1')},
         rows={('after', 1): ' ' * 8 + 'A name must have at least one character!  '
                             'Switching to default...',
               ('after', 15): ''},
         bars={'after': 1}, names={('after', 0): 'Player #1'}, beeps=1),
    Case('lower-case-first',
         'key Enter ; type bob ; snap typing ; key Enter ; snap after ; state after ; key Alt+Q',
         at={('typing', 49, 8): 'bob      ', ('after', 22, 8): name_line(1, 'Bob')},
         rows={('after', 1): '', ('after', 3): ''}, names={('after', 0): 'Bob'}, beeps=0),
    Case('later-letters-as-typed', 'key Enter ; type aNNa x ; key Enter ; state after ; key Alt+Q',
         names={('after', 0): 'ANNa x'}),
    Case('tenth-character',
         'key Enter ; type abcdefghij ; snap typing ; key Enter ; state after ; key Alt+Q',
         at={('typing', 49, 8): 'abcdefghi '}, names={('after', 0): 'Abcdefghi'}, beeps=1),
    Case('backspace', 'key Enter ; key Backspace ; type ab ; key Backspace ; snap typing ; '
         'key Enter ; state after ; key Alt+Q',
         at={('typing', 49, 8): 'a        '}, names={('after', 0): 'A'}, beeps=1),
    Case('esc-keeps-name', 'key Enter ; type bob ; key Enter ; key Enter ; type x ; snap editing ; '
         'key Esc ; snap after ; state after ; key Alt+Q',
         at={('editing', 49, 8): 'Bobx     ', ('after', 22, 8): name_line(1, 'Bob')},
         rows={('after', 1): '', ('after', 2): '', ('after', 3): ''},
         names={('after', 0): 'Bob'}, beeps=0),
    Case('esc-on-default', 'key Enter ; key Esc ; snap after ; state after ; key Alt+Q',
         rows={('after', 1): ''}, at={('after', 22, 8): name_line(1, 'Player #1')},
         names={('after', 0): 'Player #1'}, beeps=0),
    Case('player1-as-player2',
         'key Enter ; type player #2 ; key Enter ; snap after ; state after ; key Alt+Q',
         rows={('after', 3): ' ' * 20 + 'Player #1 can NOT be named "Player #2"'},
         at={('after', 22, 8): name_line(1, 'Player #1')},
         names={('after', 0): 'Player #1'}, beeps=1),
    Case('player2-as-player1',
         'key Down ; key Enter ; type Player #1 ; key Enter ; snap after ; state after ; key Alt+Q',
         rows={('after', 3): ' ' * 20 + 'Player #2 can NOT be named "Player #1"'},
         names={('after', 1): 'Player #2'}, bars={'after': 2}, beeps=1),
    Case('same-names', 'key Enter ; type Bob ; key Enter ; key Down ; key Enter ; type bob ; '
         'key Enter ; snap after ; state after ; key Alt+Q',
         rows={('after', 2): ' ' * 11 + 'Both name can NOT be the same...  '
                             'Assumming default value...'},
         names={('after', 0): 'Bob', ('after', 1): 'Player #2'},
         at={('after', 22, 9): name_line(2, 'Player #2')}, beeps=1),
    Case('same-names-other-case', 'key Enter ; type Bob ; key Enter ; key Down ; key Enter ; '
         'type BOB ; key Enter ; snap after ; state after ; key Alt+Q',
         rows={('after', 2): ''}, names={('after', 0): 'Bob', ('after', 1): 'BOB'}, beeps=0),
    Case('bar-wraps', 'key Up ; snap up ; key Down ; snap down ; key Down ; key 2 ; snap two ; '
         'key 8 ; snap eight ; key Alt+Q',
         bars={'up': 4, 'down': 1, 'two': 3, 'eight': 2}, beeps=0),
    Case('down-leaves-field',
         'key Enter ; type ann ; key Down ; snap after ; state after ; key Alt+Q',
         names={('after', 0): 'Ann'}, bars={'after': 2},
         at={('after', 22, 8): name_line(1, 'Ann')}, rows={('after', 15): ''}),
    Case('up-leaves-field',
         'key Down ; key Enter ; type zed ; key Up ; snap after ; state after ; key Alt+Q',
         names={('after', 1): 'Zed'}, bars={'after': 1}),
    Case('f1-only-tells', 'key F1 ; snap f1 ; key Alt+Q',
         at={('f1', 29, 23): 'Read screen for help...', ('f1', 22, 8): name_line(1, 'Player #1')},
         attrs={('f1', 29, 23): 0x0F}, bars={'f1': 1}, beeps=1),
    Case('quit-on-line-4', 'key Down ; key Down ; key Down ; key Enter',
         rows={('exit', 1): GOODBYE[0], ('exit', 2): GOODBYE[1]}),
    Case('quit-alt-q', 'key Alt+Q',
         rows={('exit', 1): GOODBYE[0], ('exit', 2): GOODBYE[1], ('exit', 3): ''}),
    Case('names-reset-for-next-game', 'key Enter ; type Zoe ; key Enter ; key Down ; key Down ; '
         'key Enter ; state game ; key Alt+Q ; key x ; snap menu2 ; state menu2 ; key Alt+Q',
         screens={'game': 'graphics'},
         names={('game', 0): 'Zoe', ('game', 1): 'Player #2', ('menu2', 0): 'Player #1'},
         same=('menu2',)),
]


def bar_attributes(r, snap):
    """The attribute at the bar's left end on each of the four menu lines."""
    return [r.attr(snap, 22, line + 7) for line in range(1, 5)]


@pytest.mark.parametrize('case', CASES, ids=lambda c: c.id)
def test_new_game_menu(work, case):
    r = run(work, f'key Space ; {case.keys}')
    assert r.status == 0, r.stderr[:300]
    for snap in case.same:
        assert r.differences_from_expected(snap, MENU) == [], snap
    for (snap, n), text in case.rows.items():
        assert r.row(snap, n) == text, f'{snap} row {n}'
    for (snap, column, n), text in case.at.items():
        assert r.at(snap, column, n, len(text)) == text, f'{snap} at {column},{n}'
    for (snap, column, n), attribute in case.attrs.items():
        assert r.attr(snap, column, n) == attribute, f'{snap} attribute at {column},{n}'
    for snap, line in case.bars.items():
        assert bar_attributes(r, snap) == [BAR if n == line else PLAIN for n in range(1, 5)], snap
    for (state, index), name in case.names.items():
        assert r.state(state)['names'][index] == name, f'{state} names[{index}]'
    for state, screen in case.screens.items():
        assert r.state(state)['screen'] == screen, state
    if case.beeps is not None:
        assert r.audio().beeps() == pytest.approx(case.beeps, abs=0.2)
