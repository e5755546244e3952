#!/usr/bin/env bash
# The pictures of the piece kinds in README (docs/pieces/*.png) are what the program draws:
# each is a square of the board at the start of a game on VGA, cut from a snapshot, shown
# twice as large. With UPDATE_PICTURES=1 the pictures are written anew instead.
# Usage: piece_pictures.sh BINARY RUNDIR
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/moves.bash"

run_case board "$START ; snap board ; $END"
status 0
python3 - "$S/board.png" "$HERE/../../docs/pieces" "${UPDATE_PICTURES:-0}" <<'PY' || fail "a piece picture differs from what the program draws"
import os, struct, sys, zlib
from pngread import read_png

w, h, rows, plte = read_png(sys.argv[1])
out_dir, update = sys.argv[2], sys.argv[3] == '1'
BOX, LEFT, TOP = 48, 128, 20  # one square with its grid lines, on VGA
SQUARES = {'pawn': (0, 1), 'rook': (0, 0), 'knight': (1, 0), 'bishop': (2, 0),
           'queen': (3, 0), 'king': (4, 0)}

def png(cells):
    size = len(cells)
    raw = b''.join(b'\0' + bytes(row) for row in cells)
    chunk = lambda kind, body: struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 3, 0, 0, 0)) +
            chunk(b'PLTE', plte) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

bad = 0
for name, (x, y) in SQUARES.items():
    x0, y0 = LEFT + BOX * x, TOP + BOX * y
    cells = [[rows[y0 + j // 2][x0 + i // 2] for i in range(2 * (BOX + 1))] for j in range(2 * (BOX + 1))]
    picture = png(cells)
    path = os.path.join(out_dir, name + '.png')
    if update:
        open(path, 'wb').write(picture)
    elif not os.path.exists(path) or open(path, 'rb').read() != picture:
        print(f'{name}: docs/pieces/{name}.png is not the square ({x}, {y}) the program draws')
        bad += 1
sys.exit(1 if bad else 0)
PY
finish
