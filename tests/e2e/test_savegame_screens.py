"""The save and load screens: their texts, the file name entry (digits and letters only,
upper case, at most 8, Backspace, Enter and Esc, each refusal a beep), the sorted listing of
the saved games in five columns of 18 with at most 90 names, and the notices when there are
no saved games."""
from dataclasses import dataclass, field

import pytest

from support.files import state_holds_game
from support.game import run
from support.road import QUIT_GAME, START
from support.saves_helpers import RETURN_TO_GAME, kings_game, saved_games

SAVE_PROMPT = '    Please enter filename to save to : '
LOAD_PROMPT = '   Please enter filename to Load from : '
NO_FILES_TO_SAVE_BESIDE = ' ' * 14 + 'There are no .LMJ files in the current directory...'
NO_FILES_TO_LOAD = ' ' * 21 + '***There are no files to load!***'


def play(work, keys, files=(), setup=None):
    """A new game, then `keys`, then the game ended; `files` are made kings games first."""
    def make(game):
        for name in files:
            (game / name).write_bytes(kings_game())
        if setup:
            setup(game)
    r = run(work, f'{START} ; {keys} ; {QUIT_GAME}', setup=make)
    assert r.status == 0, r.stderr[:300]
    return r


def head(r, snap):
    """The screen's first six rows."""
    return [r.row(snap, n) for n in range(1, 7)]


def screen_head(title, prompt, name=''):
    return [f'{title} game?  Press ESC to abort...', '', f'{prompt}{name}.LMJ', '',
            'Directory Listing:', '']


SAVE_HEAD = screen_head('Save', SAVE_PROMPT)  # with an empty name field
LOAD_HEAD = screen_head('Load', LOAD_PROMPT)


def listing(r, snap):
    """The names rows 7 to 24 show, column by column; each must stand right-aligned in its
    field of 15 columns, and nothing may stand right of column 75."""
    rows = r.text(snap)
    names = []
    for column in range(5):
        for row in range(7, 25):
            entry = rows[row - 1][column * 15:column * 15 + 15]
            if entry.strip():
                assert entry == entry.strip().rjust(15), f'{snap} row {row}: {entry!r}'
                names.append(entry.strip())
    assert all(row[75:].strip() == '' for row in rows[6:25]), f'{snap}: text beyond column 75'
    return names


def saved(r, name):
    """Whether the game's directory holds a saved game `name` of 223 bytes, a plain file."""
    path = r.game / name
    return path.is_file() and not path.is_symlink() and path.stat().st_size == 223


def beeps(r):
    return r.audio().beeps()


def test_the_save_screen_without_saved_games(work):
    r = play(work, 'key Alt+S ; snap s ; key Esc')
    assert head(r, 's') == SAVE_HEAD
    assert r.row('s', 12) == NO_FILES_TO_SAVE_BESIDE
    assert [r.row('s', n) for n in (7, 11, 13, 25)] == ['', '', '', '']
    assert beeps(r) == pytest.approx(1, abs=0.2)


@dataclass
class Entry:
    id: str
    keys: str     # typed into the empty name field
    shown: str    # the name the field then shows, and the game is saved as
    beeps: int


SAVE_NAMES = [
    Entry('types-upper-case', 'type game1', 'GAME1', 0),
    Entry('ninth-character', 'type abcdefghi', 'ABCDEFGH', 1),
    Entry('digits-and-letters-only', 'type a-b c.9_Z', 'ABC9Z', 4),
    # An extended key is a zero, refused, then its scan code: Up's is H, F1's (;) refused.
    Entry('extended-key', 'type a ; key Up ; key F1', 'AH', 3),
    Entry('arrow-letters', 'type b ; key Left ; key Right', 'BKM', 2),
]


@pytest.mark.parametrize('entry', SAVE_NAMES, ids=lambda e: e.id)
def test_a_name_typed_to_save_to(work, entry):
    r = play(work, f'key Alt+S ; {entry.keys} ; snap s ; key Enter ; state after')
    assert r.row('s', 3) == f'{SAVE_PROMPT}{entry.shown}.LMJ'
    assert saved(r, f'{entry.shown}.LMJ')
    assert saved_games(r.game) == [f'{entry.shown}.LMJ']
    assert r.state('after')['screen'] == 'graphics'
    assert beeps(r) == pytest.approx(entry.beeps, abs=0.2)


def test_backspace_takes_back_a_character_and_beeps_on_an_empty_field(work):
    r = play(work, 'key Alt+S ; type abc ; key Backspace ; snap one ; key Backspace ; '
                   'key Backspace ; snap none ; key Backspace ; type x ; key Enter')
    assert r.row('one', 3) == f'{SAVE_PROMPT}AB.LMJ'
    assert r.row('none', 3) == f'{SAVE_PROMPT}.LMJ'
    assert saved(r, 'X.LMJ')
    assert beeps(r) == pytest.approx(1, abs=0.2)


