"""The host's wait for the other player in the window under a virtual X server: Esc, typed
through the X server, calls the game between two machines off and the program ends."""
import socket
import time

import pytest

from support import window
from support.game import copy_installation
from support.window import Window


def test_esc_calls_the_wait_off(work):
    if not window.available():
        pytest.skip('Xvfb or xdotool is not installed')
    game = copy_installation(work / 'host')
    with Window(work) as x, open(work / 'host.out', 'wb') as out:
        with socket.socket() as s:
            s.bind(('', 0))
            port = s.getsockname()[1]
        program = x.start('--host', port, '--timeout', 30, '--scale', 1, cwd=game, stdout=out)
        time.sleep(1.5)
        x.key('Escape')
        status = program.wait(20)
    assert status == 0
    assert (work / 'host.out').read_text().strip() == 'The game between two machines was called off.'
