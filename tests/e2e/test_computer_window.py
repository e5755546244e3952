"""The computer in the window under a virtual X server: during its turn the person's keys go
nowhere (Alt+B, the beeper switch, leaves the sound on) but for the play menu, which opens
at once and holds the computer until it closes; the recording of the game, the computer's
keys included, replays headless to the same end state."""
import time

import pytest

from support import game, window
from support.game import copy_installation
from support.snapshots import Snapshots
from support.window import Window

KING_TURNED = ['Home'] * 7 + ['Right'] * 4 + ['r', 'a', 'a']


def test_the_person_waits_out_the_computer_and_the_game_replays(work):
    if not window.available():
        pytest.skip('Xvfb or xdotool is not installed')
    live = copy_installation(work / 'live')
    recording = work / 'live.script'
    with Window(work) as x, open(work / 'live.out', 'wb') as out:
        program = x.start('--computer', 2, '--level', 1, '--record-input', recording,
                          '--snap-dir', work / 'live-snaps', '--timeout', 80, '--scale', 1, cwd=live, stdout=out)

        def keys(names, gap=0.15):
            for name in names:
                time.sleep(gap)
                x.key(name)

        time.sleep(1.5)
        keys(['space', 'Down', 'Down'], 0.4)
        keys(['Return'], 0.6)
        time.sleep(1.5)
        keys(KING_TURNED)
        # The computer's turn: the beeper switch and a step of the cursor go nowhere.
        keys(['alt+b', 'Right', 'Right'], 0.05)
        time.sleep(6)
        keys(KING_TURNED)
        # The play menu in the computer's turn, for a while; then its own turn again.
        keys(['F1'], 0.2)
        time.sleep(1.5)
        x.screenshot(work / 'menu.png')
        keys(['Escape'])
        time.sleep(6)
        keys(['alt+q'])
        keys(['x', 'alt+q'], 0.8)
        status = program.wait(30)
    assert status == 0
    live_end = Snapshots(work / 'live-snaps').state('exit')
    lines = recording.read_text().splitlines()
    assert 'name 2 Computer' in lines
    assert 'key Alt+B' not in lines, 'a key of the person reached the game in the computer\'s turn'
    assert 'key F1' in lines
    assert live_end['soundon'] is True
    assert live_end['names'] == ['Player #1', 'Computer']
    # The person pressed 37 keys that reached the game; the computer typed two turns.
    typed = sum(line.startswith('key ') for line in lines)
    assert typed >= 37 + 2 * 2, f'{typed} keys: the computer typed no turns'

    replay = game.run(work, lines, name='replay', record_audio=False)
    assert replay.status == 0, replay.stderr[:300]
    assert replay.state('exit') == live_end, 'the replay ended elsewhere'
