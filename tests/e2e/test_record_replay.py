"""Replays: a game played in the window under a virtual X server, with keys and a quick
click (press and release in one go) sent through the X server, is recorded with
--record-input; played back headless, the recording ends in the live game's end state."""
import re
import time

import pytest

from support import game, window
from support.adapters import LAYOUTS
from support.game import copy_installation
from support.snapshots import Snapshots
from support.window import Window


def test_a_recorded_game_replays_to_the_same_end(work):
    if not window.available():
        pytest.skip('Xvfb or xdotool is not installed')
    live = copy_installation(work / 'live')
    recording = work / 'live.script'
    with Window(work) as x, open(work / 'live.out', 'wb') as out:
        program = x.start('--record-input', recording, '--snap-dir', work / 'live-snaps', '--timeout', 60,
                          '--scale', 1, cwd=live, stdout=out)

        def key(name, after=0.4):
            time.sleep(after)
            x.key(name)

        # The intro, "Lets Play", a click on player 1's pawn of column 3, a step down,
        # fire, and the end.
        time.sleep(1.5)
        key('space')
        key('Down')
        key('Down')
        key('Return', 0.6)
        time.sleep(1.5)
        x.xdotool('mousemove', '--window', x.window, *LAYOUTS['vga'].middle(3, 1))
        time.sleep(0.3)
        x.xdotool('mousedown', 1, 'mouseup', 1)
        key('Down')
        key('Return')
        key('f', 0.5)
        time.sleep(3)
        key('alt+q')
        key('x', 0.8)
        key('alt+q', 0.8)
        status = program.wait(30)
    assert status == 0
    assert 'I hope you enjoyed Lumenjoust' in (work / 'live.out').read_text(errors='replace'), \
        'the live game did not end with its farewell'
    lines = recording.read_text().splitlines()
    assert 'press left' in lines and 'release left' in lines, 'the click is not in the recording'
    assert any(re.fullmatch(r'wait [0-9]+', line) for line in lines), 'no waits in the recording'
    live_end = Snapshots(work / 'live-snaps').state('exit')
    assert live_end['currentplayer'] == 2, 'the move was not made'

    replay = game.run(work, lines, name='replay', record_audio=False)
    assert replay.status == 0, replay.stderr[:300]
    assert replay.state('exit') == live_end, 'the replay ended elsewhere'
