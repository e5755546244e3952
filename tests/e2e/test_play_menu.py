"""The play menu during a game: its screen, the bar and its wrap-around, the hot keys and the
characters that share their codes, the beeper entry, the modem notice; the help pages with
their prompts, from the real help file and from help files of any content, and the notice
when the help file has gone; Save, Load, Shell and Quit chosen in the menu or by their keys,
and the board as it was after it. No run leaves the shell's scratch directory behind."""
import os
from dataclasses import dataclass, field

import pytest

from support.files import same_game
from support.game import run
from support.road import QUIT_GAME, START
from support.saves_helpers import kings_game

MENU = 'play_menu'  # the menu as it first shows, expected/play_menu.{txt,attr}
BAR, PLAIN, WHITE = 0x70, 0x07, 0x0F
OFF = 'Beeps (OFF).......Alt B'
ON = 'Beeps (ON)........Alt B'
MODEM = '  MODEM SUPPORT IS CURRENTLY UNAVAILABLE...  LOOK FOR IT IN LATER VERSIONS...'
NEXT = 'Press any key to see next page or ESC to retrun to menu...'
LAST = 'Press any key to return to menu...'
HELP_KEY = 0xB7  # every byte of the help file is combined with it


def play(work, *keys, setup=None, end=QUIT_GAME):
    """A new game, then `keys` (strings of commands; a ';' key stands alone in its string,
    as " ; " parts the commands), then `end`. The DOS shell runs /bin/sh with a scratch
    directory of the test's own, which must be left empty."""
    scratch = work / 'tmp'
    scratch.mkdir()
    env = dict(os.environ, SHELL='/bin/sh', PS1='$ ', TMPDIR=str(scratch))
    env.pop('ENV', None)
    r = run(work, [START, *keys, end], setup=setup, env=env)
    assert r.status == 0, r.stderr[:300]
    assert list(scratch.iterdir()) == [], "the shell's scratch directory was left behind"
    return r


def beeps(r):
    return r.audio().beeps()


def bar(r, snap):
    """The attributes at both ends of each of the eight menu entries."""
    return [(r.attr(snap, 28, line + 7), r.attr(snap, 50, line + 7)) for line in range(1, 9)]


def bar_on(entry):
    """What bar() shows with the bar (black on light grey) on entry `entry`."""
    return [(BAR, BAR) if line == entry else (PLAIN, PLAIN) for line in range(1, 9)]


def unlike_menu(r, snap):
    """Where `snap` differs from the menu as it first shows."""
    return r.differences_from_expected(snap, MENU)


def page(n):
    return f'LUMENJOUST HELP  -  page {n} of 10'


def help_page(r, snap):
    """Row 1 of the help screen `snap` from column 23, where the page heading stands."""
    return r.row(snap, 1)[22:]


def prompt(r, snap):
    """Row 25, if it stands in white; None otherwise."""
    return r.row(snap, 25) if r.attr(snap, 1, 25) == WHITE else None


@pytest.mark.parametrize('keys, beeped', [
    ('key F1', 0),
    ('key ;', 0),  # the character of F1's scan code, which follows F1's zero
    ('key F1 ; key x ; key Tab ; key Left ; key h ; key F2', 5),  # each other key beeps
], ids=['opens', 'semicolon-in-the-game', 'other-keys-beep'])
def test_the_menu_screen(work, keys, beeped):
    r = play(work, keys, 'snap m ; key Esc ; state after')
    assert unlike_menu(r, 'm') == []
    assert r.state('after')['screen'] == 'graphics'
    assert beeps(r) == pytest.approx(beeped, abs=0.2)


def test_the_bar_wraps_around_and_follows_the_arrow_digits(work):
    r = play(work, 'key F1 ; key Up ; snap up ; key Down ; snap down',
             'key 2 ; key P ; snap p ; key 8 ; key H ; key Down ; snap h ; key Esc')
    assert bar(r, 'up') == bar_on(8)
    assert bar(r, 'down') == bar_on(1)
    assert bar(r, 'p') == bar_on(3)  # 2, and P: the second code of Down
    assert bar(r, 'h') == bar_on(2)  # 8, and H: that of Up
    assert beeps(r) == pytest.approx(0, abs=0.2)


def test_the_beeps_entry_turns_the_beeps_off_and_on(work):
    r = play(work, 'key F1 ; key Alt+B ; snap off ; key x',
             'key Up ; key 0 ; snap on ; key x ; key Esc ; state s')
    assert r.at('off', 28, 12, len(OFF)) == OFF and bar(r, 'off') == bar_on(5)
    assert r.at('on', 28, 12, len(ON)) == ON and bar(r, 'on') == bar_on(5)
    assert beeps(r) == pytest.approx(1, abs=0.2)  # the x after the beeps came back on
    assert r.state('s')['soundon']


