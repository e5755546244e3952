"""The harness's command line: option errors, script errors, exit statuses, the timeout,
and the list of script commands left over."""
import os
import re
import subprocess
import time
from dataclasses import dataclass

import pytest

from support import paths
from support.game import copy_installation

SCRIPTS = {
    'quit.txt': 'key Enter\nkey Alt+Q\n',
    'bad.txt': 'key Enter\nwait 10\nbogus 1\n',
    'short.txt': 'key Enter\n',
    'disk3.txt': 'key Enter\ndisk A 3\n',
    'long.txt': 'key Enter\nkey Alt+Q\nkey a\nsnap never\n',
}


@pytest.fixture
def game(work):
    """A copy of the installation set with the scripts and two empty disk directories."""
    directory = copy_installation(work / 'game')
    for name, text in SCRIPTS.items():
        (directory / name).write_text(text)
    (directory / 'd1').mkdir()
    (directory / 'd2').mkdir()
    return directory


def without_display():
    return {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY')}


@dataclass(frozen=True)
class Case:
    name: str
    options: tuple
    status: int
    error: str = None  # a pattern the one line on standard error matches
    display: bool = True


CASES = [
    Case('unknown option', ('--headless', '--frobnicate'), 2, "unknown option '--frobnicate'"),
    Case('missing value', ('--headless', '--script'), 2, '--script needs a value'),
    Case('bad adapter', ('--headless', '--adapter', 'tandy'), 2,
         "--adapter: unknown adapter 'tandy'"),
    Case('bad floppy size', ('--headless', '--floppy-a', '.:2.88M'), 2,
         '--floppy-a: unknown disk size'),
    Case('not a disk directory', ('--headless', '--floppy-a', 'd1,nowhere:360K'), 2,
         "--floppy-a: 'nowhere' is not a directory"),
    Case('disk beyond the set', ('--headless', '--floppy-a', 'd1,d2', '--script', 'disk3.txt'), 2,
         'line 2: disk: drive A: has 2 disk'),
    Case('bad timeout', ('--headless', '--timeout', 'soon'), 2, '--timeout'),
    Case('bad script line', ('--headless', '--script', 'bad.txt'), 2,
         "line 3: unknown command 'bogus'"),
    Case('missing script', ('--headless', '--script', 'nothere.txt'), 2, 'cannot read the script'),
    Case('no display', (), 2, 'no display.*--headless', display=False),
    Case('headless without a script', ('--headless',), 2, '--headless needs --script'),
    Case('quit from the menu', ('--headless', '--script', 'quit.txt'), 0),
    Case('script ran out', ('--headless', '--script', 'short.txt'), 3),
    Case('commands left over', ('--headless', '--script', 'long.txt'), 4),
    Case('help', ('--help',), 0),
]


@pytest.mark.parametrize('case', CASES, ids=lambda c: c.name)
def test_exit_status_and_error_line(game, case):
    done = subprocess.run([paths.BINARY, *case.options], cwd=game, capture_output=True, text=True,
                          env=None if case.display else without_display(), timeout=60)
    assert done.returncode == case.status, done.stderr
    if case.error is not None:
        assert re.search(case.error, done.stderr), done.stderr
        assert len(done.stderr.rstrip('\n').split('\n')) == 1, f'more than one line: {done.stderr}'


def test_the_leftover_commands_are_listed(game):
    done = subprocess.run([paths.BINARY, '--headless', '--script', 'long.txt'], cwd=game,
                          capture_output=True, text=True, timeout=60)
    for part in ('2 script command', 'line 3: key a', 'line 4: snap never'):
        assert part in done.stderr


def test_the_timeout_holds_while_the_script_is_read(game):
    # The script comes from a pipe that stays open and silent.
    start = time.monotonic()
    program = subprocess.Popen([paths.BINARY, '--headless', '--script', '-', '--timeout', '0.5'],
                               cwd=game, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        status = program.wait(10)
    except subprocess.TimeoutExpired:
        status = 'still running'
    finally:
        program.stdin.close()
        if program.poll() is None:
            program.kill()
            program.wait()
    elapsed = time.monotonic() - start
    assert status == 124
    assert elapsed <= 5, f'{elapsed:.1f} s'
