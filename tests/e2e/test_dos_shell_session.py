"""The DOS shell's session: each way out of the shell brings the game back; without
COMMAND.COM, or with a shell that cannot be run, the three-row notice shows and the game
goes on at the same position. None of this program's files reach the shell, and nothing of
the shell's session outlives it: not when it exits, not when the time limit ends the run
(nor its scratch directory in TMPDIR, which every run here checks)."""
import functools
import os
import subprocess

import pytest

from support.files import same_game
from support.processes import left_behind
from support.road import QUIT_GAME
from support.window_helpers import run_shell

# A shell slow to show its first prompt (as an interactive bash reading its start-up files
# can be): it gets its first keys only once it has written something. Typed earlier, they
# would be lost when its line editing takes over the terminal, and exit would never come.
SLOW_SHELL = '#!/bin/sh\nsleep 0.3\nexec /bin/sh "$@"\n'

# The shell 'slow' is SLOW_SHELL, written into the test's directory.
LEAVING = [
    ('exit-in-capitals', '/bin/sh', 'type EXIT'),
    ('shell-ends-by-itself', '/bin/sh', 'type exec true'),
    ('slow-first-prompt', 'slow', 'type exit'),
]


@pytest.mark.parametrize('shell, leave', [case[1:] for case in LEAVING],
                         ids=[case[0] for case in LEAVING])
def test_leaving_the_shell_brings_the_game_back(work, shell, leave):
    if shell == 'slow':
        shell = work / 'slowsh'
        shell.write_text(SLOW_SHELL)
        shell.chmod(0o755)
    r = run_shell(work, ['key Alt+C', leave, 'key Enter ; state after', QUIT_GAME], shell=str(shell))
    assert r.status == 0, r.stderr[:300]
    assert r.state('after')['screen'] == 'graphics'


NOTICE = [
    'NOTICE:  Dos Shell was NOT successfull...',
    'CAUSES:  COMMAND.COM was probably not in current directory...',
    "         Insufficient memory (Take out some TSR's)",
]


@pytest.mark.parametrize('remove, shell', [(('COMMAND.COM',), '/bin/sh'), ((), '/nonexistent/shell')],
                         ids=['no-command-com', 'no-such-shell'])
def test_a_shell_that_cannot_start_shows_the_notice(work, remove, shell):
    r = run_shell(work, ['key Up ; state before ; key Alt+C ; snap n ; key x ; state after', QUIT_GAME],
                  shell=shell, remove=remove)
    assert r.status == 0, r.stderr[:300]
    assert [r.row('n', n) for n in (1, 2, 3)] == NOTICE
    assert r.row('n', 25) == 'Press any key to continue with game...'
    assert r.state('after')['screen'] == 'graphics'
    assert same_game(r.state('before'), r.state('after'))


def test_no_files_of_ours_reach_the_shell(work, monkeypatch):
    """The program inherits a descriptor besides its output pipes; the shell may hold
    nothing but its terminal."""
    ours = os.open(work / 'ours', os.O_WRONLY | os.O_CREAT)
    try:
        # game.run starts the program through subprocess.run, which closes every other
        # descriptor unless told to pass it on.
        monkeypatch.setattr(subprocess, 'run', functools.partial(subprocess.run, pass_fds=(ours,)))
        # The list goes straight to the terminal: with a pipe or a file in between, the
        # shell would itself hold a descriptor for it for a moment, and ls could see that.
        r = run_shell(work, ['key Alt+C ; type ls -l /proc/$$/fd ; key Enter',
                             'snap s ; type exit ; key Enter', QUIT_GAME])
    finally:
        os.close(ours)
    listed = [row for row in r.text('s') if ' -> ' in row]
    assert listed, r.text('s')
    assert [row for row in listed if '/dev/pts/' not in row and '/dev/tty' not in row] == []


def test_a_job_that_ignores_the_hang_up_ends_with_the_shell(work):
    mark = f'lumenjoust-test-{os.getpid()}-job'
    r = run_shell(work, ['key Alt+C', f"type sh -c 'trap \"\" HUP; sleep 300; :' {mark} &",
                         'key Enter ; type exit ; key Enter ; state after', QUIT_GAME])
    assert r.state('after')['screen'] == 'graphics'
    assert left_behind(mark) == []


def test_the_time_limit_ends_a_shell_that_never_goes_quiet(work):
    mark = f'lumenjoust-test-{os.getpid()}-loop'
    r = run_shell(work, ['key Alt+C',
                         f"type sh -c 'trap \"\" HUP; while :; do echo tick; sleep 0.01; done' {mark}",
                         'key Enter ; type exit'], timeout=4)
    assert r.status == 124
    assert left_behind(mark) == []
