"""The board editor on VGA, EGA and CGA by mouse: a left click picks a cell, a right click on
another square drops and turns, both buttons undo, and clicks on the gap columns and on
row 0 beside the board land in the boxes."""
import pytest

from support.adapters import LAYOUTS
from support.board import ENTRY_BOXES, click
from support.editor_helpers import ADAPTERS, check_edit, Edit, enter, every_row_on_every_adapter
from support.game import run
from support.road import QUIT_GAME


def clicks(*cells, button='left'):
    """Clicks with `button` on each (column, row) of `cells` in turn, as a function of the
    layout."""
    return lambda layout: ' ; '.join(click(layout, c, r, button) for c, r in cells)


def then(*parts):
    return lambda layout: ' ; '.join(p(layout) for p in parts)


EDITS = [
    # Player 2's piece from box 1 onto player 1's pawn, accepted by a second click there.
    Edit('clicks-from-a-box', clicks((-2, 5), (0, 1), (0, 1)), cells={(0, 1): (2, 4, 2)}, beeps=0),
    Edit('clicks-from-an-empty-box', clicks((-2, 7), (0, 7)), cells={(0, 7): (0, 0, 0)}, beeps=0),
    Edit('a-right-click-moves-and-turns',
         then(clicks((0, 1)), clicks((0, 3), button='right'), clicks((0, 3))),
         cells={(0, 1): (0, 0, 0), (0, 3): (1, 1, 4)}, beeps=0),
    Edit('both-buttons-undo', then(clicks((-2, 5), (0, 1)), clicks((0, 1), button='both')),
         cells={(0, 1): (1, 1, 3)}, boxes=ENTRY_BOXES, beeps=1),
]


@every_row_on_every_adapter(EDITS)
def test_clicks(work, adapter, edit):
    check_edit(work, adapter, edit)


@pytest.mark.parametrize('adapter', ADAPTERS)
def test_clicks_on_the_gap_and_row_0(work, adapter):
    """A click on the gap column left of the board lands in box 1 of its row; one on row 0
    of box 2's column lands on the starting-player square (9, 1) below it, which hands the
    start to player 2."""
    layout = LAYOUTS[adapter]
    r = run(work, [enter(adapter), click(layout, -1, 4), 'state g ; key u', click(layout, 9, 0),
                   'state p ; key Alt+Q', QUIT_GAME], '--adapter', adapter)
    assert r.status == 0
    assert r.state('g')['pointer'] == [-2, 4]
    assert r.state('p')['pointer'] == [9, 1]
    assert r.state('p')['currentplayer'] == 2