def test_beeps_turned_off_in_the_game_show_in_the_menu(work):
    r = play(work, 'key Alt+B ; key F1 ; snap m',
             'key Up ; key Up ; key Up ; key Up ; key Enter ; snap on ; key Esc ; state s')
    assert r.at('m', 28, 12, len(OFF)) == OFF
    assert r.at('on', 28, 12, len(ON)) == ON and bar(r, 'on') == bar_on(5)
    assert r.state('s')['soundon']


@pytest.mark.parametrize('keys, beeped', [
    ('key Down ; key Down ; key Down ; key Down ; key Down ; key Enter', 1),
    ('key Alt+T x', 1),  # a key typed ahead of the notice is thrown away, unheard
    ('key Alt+B ; key Alt+T', 0),  # the notice's beep goes with the others
], ids=['by-enter', 'by-alt-t', 'silent-without-beeps'])
def test_the_modem_notice(work, keys, beeped):
    r = play(work, f'key F1 ; {keys} ; snap n ; key Up ; snap up ; key Esc')
    assert r.row('n', 1) == MODEM
    assert r.attr('n', 3, 1) == WHITE and r.attr('n', 77, 1) == WHITE
    assert r.row('n', 2) == ''
    assert bar(r, 'n') == bar_on(6)
    # It stays while the bar moves on.
    assert r.row('up', 1) == MODEM and bar(r, 'up') == bar_on(5)
    assert beeps(r) == pytest.approx(beeped, abs=0.2)


@pytest.mark.parametrize('keys, shown', [
    ('key Down ; key Down ; key F1', 1),  # F1 wherever the bar is; it comes back on entry 1
    ('key Enter', 1),
    ('key ;', 1),  # the character of F1's scan code
    ('key F1 ; key Space', 2),
], ids=['help-then-bar-on-1', 'enter-on-help', 'semicolon-in-the-menu', 'esc-on-a-help-page'])
def test_a_help_page_and_back_to_the_menu_by_esc(work, keys, shown):
    r = play(work, 'key F1', keys, 'snap h ; key Esc ; snap back ; key Esc')
    assert help_page(r, 'h') == page(shown)
    assert prompt(r, 'h') == NEXT
    assert unlike_menu(r, 'back') == []


def test_all_ten_pages_of_the_help(work):
    r = play(work, 'key F1 ; key F1 ; key Down ; snap p2 ; key Space ; snap p3',
             ' ; '.join(['key Space'] * 6), 'snap p9 ; key Space ; snap last',
             'key Down ; snap back ; key Esc')
    pages = [help_page(r, snap) for snap in ('p2', 'p3', 'p9', 'last')]
    assert pages == [page(n) for n in (2, 3, 9, 10)]
    assert prompt(r, 'p9') == NEXT
    assert prompt(r, 'last') == LAST
    assert unlike_menu(r, 'back') == []
    assert beeps(r) == pytest.approx(0, abs=0.2)


@dataclass
class HelpFile:
    id: str
    content: bytes
    keys: str                                 # after F1 F1, up to the menu again
    rows: dict = field(default_factory=dict)  # (snapshot, row): its text, blank after it
    prompts: dict = field(default_factory=dict)  # snapshot: its prompt


HELP_FILES = [
    HelpFile('short', b'Short help.\r\nSecond line.\r\n', 'snap h ; key x',
             {('h', 1): 'Short help.', ('h', 2): 'Second line.', ('h', 3): ''}, {'h': LAST}),
    HelpFile('empty', b'', 'snap h ; key x', {('h', 1): ''}, {'h': LAST}),
    HelpFile('binary', bytes(range(256)) * 40, 'snap p1 ; key Space ; snap p2 ; key Esc',
             {('p1', 24): ''}, {'p1': NEXT}),
    # Lines of 80, 23 to a page.
    HelpFile('without-line-breaks', b'x' * 5000,
             'snap p1 ; key Space ; key Space ; snap last ; key x',
             {('p1', 1): 'x' * 80, ('p1', 23): 'x' * 80, ('p1', 24): '', ('last', 16): 'x' * 80,
              ('last', 17): 'x' * 40, ('last', 18): ''}, {'last': LAST}),
    HelpFile('control-characters-only', b'\a\b\r' * 3000, 'snap h ; key x', {('h', 1): ''},
             {'h': LAST}),
    HelpFile('a-single-huge-line', b'y' * 1000000, 'key Space ; snap p2 ; key Esc',
             {('p2', 12): 'y' * 80}, {'p2': NEXT}),
]


