"""Selections with the mouse on VGA: a left click chooses, a click on another own piece
changes the selection and one on the selected piece keeps it, a right click turns the
piece, both buttons undo and start the same piece again, and while a move waits the mouse
cannot leave its square."""
import pytest

from support.adapters import LAYOUTS
from support.board import click
from support.moves_helpers import EMPTY, PAWN, ROOK, Expect, Play, failures, play

VGA = LAYOUTS['vga']
PAWN1 = (1, PAWN, 3)


def left(x, y):
    return click(VGA, x, y)


def on(x, y):
    """The mouse moved to the middle of square (x, y), no button pressed."""
    return 'mouse %d %d' % VGA.middle(x, y)


MOUSE = [
    Play('another-own-piece',
         f'{left(3, 1)} ; {left(4, 1)} ; {left(4, 3)} ; state shown ; {left(4, 3)} ; state done',
         {'shown': Expect(cells={(4, 3): PAWN1, (3, 1): PAWN1}),
          'done': Expect(cells={(4, 1): EMPTY, (4, 3): PAWN1, (3, 1): PAWN1}, turn=2)},
         beeps=0),
    Play('the-selected-piece-again',
         f'{left(3, 1)} ; {left(3, 1)} ; {left(3, 3)} ; {left(3, 3)} ; state done',
         {'done': Expect(cells={(3, 3): PAWN1, (3, 1): EMPTY}, turn=2)}, beeps=0),
    Play('right-click-turns',
         f'{click(VGA, 0, 0, "right")} ; state turned ; {left(0, 0)} ; {left(0, 0)} ; state done',
         {'turned': Expect(cells={(0, 0): (1, ROOK, 4)}, turn=1),
          'done': Expect(cells={(0, 0): (1, ROOK, 4)}, turn=2)},
         beeps=0),
    Play('both-buttons-undo-and-select-again',
         f'{left(3, 1)} ; {left(3, 3)} ; state shown ; {click(VGA, 3, 3, "both")} ; state again ; '
         'key u ; state given-up',
         {'shown': Expect(cells={(3, 3): PAWN1}),
          'again': Expect(cells={(3, 3): EMPTY, (3, 1): PAWN1}, pointer=(3, 1), turn=1),
          'given-up': Expect(turn=1)},
         beeps=1),
    Play('right-added-to-left-is-both',
         f'{left(3, 1)} ; {left(3, 3)} ; {on(3, 3)} ; press left ; press right ; release left ; '
         'release right ; state again ; key u',
         {'again': Expect(cells={(3, 3): EMPTY, (3, 1): PAWN1}, turn=1)}, beeps=1),
    # While the move waits the mouse is held on its square: a click anywhere confirms it.
    Play('held-on-the-destination', f'{left(3, 1)} ; {left(3, 3)} ; {left(7, 7)} ; state done',
         {'done': Expect(cells={(3, 3): PAWN1, (7, 7): (2, ROOK, 1)}, turn=2)}, beeps=0),
    Play('onto-the-opponent', f'{left(3, 1)} ; {left(3, 6)} ; state s',
         {'s': Expect(cells={(3, 1): PAWN1, (3, 6): (2, PAWN, 1)}, turn=1)}, beeps=1),
]


@pytest.mark.parametrize('case', MOUSE, ids=lambda c: c.name)
def test_mouse(work, case):
    assert failures(play(work, case), case) == []
