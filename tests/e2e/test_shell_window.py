"""The DOS shell in the real window: keys typed through the X server reach the shell and its
output shows; the shell holds none of the window's or the audio device's files; while the
shell waits, the program sleeps; and closing the window while a command that ignores
hang-ups runs ends the program and the shell's whole session."""
import os
import time

import pytest

from support import window
from support.game import copy_installation
from support.processes import left_behind, marked
from support.snapshots import Snapshots
from support.window import Window
from support.window_helpers import main_thread_share, shell_env


def test_the_shell_in_the_window(work):
    if not window.available():
        pytest.skip('Xvfb or xdotool is not installed, so the window cannot be tried here')
    game = copy_installation(work / 'run')
    mark = f'lumenjoust-window-{os.getpid()}'
    with Window(work) as x:
        x.env = dict(x.env, **shell_env(work))  # the window's DISPLAY and settings kept
        program = x.start('--snap-dir', work / 'snaps', '--timeout', 60, '--scale', 1, cwd=game)

        def keys(*names):
            x.key(*names, delay=50)
            time.sleep(0.5)

        def line(text):
            x.type(text)
            time.sleep(0.3)
            keys('Return')

        time.sleep(1)
        keys('space')
        time.sleep(1)
        keys('Down', 'Down', 'Return')
        time.sleep(1)
        keys('alt+c')
        time.sleep(1)
        line('echo $((6*7)) in the window')
        line('echo files; ls -l /proc/$$/fd | grep -vc -e pts -e tty -e total')
        line(f"sh -c 'trap \"\" HUP; while sleep 1; do :; done' {mark}")
        cpu = main_thread_share(program.pid, 2)
        running = marked(mark)
        x.close()
        status = program.wait(30)

    assert status == 0, 'closing the window'
    rows = [row.rstrip(' ') for row in Snapshots(work / 'snaps').text('exit')]
    assert '42 in the window' in rows, rows
    assert 'files' in rows and rows[rows.index('files') + 1] == '0', \
        'the shell holds files of the program'
    assert running, 'the command typed in the shell did not run'
    print(f'main thread while the shell waits: {cpu:.0f}% of a core')
    assert cpu <= 50, 'the program did not sleep while the shell waited'
    assert left_behind(mark, within=3) == [], "the shell's command outlived the closed window"
    assert not any((work / 'tmp').iterdir()), "the shell's scratch directory was left behind"
