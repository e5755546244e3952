"""The board as a player sees it after "Lets Play", on every colour adapter: the grid lines
in the grid colour where the squares put them, and a few figure points of the initial
position in the owner's and the mirror colour."""
from fractions import Fraction

import pytest

from support.adapters import LAYOUTS
from support.game import run
from support.road import QUIT_GAME, start

# Lines in colours beyond the mode's keep their low bits: the mask of each adapter's
# colour numbers. Such colours are refused as fill colours, so where the mirror colour is
# one of them (EGA with 64K) the king's mirror bar, filled in whatever fill colour came
# before, is not looked at.
COLOUR_MASK = {'vga': 15, 'ibm8514': 255, 'ega': 15, 'ega64': 3, 'cga': 3, 'mcga': 3, 'att400': 3}
KING_MIRROR_UNKNOWN = {'ega64'}

CURSOR = (3, 3)  # a new game's cursor; its frame covers the lines around its square


def initial_board_faults(picture, layout, mask, king_mirror=True):
    """What in `picture` is not the initial board of `layout`: a list of faults."""
    grid, p1, p2, mirror = (c & mask for c in (layout.gridline, layout.player1, layout.player2,
                                               layout.reflector))
    faults = []

    def want(x, y, colour, what):
        x, y = int(x), int(y)  # toward zero, like the program's primitives
        if picture[x, y] != colour:
            faults.append(f'{what} at ({x}, {y}) is {picture[x, y]}, not {colour}')

    B, GX, GY = layout.boxsize, layout.gridstartx, layout.gridstarty
    pitch, far = B + 1, 8 * B + 8

    def left(column):
        return GX + column * pitch

    def top(row):
        return GY + row * pitch

    mid = B // 2 + 1
    for i in range(9):
        for j in range(8):
            if not (j == CURSOR[0] and i in (CURSOR[1], CURSOR[1] + 1)):
                want(left(j) + mid, top(i), grid, f'horizontal grid line {i}')
            if not (j == CURSOR[1] and i in (CURSOR[0], CURSOR[0] + 1)):
                want(left(i), top(j) + mid, grid, f'vertical grid line {i}')
        want(GX + far, top(i), grid, f'right end of grid line {i}')
        want(left(i), GY + far, grid, f'bottom end of grid line {i}')
    want(GX - 1, GY, 0, 'left of the board')
    want(GX, GY - 1, 0, 'above the board')
    for row in range(2, 6):  # empty rows: nothing beside the lines
        for column in range(8):
            if (column, row) != CURSOR:
                want(left(column) + 1, top(row) + B // 2, 0, f'inside square ({column}, {row})')
                want(left(column) + B // 2, top(row) + 1, 0, f'inside square ({column}, {row})')

    b, half = Fraction(B), Fraction(B, 2)
    # Player 1's pawn at column 0, row 1, facing down: apex one pixel short of the mirror.
    X, Y = left(0), top(1)
    from_top, altitude, width = b * Fraction(8, 23), b * Fraction(9, 23), b * Fraction(16, 23) / 2
    want(X + half, Y + b - from_top - 1, p1, 'pawn apex')
    want(X + half, Y + b - from_top - 4, p1, 'pawn fill seed')
    want(X + half - width, Y + b - from_top - altitude, p1, 'pawn base corner 1')
    want(X + half + width, Y + b - from_top - altitude, p1, 'pawn base corner 2')
    want(X + half, Y + b - from_top, mirror, 'pawn mirror over the apex')
    want(X + half - width, Y + b - from_top, mirror, 'pawn mirror start')
    want(X + half + width, Y + b - from_top, mirror, 'pawn mirror end')
    want(X + half - width - 1, Y + b - from_top, 0, 'left of the pawn mirror')
    want(X + half + width + 1, Y + b - from_top, 0, 'right of the pawn mirror')
    want(X + half, Y + b - from_top + 1, 0, 'below the pawn mirror')
    # Player 2's pawn at column 5, row 6, facing up.
    X, Y = left(5), top(6)
    want(X + half, Y + from_top + 1, p2, 'pawn apex (player 2)')
    want(X + half, Y + from_top, mirror, 'pawn mirror (player 2)')
    # Player 1's rook at column 0, row 0, facing down: right angle upper left, mirror
    # down-right on the hypotenuse.
    X, Y, F = left(0), top(0), b * Fraction(4, 23)
    want(X + F + 4, Y + F + 2, p1, 'rook fill seed')
    x1, y1, x2 = int(X + F), int(Y + b - F), int(X + b - F)
    want(x1 + (x2 - x1) // 2, y1 - (x2 - x1) // 2, mirror, 'rook mirror')
    # Player 2's king at column 4, row 7, facing left: mirror bar on the left edge.
    X, Y, F = left(4), top(7), b * Fraction(5, 23)
    want(X + half, Y + half, p2, 'king centre')
    if king_mirror:
        want(X + F, Y + half, mirror, 'king mirror')
    want(X + b - F - 1, Y + half, p2, 'king right edge')
    return faults


@pytest.mark.parametrize('adapter', LAYOUTS)
def test_the_initial_board_on_each_adapter(work, adapter):
    layout = LAYOUTS[adapter]
    r = run(work, f'{start(adapter)} ; snap board ; state s ; {QUIT_GAME}', '--adapter', adapter)
    assert r.status == 0
    assert r.state('s')['screen'] == 'graphics'
    picture = r.picture('board')
    assert (picture.width, picture.height) == (layout.width, layout.height)
    faults = initial_board_faults(picture, layout, COLOUR_MASK[adapter],
                                  king_mirror=adapter not in KING_MIRROR_UNKNOWN)
    assert not faults, f'{len(faults)} wrong: ' + '; '.join(faults[:6])
