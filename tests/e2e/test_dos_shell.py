"""The DOS shell: the user's own shell in a terminal on the text screen below the shell's
notice, with the reminder cursor; echo, ls, colours, a listing that scrolls, line editing,
Ctrl+C, and the game goes on at the same position. $SHELL chooses the shell (/bin/sh
without it). Leaving the shell, the notice when it cannot run, and what outlives it are in
test_dos_shell_session.py."""
import os
from dataclasses import dataclass, field

import pytest

from support.files import same_game
from support.road import QUIT_GAME
from support.window_helpers import BANNER, run_shell

# The colours: red, bold green, blue background, reverse video, a yellow of 256 colours.
COLOURS = r"printf '\033[31mR\033[1;32mG\033[0;44mB\033[7mV\033[0;38;5;227mY\033[m\n'"
# More control-sequence parameters than the terminal library holds (it used to crash).
SEVENTEEN = r"printf '\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17m hello\n'"


@dataclass
class Typed:
    """A command line typed at the shell's first prompt and Enter: the rows (from 1) and
    the attributes (column, row) of the screen that follows, and where the shell's cursor
    then is; then `leave` ends the shell."""
    name: str
    keys: str
    rows: dict
    attributes: dict = field(default_factory=dict)
    cursor: tuple = None
    shell: str = '/bin/sh'
    leave: str = 'exit'


TYPED = [
    Typed('echo', 'type echo hello', {**BANNER, 7: '$ echo hello', 8: 'hello', 9: '$'},
          cursor=(3, 9)),
    Typed('backspace', 'type echo abd ; key Backspace ; type c', {7: '$ echo abc', 8: 'abc'}),
    Typed('pause-in-the-output', 'type echo a; sleep 0.015; echo b', {8: 'a', 9: 'b', 10: '$'}),
    Typed('listing-scrolls', 'type seq 1 40', {1: '17', 23: '39', 24: '40', 25: '$'}, cursor=(3, 25)),
    Typed('colours', f'type {COLOURS}', {8: 'RGBVY'}, leave='EXIT',
          attributes={(1, 8): 0x04, (2, 8): 0x0A, (3, 8): 0x17, (4, 8): 0x71, (5, 8): 0x0E,
                      (6, 8): 0x07}),
    Typed('seventeen-parameters', f'type {SEVENTEEN}', {8: ' hello'}, attributes={(2, 8): 0xF0}),
    Typed('no-shell-variable', 'type echo $0', {7: '$ echo $0', 8: '/bin/sh'}, shell=None),
]


def shell_cursor_at(picture, column, row):
    """Whether the text cursor is drawn in cell (column, row) with the shell's shape: a
    block over the upper half of the cell, the rest of the blank cell dark."""
    left, top = (column - 1) * 9, (row - 1) * 16
    lit = [any(picture[x, top + line] for x in range(left, left + 8)) for line in range(16)]
    return lit == [True] * 8 + [False] * 8


@pytest.mark.parametrize('case', TYPED, ids=lambda c: c.name)
def test_a_typed_command_and_its_screen(work, case):
    r = run_shell(work, ['key Up ; state before ; key Alt+C ; snap s0', case.keys, 'key Enter ; snap s',
                         f'type {case.leave} ; key Enter ; state after', QUIT_GAME], shell=case.shell)
    assert r.status == 0, r.stderr[:300]
    assert [r.row('s0', n) for n in range(1, 8)] == [BANNER[n] for n in range(1, 7)] + ['$']
    assert {n: r.row('s', n) for n in case.rows} == case.rows
    assert {cell: r.attr('s', *cell) for cell in case.attributes} == case.attributes
    if case.cursor:
        assert shell_cursor_at(r.picture('s'), *case.cursor), f'no shell cursor at {case.cursor}'
    assert r.state('after')['screen'] == 'graphics'
    assert same_game(r.state('before'), r.state('after'))


def test_ls_lists_the_game_directory_on_an_xterm(work):
    r = run_shell(work, ['key Alt+C ; type ls ; key Enter ; snap s', 'type echo $TERM ; key Enter ; snap t',
                         'type exit ; key Enter', QUIT_GAME])
    assert r.row('s', 7) == '$ ls'
    for row, words in ((8, ('COMMAND.COM', 'LUMEGA.DAT', 'LUMVGA.DAT')),
                       (9, ('LUMCGA.DAT', 'LUMHELP.DAT', 'SBFMDRV.COM'))):
        assert all(word in r.row('s', row) for word in words), (row, r.row('s', row))
    assert r.row('s', 10) == '$'
    assert r.row('t', 11) == 'xterm'


def test_ctrl_c_stops_the_command_not_the_shell(work):
    r = run_shell(work, ['key Alt+C ; type sleep 100 ; key Enter ; key Ctrl+C',
                         'type echo back ; key Enter ; snap s',
                         'type exit ; key Enter ; state after', QUIT_GAME])
    assert 'back' in [line.rstrip(' ') for line in r.text('s')]
    assert r.state('after')['screen'] == 'graphics'


def test_line_editing_is_the_shells_own(work):
    """bash takes the arrows, Del and its history from the terminal's keys (dash has no
    line editing)."""
    if not os.access('/bin/bash', os.X_OK):
        pytest.skip('/bin/bash is not installed')
    r = run_shell(work, ['key Alt+C ; type echo $0 x42 ; key Left ; key Left ; key Left ; key Del',
                         'key Enter ; key Up ; key Home ; key Right ; key Right ; key Right ; key Right',
                         'type  1 ; key End ; type 9 ; key Enter ; snap s',
                         'type exit ; key Enter ; state after', QUIT_GAME], shell='/bin/bash')
    rows = [line.rstrip(' ') for line in r.text('s')]
    assert '/bin/bash 42' in rows
    assert '1 /bin/bash 429' in rows
    assert r.state('after')['screen'] == 'graphics'
