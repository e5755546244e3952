"""The mouse driver as the game finds it: present by default, absent with --no-mouse; clicks
reach the game one at a time; the pointer it shows never gets into the colour numbers of a
snapshot."""
import pytest

from support.adapters import LAYOUTS
from support.board import click
from support.game import run
from support.road import QUIT_GAME, START

DRIVERS = {'with-mouse': (), 'no-mouse': ('--no-mouse',)}


@pytest.fixture(scope='module')
def boards(tmp_path_factory):
    """A new game's board with and without the driver, one run each."""
    work = tmp_path_factory.mktemp('boards')
    return {name: run(work, f'{START} ; state s ; snap board ; {QUIT_GAME}', *options, name=name)
            for name, options in DRIVERS.items()}


@pytest.mark.parametrize('name, found', [('with-mouse', True), ('no-mouse', False)])
def test_the_game_finds_the_driver_unless_left_out(boards, name, found):
    r = boards[name]
    assert r.status == 0
    s = r.state('s')
    assert s['flags']['MSUCCESS'] is found
    assert s['screen'] == 'graphics'


def test_the_pointer_is_not_in_the_snapshot(boards):
    # The game screen with the driver's pointer shown is, colour number for colour number,
    # the screen of a run without a mouse.
    with_mouse, without = (boards[n].snaps / 'board.png' for n in ('with-mouse', 'no-mouse'))
    assert with_mouse.read_bytes() == without.read_bytes()


def test_clicks_one_after_another(work):
    # Each click is seen pressed once and let go at the next poll, so the second does not
    # fall into the first one's wait for the release. The second is off its square's middle.
    r = run(work, [START, click(LAYOUTS['vga'], 5, 2), 'state a ; click left 250 300 ; state b',
                   'key Up ; state c', QUIT_GAME])
    assert r.status == 0
    assert [r.state(n)['pointer'] for n in 'abc'] == [[5, 2], [2, 5], [2, 4]]