@pytest.mark.parametrize('case', HELP_FILES, ids=lambda c: c.id)
def test_help_files_of_any_content(work, case):
    def help_file(game):
        (game / 'LUMHELP.DAT').write_bytes(bytes(b ^ HELP_KEY for b in case.content))
    r = play(work, f'key F1 ; key F1 ; {case.keys} ; snap back ; key Esc', setup=help_file)
    for (snap, n), text in case.rows.items():
        assert r.row(snap, n) == text, f'{snap} row {n}'
    for snap, text in case.prompts.items():
        assert prompt(r, snap) == text, snap
    assert unlike_menu(r, 'back') == []


def test_the_notice_when_the_help_file_has_gone(work):
    r = play(work, 'key Alt+C ; type rm LUMHELP.DAT ; key Enter ; type exit ; key Enter',
             'key F1 ; key F1 ; snap n ; key F1 ; snap back ; key Alt+S ; type after ; key Enter')
    assert r.row('n', 1) == 'NOTICE:  Help was NOT available...'
    assert r.row('n', 2) == 'CAUSES:  LUMHELP.DAT was probably not in current directory...'
    assert r.row('n', 25) == 'Press any key to continue with game...'
    assert unlike_menu(r, 'back') == []
    assert (r.game / 'AFTER.LMJ').is_file()  # the menu still works


def test_a_read_only_help_file_is_read(work):
    r = play(work, 'key Alt+C ; type chmod a-w LUMHELP.DAT ; key Enter ; type exit ; key Enter ; '
                   'key F1 ; key F1 ; snap h ; key Esc ; snap back ; key Esc')
    assert help_page(r, 'h') == page(1)
    assert unlike_menu(r, 'back') == []


@pytest.mark.parametrize('keys', ['key Down ; key Enter', 'key Alt+S'],
                         ids=['in-the-menu', 'by-its-key'])
def test_save_from_the_menu(work, keys):
    # After a move, so that the game saved is not the new one; then the same game saved again
    # by the hot key in the game.
    r = play(work, 'key Up ; key Up ; key a ; key Down ; key a ; key a ; state before',
             'key F1', keys,
             'snap s ; type menu ; key Enter ; state after ; key Alt+S ; type hotkey ; key Enter')
    assert r.row('s', 1) == 'Save game?  Press ESC to abort...'
    assert r.state('after')['screen'] == 'graphics'
    assert same_game(r.state('before'), r.state('after'))
    assert r.file('MENU.LMJ') == r.file('HOTKEY.LMJ')


@pytest.mark.parametrize('keys', ['key Down ; key Down ; key Enter', 'key &'],
                         ids=['in-the-menu', 'by-ampersand'])
def test_load_from_the_menu(work, keys):
    def kings(game):
        (game / 'KINGS.LMJ').write_bytes(kings_game(player_to_move=2))
    r = play(work, 'key F1', keys, 'snap l ; type kings ; key Enter ; state after', setup=kings)
    assert r.row('l', 1) == 'Load game?  Press ESC to abort...'
    after = r.state('after')
    assert after['screen'] == 'graphics' and after['currentplayer'] == 2
    assert sum(c['piece'] != 0 for column in after['board'] for c in column) == 2


@pytest.mark.parametrize('keys', ['key Up ; key Up ; key Enter', 'key .'],
                         ids=['in-the-menu', 'by-full-stop'])
def test_the_shell_from_the_menu(work, keys):
    r = play(work, 'key F1', keys, 'snap sh ; type exit ; key Enter ; state after')
    assert r.row('sh', 1) == 'Lumenjoust Dos Shell...'
    assert r.state('after')['screen'] == 'graphics'


@pytest.mark.parametrize('keys', ['key Up ; key Enter', 'key Ctrl+P'],
                         ids=['in-the-menu', 'by-ctrl-p'])
def test_quit_from_the_menu(work, keys):
    r = play(work, 'key F1', keys, 'state over', end='key x ; snap menu ; key Alt+Q')
    over = r.state('over')
    assert over['screen'] == 'graphics' and over['flags']['HALTPROGRAM']
    assert r.at('menu', 27, 6, 25) == 'Lumenjoust New Game Menu:'


def test_the_board_comes_back_as_it_was(work):
    # A move, a key that moves nothing (no cursor frame then), and the picture before and
    # after the menu, the help pages, and the shell.
    r = play(work, 'key Up ; key Up ; key a ; key Down ; key a ; key a ; key z',
             'snap before ; state before ; key F1 ; key Esc ; snap menu',
             'key F1 ; key F1 ; key Esc ; key Esc ; snap help',
             'key F1 ; key Alt+C ; type exit ; key Enter ; snap shell ; state after')
    before = r.picture('before')
    for snap in ('menu', 'help', 'shell'):
        after = r.picture(snap)
        assert (after.width, after.height) == (before.width, before.height), snap
        assert after.rows == before.rows, snap
    assert same_game(r.state('before'), r.state('after'))
