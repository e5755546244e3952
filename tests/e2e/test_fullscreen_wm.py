"""Full screen and back under a real window manager (openbox) on a virtual X server: the
picture fills the screen at 4:3 while full screen, and the window afterwards shows the
same picture as before, where it was."""
import subprocess
import time

import pytest

from support import window
from support.game import copy_installation
from support.window import Window


def test_full_screen_and_back_under_a_window_manager(work):
    if not window.available('import', 'openbox', 'compare'):
        pytest.skip('Xvfb, xdotool, ImageMagick or openbox is not installed')
    with Window(work) as x:
        manager = subprocess.Popen(['openbox'], env=x.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(1)
            program = x.start('--scale', 1, '--timeout', 30, '--no-soundcard', cwd=copy_installation(work / 'game'))
            time.sleep(2)
            x.key('space')
            time.sleep(1)
            before = x.screenshot(work / 'before.png')
            place = x.xdotool('getwindowgeometry', x.window)
            x.key('alt+Return')
            time.sleep(1.5)
            full = x.xdotool('getwindowgeometry', x.window)
            x.key('alt+Return')
            time.sleep(1.5)
            after = x.screenshot(work / 'after.png')
            again = x.xdotool('getwindowgeometry', x.window)
            x.close()
            program.wait(20)
        finally:
            manager.terminate()
            manager.wait(10)
    assert 'Geometry: 1280x1024' in full, full
    assert again == place, (place, again)
    differing = subprocess.run(['compare', '-metric', 'AE', before, after, work / 'diff.png'],
                               capture_output=True, text=True).stderr.strip()
    assert differing == '0', f'{differing} pixels differ after full screen and back'