def test_enter_without_a_name_beeps_and_waits_for_one(work):
    r = play(work, 'key Alt+S ; key Enter ; snap s ; type x ; key Enter ; state after')
    assert head(r, 's') == SAVE_HEAD
    assert saved(r, 'X.LMJ')
    assert r.state('after')['screen'] == 'graphics'
    assert beeps(r) == pytest.approx(1, abs=0.2)


def test_esc_leaves_the_save_screen_without_saving(work):
    r = play(work, 'key Alt+S ; type ab ; key Esc ; state after')
    assert saved_games(r.game) == []
    assert r.state('after')['screen'] == 'graphics'
    assert beeps(r) == pytest.approx(1, abs=0.2)


def test_the_load_screen_without_saved_games(work):
    r = play(work, 'key Alt+L ; snap s ; key Space ; state after')
    assert r.row('s', 1) == '' and r.row('s', 3) == ''
    assert r.row('s', 12) == NO_FILES_TO_LOAD
    assert r.row('s', 25) == RETURN_TO_GAME
    after = r.state('after')
    assert after['screen'] == 'graphics'
    assert after['currentplayer'] == 1 and after['board'][3][6]['piece'] == 1  # the new game still
    assert beeps(r) == pytest.approx(1, abs=0.2)


LOAD_NAMES = [
    Entry('types-upper-case', 'type kings', 'KINGS', 0),
    Entry('ninth-character', 'type abcdefghi', 'ABCDEFGH', 1),
]


@pytest.mark.parametrize('entry', LOAD_NAMES, ids=lambda e: e.id)
def test_a_name_typed_to_load_from(work, entry):
    name = f'{entry.shown}.LMJ'
    r = play(work, f'key Alt+L ; snap empty ; {entry.keys} ; snap s ; key Enter ; state after',
             files=[name])
    assert head(r, 'empty') == LOAD_HEAD
    assert r.row('s', 3) == f'{LOAD_PROMPT}{name}'
    assert state_holds_game(r.state('after'), kings_game())
    assert beeps(r) == pytest.approx(entry.beeps, abs=0.2)


def test_enter_backspace_and_a_sign_refused_on_an_empty_load_field(work):
    r = play(work, 'key Alt+L ; key Enter ; key Backspace ; key / ; snap s ; key Esc',
             files=['A.LMJ'])
    assert head(r, 's') == LOAD_HEAD
    assert beeps(r) == pytest.approx(4, abs=0.2)  # Enter, Backspace, the sign, Esc


def test_only_saved_games_are_listed(work):
    # Not listed: a save not finished, another extension, a directory.
    def subdirectory(game):
        (game / 'SUB.LMJ').mkdir()
    r = play(work, 'key Alt+L ; snap l ; key Esc ; key Alt+S ; snap s ; key Esc',
             files=['GAME1.LMJ', 'GAME2.$$$', 'GAME3.LM'], setup=subdirectory)
    assert head(r, 'l') == LOAD_HEAD
    assert r.row('l', 7) == '      GAME1.LMJ'
    assert listing(r, 'l') == ['GAME1.LMJ']
    assert listing(r, 's') == ['GAME1.LMJ']
    assert r.row('s', 12) == ''  # no notice that there are none
    assert (r.game / 'GAME2.$$$').exists() and (r.game / 'SUB.LMJ').is_dir()


def numbered(count):
    return [f'F{n:03d}.LMJ' for n in range(count)]


@dataclass
class Listing:
    id: str
    files: list
    screen: str   # the key that opens it
    listed: list  # what it lists, in order
    at: dict = field(default_factory=dict)  # (column, row): the text there


LISTINGS = [
    # Host names show as DOS names, in upper case.
    Listing('sorted', ['zed.lmj', 'MID.LMJ', 'Alpha.LMJ', '9.LMJ', 'ZZZZZZZZ.LMJ'], 'Alt+S',
            ['9.LMJ', 'ALPHA.LMJ', 'MID.LMJ', 'ZED.LMJ', 'ZZZZZZZZ.LMJ'],
            {(1, 11): '   ZZZZZZZZ.LMJ'}),
    Listing('95-files', numbered(95), 'Alt+L', numbered(90),
            {(1, 7): '       F000.LMJ', (1, 24): '       F017.LMJ', (16, 7): '       F018.LMJ',
             (61, 24): '       F089.LMJ'}),
    Listing('90-files', numbered(90), 'Alt+S', numbered(90)),
    Listing('86-files', numbered(86), 'Alt+S', numbered(86), {(61, 20): '       F085.LMJ'}),
]


@pytest.mark.parametrize('case', LISTINGS, ids=lambda c: c.id)
def test_the_listing(work, case):
    r = play(work, f'key {case.screen} ; snap s ; key Esc', files=case.files)
    assert listing(r, 's') == case.listed
    for (column, row), text in case.at.items():
        assert r.at('s', column, row, len(text)) == text, f'at {column},{row}'
