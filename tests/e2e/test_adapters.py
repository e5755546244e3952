"""Every adapter: the layout and colours a new game sets up, as the state file shows them;
the monochrome adapters are refused at start-up with the two lines and status 0."""
import pytest

from support.adapters import LAYOUTS, REFUSED
from support.game import run
from support.road import start


@pytest.mark.parametrize('adapter', LAYOUTS)
def test_a_new_game_on_each_adapter(work, adapter):
    layout = LAYOUTS[adapter]
    r = run(work, f'{start(adapter)} ; state board ; key Alt+Q ; key Space ; key Alt+Q', '--adapter', adapter)
    assert r.status == 0
    s = r.state('board')
    assert s['screen'] == 'graphics'
    assert (s['gd'], s['gm']) == (layout.gd, layout.gm)
    assert (s['boxsize'], s['gridstartx'], s['gridstarty']) == (layout.boxsize, layout.gridstartx, layout.gridstarty)
    assert s['board'][4][0] == {'player': 1, 'piece': 6, 'rotation': 4}
    assert s['currentplayer'] == 1 and s['pointer'] == [3, 3]
    assert s['colors'] == layout.colours


@pytest.mark.parametrize('adapter', REFUSED)
def test_an_adapter_without_colour_is_refused(work, adapter):
    r = run(work, '# no input', '--adapter', adapter)
    assert r.status == 0
    assert r.row('exit', 1) == "Error... That graphics  adapter is  NOT  suppoted by"
    assert r.row('exit', 2) == "         this program because of It's lack of color."
    assert r.row('exit', 3) == ''
