"""The board editor from the initial position on VGA, EGA and CGA, by keyboard: the boxes on
entry, placing from a box, over another player's piece, erasing, refused moves with their
beeps; after the steps the screen is the editor screen as Alt+E draws it afresh, and the
game goes on from the edited board."""
import pytest

from support.adapters import LAYOUTS
from support.board import ENTRY_BOXES, ERASER, NO_KILLS, fresh, pick
from support.editor_helpers import (ADAPTERS, boxes_unlike_fresh, check_edit, Edit, enter,
                                    every_row_on_every_adapter, starting_player_colours,
                                    unlike_fresh)
from support.game import run
from support.road import QUIT_GAME

EMPTY = (0, 0, 0)

EDITS = [
    Edit('an-empty-box-erases', f'{pick(-2, 7)} ; {pick(0, 7)}',
         cells={(0, 7): EMPTY}, boxes=[[1, 8, 7, 7, 8, 0], [1, 7, 7, 7, 8, 0]], beeps=0),
    Edit('the-eraser', f'{pick(*ERASER)} ; {pick(0, 1)}',
         cells={(0, 1): EMPTY}, boxes=[[1, 7, 7, 7, 8, 0], [2, 7, 7, 7, 8, 0]], beeps=0),
    # Player 2's piece from box 1 onto player 1's pawn, which goes back to box 2.
    Edit('onto-another-players-piece', f'{pick(-2, 5)} ; {pick(0, 1)} ; key a',
         cells={(0, 1): (2, 4, 2)}, boxes=[[1, 7, 7, 6, 8, 0], [2, 7, 7, 7, 8, 0]], beeps=0,
         drawn={(0, 1): (2, False)}),
    Edit('the-right-box-is-player-1s', f'{pick(9, 6)} ; {pick(4, 4)} ; key a',
         cells={(4, 4): (1, 5, 0)}, boxes=[[1, 7, 7, 7, 8, 0], [1, 7, 7, 7, 7, 0]], beeps=0,
         drawn={(4, 4): (1, True)}),
    Edit('the-last-piece-of-a-box-row', f'{pick(-2, 2)} ; {pick(3, 3)} ; key a',
         cells={(3, 3): (2, 1, 1)}, boxes=[[0, 7, 7, 7, 8, 0], [1, 7, 7, 7, 8, 0]], beeps=0),
    # A piece may only go to an empty square: refused with a beep, nothing moves.
    Edit('onto-an-occupied-square', f'{pick(0, 1)} ; {pick(0, 0)}',
         cells={(0, 1): (1, 1, 3), (0, 0): (1, 2, 3)}, boxes=ENTRY_BOXES, beeps=1, pointer=(0, 1)),
]


@every_row_on_every_adapter(EDITS)
def test_edit(work, adapter, edit):
    check_edit(work, adapter, edit)


@pytest.mark.parametrize('adapter', ADAPTERS)
def test_entry(work, adapter):
    """On entry the boxes hold what the initial position leaves, player 1 is to start, the
    pointer is where the game's was; leaving at once changes nothing of the game."""
    layout = LAYOUTS[adapter]
    r = run(work, [enter(adapter), 'state s ; snap s', fresh('f'), 'key Alt+Q ; state g', QUIT_GAME],
            '--adapter', adapter)
    assert r.status == 0
    s, g = r.state('s'), r.state('g')
    assert s['kills'] == ENTRY_BOXES
    assert s['pointer'] == [3, 3]
    assert starting_player_colours(r, 's', layout) == {layout.player1}
    assert unlike_fresh(r, 'f', layout) == []
    assert boxes_unlike_fresh(r, 'f') is None
    assert g['kills'] == NO_KILLS and g['currentplayer'] == 1 and not g['flags']['EDIT']
    assert r.audio().beeps() == pytest.approx(0, abs=0.2)
