"""A notice the program ends on stays in the window until a key: started where the game's
files are not, the window keeps the notice of the missing file (its title says so) until a
key is typed; the exit status is the game's and standard output has the text as before.
The farewell does not wait."""
import subprocess
import time

import pytest

from support import window
from support.game import copy_installation
from support.window import Window


def test_the_missing_file_notice_stays_until_a_key(work):
    if not window.available('import', 'identify'):
        pytest.skip('Xvfb, xdotool or ImageMagick is not installed')
    empty = work / 'empty'
    empty.mkdir()
    with Window(work) as x, open(work / 'out', 'wb') as out:
        program = x.start('--scale', 1, '--timeout', 30, cwd=empty, stdout=out)
        time.sleep(2.5)
        assert program.poll() is None, 'the window closed with the notice'
        title = x.xdotool('getwindowname', x.window).strip()
        shot = x.screenshot(work / 'notice.png')
        x.key('space')
        status = program.wait(20)
    assert status == 0
    assert title == 'Lumenjoust - the program has ended: press a key to close'
    colours = subprocess.run(['identify', '-format', '%k', shot], capture_output=True, text=True).stdout
    assert int(colours) > 1, 'the window shows nothing'
    assert 'Lumenjoust can not find LUMHELP.DAT in the current directory...' in (work / 'out').read_text()


def test_the_farewell_closes_the_window_at_once(work):
    if not window.available():
        pytest.skip('Xvfb or xdotool is not installed')
    with Window(work) as x, open(work / 'out', 'wb') as out:
        program = x.start('--scale', 1, '--timeout', 30, '--no-soundcard', cwd=copy_installation(work / 'game'),
                          stdout=out)
        time.sleep(1.5)
        x.key('space')
        time.sleep(0.8)
        x.key('alt+q')
        status = program.wait(10)
    assert status == 0
    assert 'I hope you enjoyed Lumenjoust...' in (work / 'out').read_text()


def test_the_time_limit_ends_the_kept_screen(work):
    if not window.available():
        pytest.skip('Xvfb or xdotool is not installed')
    empty = work / 'empty'
    empty.mkdir()
    with Window(work) as x, open(work / 'out', 'wb') as out:
        program = x.start('--scale', 1, '--timeout', 3, cwd=empty, stdout=out)
        status = program.wait(20)
    assert status == 124
    assert 'Lumenjoust can not find LUMHELP.DAT' in (work / 'out').read_text()
