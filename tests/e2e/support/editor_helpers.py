"""The board editor's checks, shared by its test modules: the adapters they run on and the way
into the editor, the checks of its picture (the screen as Alt+E draws it afresh, the
starting-player square, the colours inside a cell), and a table row of edits (Edit) with
the run that makes them and the checks of what they leave."""
from dataclasses import dataclass
from typing import Callable, Optional, Union

import pytest

from . import board
from .adapters import LAYOUTS
from .game import run
from .road import QUIT_GAME, start

# One adapter of each layout: 640 x 480, 640 x 350 and the 4-colour 320 x 200.
ADAPTERS = ('vga', 'ega', 'cga')


def enter(adapter='vga'):
    """From power-on into the editor of a new game on `adapter`."""
    return f'{start(adapter)} ; key Alt+E'


def unlike_fresh(r, name, layout):
    """The pixels where snapshot NAME differs from NAME-fresh (see board.fresh), but for the
    inside of the starting-player square, which the redraw leaves unpainted: [] when the
    screen is the one drawn afresh."""
    shown, fresh = r.picture(name), r.picture(f'{name}-fresh')
    if (shown.width, shown.height) != (fresh.width, fresh.height):
        return [('size', shown.width, shown.height)]
    left, top, right, bottom = layout.square(*board.STARTING_PLAYER)
    return [(x, y) for y, (a, b) in enumerate(zip(shown.rows, fresh.rows)) if a != b
            for x in range(shown.width)
            if a[x] != b[x] and not (left <= x < right and top <= y < bottom)]


def boxes_unlike_fresh(r, name):
    """The box counts of state NAME and those Alt+E derives afresh from the board (state
    NAME-fresh), when they differ; None when they agree."""
    shown, fresh = r.state(name)['kills'], r.state(f'{name}-fresh')['kills']
    return None if shown == fresh else (shown, fresh)


def starting_player_colours(r, snap, layout):
    """The colours inside the starting-player square of snapshot `snap`."""
    return r.picture(snap).colours(*layout.square(*board.STARTING_PLAYER))


def cell_colours(r, snap, layout, column, row):
    """The colours other than black inside cell (column, row) of snapshot `snap`."""
    return r.picture(snap).colours(*layout.square(column, row)) - {0}


def player_colour(layout, player):
    return layout.player1 if player == 1 else layout.player2


def drawn_as(colours, layout, player, alone=False):
    """Whether a cell of `colours` (see cell_colours) shows a piece of `player`: in his
    colour and not the other's; `alone`: in no other colour either."""
    own, other = player_colour(layout, player), player_colour(layout, 3 - player)
    return colours == {own} if alone else own in colours and other not in colours


@dataclass(frozen=True)
class Edit:
    """Steps in the editor of a new game and what the board shows after them."""
    name: str
    steps: Union[str, Callable]  # script commands, or a function of the layout giving them
    cells: dict                  # {(x, y): (player, piece, rotation)}
    boxes: Optional[list] = None  # the box counts (the state's kills)
    beeps: Optional[int] = None  # how many error beeps the steps cost
    pointer: Optional[tuple] = None
    drawn: Optional[dict] = None  # {(x, y): (player, alone)}, see drawn_as


def make_edit(work, adapter, edit):
    """Runs `edit` in the editor on `adapter`, then fresh('s') and out of the editor into
    the game (state g); returns the Run and the layout."""
    layout = LAYOUTS[adapter]
    steps = edit.steps(layout) if callable(edit.steps) else edit.steps
    r = run(work, [enter(adapter), steps, board.fresh('s'), 'key Alt+Q ; state g', QUIT_GAME],
            '--adapter', adapter)
    return r, layout


def edit_failures(r, layout, edit):
    """What is wrong with the outcome of `edit`: a list of messages, empty when it is right."""
    wrong = []
    if r.status != 0:
        wrong.append(f'exit status {r.status}: {r.stderr[:300]}')
        return wrong
    s, g = r.state('s'), r.state('g')
    for (x, y), want in edit.cells.items():
        if board.cell(s, x, y) != want:
            wrong.append(f'cell {x},{y} is {board.cell(s, x, y)}, expected {want}')
    if edit.boxes is not None and s['kills'] != edit.boxes:
        wrong.append(f'the boxes hold {s["kills"]}, expected {edit.boxes}')
    if edit.pointer is not None and tuple(s['pointer']) != edit.pointer:
        wrong.append(f'the pointer is on {s["pointer"]}, expected {edit.pointer}')
    for (x, y), (player, alone) in (edit.drawn or {}).items():
        colours = cell_colours(r, 's', layout, x, y)
        if not drawn_as(colours, layout, player, alone):
            wrong.append(f'cell {x},{y} is drawn in colours {sorted(colours)}, not as a piece of '
                         f'player {player}' + (' alone' if alone else ''))
    pixels = unlike_fresh(r, 's', layout)
    if pixels:
        wrong.append(f'{len(pixels)} pixels differ from the screen drawn afresh, the first at '
                     f'{pixels[0]}')
    boxes = boxes_unlike_fresh(r, 's')
    if boxes:
        wrong.append('the boxes %s differ from those derived afresh %s' % boxes)
    # Leaving the editor, the game goes on from the edited board with an empty tally.
    if g['board'] != s['board'] or g['kills'] != board.NO_KILLS or g['flags']['EDIT']:
        wrong.append(f'the game after the editor: kills {g["kills"]}, EDIT {g["flags"]["EDIT"]}, '
                     f'board {"as edited" if g["board"] == s["board"] else "changed"}')
    if edit.beeps is not None and abs(r.audio().beeps() - edit.beeps) > 0.2:
        wrong.append(f'{r.audio().beeps()} beeps, expected {edit.beeps}')
    return wrong


def check_edit(work, adapter, edit):
    """Runs the table row `edit` on `adapter` and fails with everything it got wrong."""
    r, layout = make_edit(work, adapter, edit)
    wrong = edit_failures(r, layout, edit)
    assert not wrong, '\n'.join(wrong)


def every_row_on_every_adapter(edits):
    """Parametrizes a test (work, adapter, edit) over the rows of `edits` and ADAPTERS."""
    def parametrized(test):
        by_row = pytest.mark.parametrize('edit', edits, ids=lambda e: e.name)(test)
        return pytest.mark.parametrize('adapter', ADAPTERS)(by_row)
    return parametrized
