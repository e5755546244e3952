"""A start in the window says nothing of the libraries beneath it: on a machine without a
sound device the program says so itself, in one line, and the sound library's own messages
are not on standard error."""
import time

import pytest

from support import window
from support.game import copy_installation
from support.window import Window


def test_no_library_noise_without_a_sound_device(work):
    if not window.available():
        pytest.skip('Xvfb or xdotool is not installed')
    with Window(work) as x, open(work / 'err', 'wb') as err:
        # The audio driver as a player's machine has it, not the tests' dummy one.
        program = x.start('--scale', 1, '--timeout', 20, cwd=copy_installation(work / 'game'),
                          env={'SDL_AUDIODRIVER': ''}, stderr=err)
        time.sleep(1.5)
        x.close()
        status = program.wait(20)
    assert status == 0
    lines = (work / 'err').read_text(errors='replace').splitlines()
    assert not [line for line in lines if line.startswith('ALSA lib')], lines
    assert len(lines) <= 1 and all(line == 'lumenjoust: no sound device: playing without sound' for line in lines), \
        lines
