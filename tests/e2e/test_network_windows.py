"""A game between two machines in two windows, each under a virtual X server of its own,
keys typed through the X servers: each player types a name and a turn; each turn is typed
into the other window at a person's pace; the host gives up and both games end in the
same state."""
import time

import pytest

from support import window
from support.game import copy_installation
from support.netgame import CODE, free_port
from support.snapshots import Snapshots
from support.window import Window


def keys(x, names, gap=0.15):
    for name in names:
        time.sleep(gap)
        x.key(name)


def test_two_windows_play_one_game(work):
    if not window.available():
        pytest.skip('Xvfb or xdotool is not installed')
    port = free_port()
    with Window(work / 'a') as xh, Window(work / 'b') as xj:
        common = ('--scale', 1, '--timeout', 90)
        host = xh.start('--host', port, '--code', CODE, '--record-input', work / 'host.script',
                        '--snap-dir', work / 'host-snaps', *common, cwd=copy_installation(work / 'host'))
        joiner = xj.start('--join', f'127.0.0.1:{port}', '--code', CODE, '--record-input', work / 'join.script',
                          '--snap-dir', work / 'join-snaps', *common, cwd=copy_installation(work / 'join'))
        time.sleep(2)
        keys(xh, ['space'], 0)
        keys(xj, ['space'], 0)
        time.sleep(1)
        xh.key('Return')
        xh.type('Ann')
        keys(xh, ['Return', 'Down', 'Down', 'Return'], 0.3)
        keys(xj, ['Down', 'Return'], 0.3)
        xj.type('Bob')
        keys(xj, ['Return', 'Down', 'Return'], 0.3)
        time.sleep(2)
        keys(xh, ['Home'] * 7 + ['Right'] * 4 + ['r', 'a', 'a'])  # the host's king turned
        time.sleep(4)
        keys(xj, ['Home'] * 7 + ['Right'] * 4 + ['Down'] * 7 + ['r', 'a', 'a'])  # and the joiner's
        time.sleep(4)
        keys(xh, ['alt+q'])
        time.sleep(2)
        keys(xh, ['x', 'alt+q'], 0.8)
        keys(xj, ['x', 'alt+q'], 0.8)
        statuses = host.wait(30), joiner.wait(30)
    assert statuses == (0, 0)
    # Both left the game for the menu (its names are the defaults again) and then ended;
    # the board is the game's last on both sides, each with both turns.
    ends = [Snapshots(work / d).state('exit') for d in ('host-snaps', 'join-snaps')]
    for end in ends:
        assert end['board'][4][0]['rotation'] != 4 and end['board'][4][7]['rotation'] != 4, 'a turn is missing'
    assert ends[0] == ends[1]
