"""The board editor on VGA, EGA and CGA, by keyboard: undo after a placement and after a
select, the direct turn, the starting-player square, the missing-king message, the
pointer's cells beside the board."""
import pytest

from support.adapters import LAYOUTS
from support.board import (ENTRY_BOXES, ERASER, NO_KILLS, STARTING_PLAYER, cell, editor_to, fresh,
                           pick)
from support.editor_helpers import (ADAPTERS, boxes_unlike_fresh, check_edit, Edit, enter,
                                    every_row_on_every_adapter, starting_player_colours,
                                    unlike_fresh)
from support.game import run
from support.road import QUIT_GAME

EDITS = [
    # A placement, r and u: the board and the boxes are as on entry again.
    Edit('undo-after-a-placement', f'{pick(-2, 5)} ; {pick(0, 1)} ; key r ; key u',
         cells={(0, 1): (1, 1, 3)}, boxes=ENTRY_BOXES, beeps=1),
    Edit('undo-after-taking-the-last-of-a-box-row', f'{pick(0, 1)} ; {pick(-2, 2)} ; key r ; key u',
         cells={(0, 1): (1, 1, 3)}, boxes=ENTRY_BOXES, beeps=1),
    # Accepted where it stands, the placement is not undone by u.
    Edit('undo-after-a-select', f'{pick(-2, 5)} ; {pick(0, 1)} ; key a ; key u',
         cells={(0, 1): (2, 4, 2)}, boxes=[[1, 7, 7, 6, 8, 0], [2, 7, 7, 7, 8, 0]], beeps=0),
]


@every_row_on_every_adapter(EDITS)
def test_undo(work, adapter, edit):
    check_edit(work, adapter, edit)


@pytest.mark.parametrize('adapter', ADAPTERS)
def test_a_direct_turn(work, adapter):
    """r on a piece of the board turns it at once, each r once more; u does not undo a turn."""
    layout = LAYOUTS[adapter]
    r = run(work, [enter(adapter), editor_to(0, 0), 'key r ; state t1 ; key r ; state t2 ; key u',
                   fresh('s'), 'key Alt+Q', QUIT_GAME], '--adapter', adapter)
    assert r.status == 0
    assert cell(r.state('t1'), 0, 0) == (1, 2, 4)
    assert cell(r.state('t2'), 0, 0) == (1, 2, 1)
    assert cell(r.state('s'), 0, 0) == (1, 2, 1)
    assert unlike_fresh(r, 's', layout) == []
    assert boxes_unlike_fresh(r, 's') is None
    assert r.audio().beeps() == pytest.approx(0, abs=0.2)


@pytest.mark.parametrize('adapter', ADAPTERS)
def test_the_starting_player_twice(work, adapter):
    """Accept on the starting-player square hands the start to the other player and paints
    the square in his colour; a second Accept hands it back."""
    layout = LAYOUTS[adapter]
    r = run(work, [enter(adapter), pick(*STARTING_PLAYER), 'state p2 ; snap p2 ; key a',
                   'state p1 ; snap p1 ; key Alt+Q ; state g', QUIT_GAME], '--adapter', adapter)
    assert r.status == 0
    assert r.state('p2')['currentplayer'] == 2
    assert starting_player_colours(r, 'p2', layout) == {layout.player2}
    assert r.state('p1')['currentplayer'] == 1
    assert starting_player_colours(r, 'p1', layout) == {layout.player1}
    assert r.state('g')['currentplayer'] == 1


@pytest.mark.parametrize('adapter', ADAPTERS)
def test_player_2_plays_first(work, adapter):
    r = run(work, [enter(adapter), pick(*STARTING_PLAYER), 'key Alt+Q ; state g', QUIT_GAME],
            '--adapter', adapter)
    assert r.status == 0
    g = r.state('g')
    assert g['currentplayer'] == 2 and g['kills'] == NO_KILLS
    assert not g['flags']['EDIT'] and g['screen'] == 'graphics'


@pytest.mark.parametrize('adapter', ADAPTERS)
def test_a_king_missing(work, adapter):
    """Leaving with player 1's king in the eraser shows the message on the text screen; a
    key goes back to the editor, where the king can be put back from his box, and then the
    editor can be left."""
    r = run(work, [enter(adapter), pick(4, 0), pick(*ERASER), 'key Alt+Q ; snap msg ; state msg',
                   'key x ; state back', pick(9, 7), pick(4, 0), 'key a ; key Alt+Q ; state g',
                   QUIT_GAME], '--adapter', adapter)
    assert r.status == 0
    assert r.state('msg')['screen'] == 'text'
    assert r.at('msg', 22, 12, 45) == 'You must have both Kings setup to continue...'
    assert r.at('msg', 1, 25, 36) == 'Press any key to edit setup again...'
    back = r.state('back')
    assert back['screen'] == 'graphics' and back['flags']['EDIT']
    assert back['kills'] == [[1, 7, 7, 7, 8, 0], [1, 7, 7, 7, 8, 1]]
    g = r.state('g')
    assert cell(g, 4, 0) == (1, 6, 4)
    assert g['kills'] == NO_KILLS and not g['flags']['EDIT']


@pytest.mark.parametrize('adapter', ADAPTERS)
def test_the_pointer_beside_the_board(work, adapter):
    """Left of column 0 is box 1 (column -2, across the gap) and Right brings the pointer
    back; Up stops at row 1 of a box; Left from box 2 crosses the gap to the board; Home on
    the eraser stays there."""
    walk = [(f'{editor_to(0, 3)} ; key Left', (-2, 3)),
            ('key Right', (0, 3)),
            (f'{editor_to(9, 2)} ; key Up ; key Up', (9, 1)),
            ('key Left', (7, 1)),
            (f'{editor_to(*ERASER)} ; key Home', ERASER)]
    script = [enter(adapter)] + [f'{keys} ; state at{i}' for i, (keys, _) in enumerate(walk)]
    r = run(work, script + [f'key Alt+Q ; {QUIT_GAME}'], '--adapter', adapter)
    assert r.status == 0
    pointers = [tuple(r.state(f'at{i}')['pointer']) for i in range(len(walk))]
    assert pointers == [want for _, want in walk]
    assert r.audio().beeps() == pytest.approx(0, abs=0.2)
