#!/usr/bin/env bash
# The board as a player sees it after "Lets Play", on every colour adapter: the grid lines
# in GRIDLINECOLOR where the squares put them, and a few figure points of the initial
# position in the owner's and the mirror colour.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

# The intro eats one key; the CGA-class picture waits for a key of its own before that.
START="key Space ; key Down ; key Down ; key Enter"
START_CGA="key Space ; key Space ; key Space ; key Down ; key Down ; key Enter"
QUIT="key Alt+Q ; key x ; key Alt+Q"

# board_is SNAP WIDTH HEIGHT BOXSIZE GRIDSTARTX GRIDSTARTY GRID P1 P2 MIRROR MAXCOLOR [-]:
# the palette PNG SNAP shows the initial board of that layout and colour scheme. Lines
# in colours beyond the mode's keep their low bits (MAXCOLOR is the mask); such colours
# are refused as fill colours, so with "-" the king's mirror bar, filled in whatever
# fill colour came before, is not looked at.
board_is() {
  local out
  out=$(python3 - "$S/$1.png" "${@:2}" <<'PY'
import struct, sys, zlib
from fractions import Fraction as Q

from pngread import png_indices

w, h, rows = png_indices(sys.argv[1])
W, H, B, GX, GY, GRID, P1, P2, MIRROR, MASK = map(int, sys.argv[2:12])
KING_MIRROR = sys.argv[12:13] != ['-']
GRID, P1, P2, MIRROR = GRID & MASK, P1 & MASK, P2 & MASK, MIRROR & MASK
bad = []
def want(x, y, colour, what):
    x, y = int(x), int(y)  # toward zero, like the program's primitives
    if rows[y][x] != colour:
        bad.append(f'{what} at ({x}, {y}) is {rows[y][x]}, not {colour}')

if (w, h) != (W, H):
    print(f'picture is {w} x {h}, not {W} x {H}')
    sys.exit(1)

pitch, far = B + 1, 8 * B + 8
left = lambda column: GX + column * pitch
top = lambda row: GY + row * pitch
cursor = (3, 3)  # the cursor frame covers the lines around its square
for i in range(9):
    for j in range(8):
        mid = B // 2 + 1
        if not (j == cursor[0] and i in (cursor[1], cursor[1] + 1)):
            want(left(j) + mid, top(i), GRID, f'horizontal grid line {i}')
        if not (j == cursor[1] and i in (cursor[0], cursor[0] + 1)):
            want(left(i), top(j) + mid, GRID, f'vertical grid line {i}')
    want(GX + far, top(i), GRID, f'right end of grid line {i}')
    want(left(i), GY + far, GRID, f'bottom end of grid line {i}')
want(GX - 1, GY, 0, 'left of the board')
want(GX, GY - 1, 0, 'above the board')
for row in range(2, 6):  # empty rows: nothing beside the lines
    for column in range(8):
        if (column, row) != cursor:
            want(left(column) + 1, top(row) + B // 2, 0, f'inside square ({column}, {row})')
            want(left(column) + B // 2, top(row) + 1, 0, f'inside square ({column}, {row})')

b, half = Q(B), Q(B, 2)
# Player 1's pawn at column 0, row 1, facing down: apex one pixel short of the mirror.
X, Y = left(0), top(1)
FROMTOP, ALTITUDE, WIDTH = b * Q(8, 23), b * Q(9, 23), b * Q(16, 23) / 2
want(X + half, Y + b - FROMTOP - 1, P1, 'pawn apex')
want(X + half, Y + b - FROMTOP - 4, P1, 'pawn fill seed')
want(X + half - WIDTH, Y + b - FROMTOP - ALTITUDE, P1, 'pawn base corner 1')
want(X + half + WIDTH, Y + b - FROMTOP - ALTITUDE, P1, 'pawn base corner 2')
want(X + half, Y + b - FROMTOP, MIRROR, 'pawn mirror over the apex')
want(X + half - WIDTH, Y + b - FROMTOP, MIRROR, 'pawn mirror start')
want(X + half + WIDTH, Y + b - FROMTOP, MIRROR, 'pawn mirror end')
want(X + half - WIDTH - 1, Y + b - FROMTOP, 0, 'left of the pawn mirror')
want(X + half + WIDTH + 1, Y + b - FROMTOP, 0, 'right of the pawn mirror')
want(X + half, Y + b - FROMTOP + 1, 0, 'below the pawn mirror')
# Player 2's pawn at column 5, row 6, facing up.
X, Y = left(5), top(6)
want(X + half, Y + FROMTOP + 1, P2, 'pawn apex (player 2)')
want(X + half, Y + FROMTOP, MIRROR, 'pawn mirror (player 2)')
# Player 1's rook at column 0, row 0, facing down: right angle upper left, mirror
# down-right on the hypotenuse.
X, Y, F = left(0), top(0), b * Q(4, 23)
want(X + F + 4, Y + F + 2, P1, 'rook fill seed')
x1, y1, x2 = int(X + F), int(Y + b - F), int(X + b - F)
want(x1 + (x2 - x1) // 2, y1 - (x2 - x1) // 2, MIRROR, 'rook mirror')
# Player 2's king at column 4, row 7, facing left: mirror bar on the left edge.
X, Y, F, M = left(4), top(7), b * Q(5, 23), b * Q(3, 23) / 2
want(X + half, Y + half, P2, 'king centre')
if KING_MIRROR:
    want(X + F, Y + half, MIRROR, 'king mirror')
want(X + b - F - 1, Y + half, P2, 'king right edge')
print('; '.join(bad[:6]) + (f' ... ({len(bad)} wrong)' if len(bad) > 6 else ''))
sys.exit(1 if bad else 0)
PY
  ) || fail "$1.png: $out"
}

picture_case() {
  local start=$START
  [[ $2 == cga || $2 == mcga || $2 == att400 ]] && start=$START_CGA
  run_case "$1" "$start ; snap board ; state s ; $QUIT" --adapter "$2"
  check_all "$3"
}

table_cases picture_case <<ROWS
# name | adapter | checks (layout: width height BOXSIZE GRIDSTARTX GRIDSTARTY; colours: grid p1 p2 mirror mask)
vga | vga | screen s graphics ; board_is board 640 480 47 128 20 7 1 4 15 15 ; status 0
ibm8514 | ibm8514 | screen s graphics ; board_is board 640 480 47 128 20 7 1 4 15 255 ; status 0
ega | ega | screen s graphics ; board_is board 640 350 34 180 15 7 1 4 15 15 ; status 0
ega64 | ega64 | screen s graphics ; board_is board 640 350 34 180 15 7 1 4 15 3 - ; status 0
cga | cga | screen s graphics ; board_is board 320 200 19 80 8 1 2 1 3 3 ; status 0
mcga | mcga | screen s graphics ; board_is board 320 200 19 80 8 1 2 1 3 3 ; status 0
att400 | att400 | screen s graphics ; board_is board 320 200 19 80 8 1 2 1 3 3 ; status 0
ROWS

finish
