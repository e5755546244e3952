"""The pictures of the piece kinds in README (docs/pieces/*.png) are what the program draws:
each is a square of the board at the start of a game on VGA, with its grid lines, cut from
a snapshot and shown twice as large. With UPDATE_PICTURES=1 in the environment the pictures
are written anew instead."""
import os
import struct
import zlib

import pytest

from support import paths
from support.adapters import LAYOUTS
from support.game import run
from support.road import QUIT_GAME, START

VGA = LAYOUTS['vga']
PICTURES = paths.SOURCE / 'docs' / 'pieces'
# Where each kind stands at the start: player 1's pieces, on the top rows.
SQUARES = {'pawn': (0, 1), 'rook': (0, 0), 'knight': (1, 0), 'bishop': (2, 0),
           'queen': (3, 0), 'king': (4, 0)}
SCALE = 2


def png(rows, palette):
    """A palette PNG (8 bits a pixel, no filter) of `rows` of colour numbers."""
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    header = struct.pack('>IIBBBBB', len(rows[0]), len(rows), 8, 3, 0, 0, 0)
    raw = b''.join(b'\0' + bytes(r) for r in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'PLTE', palette)
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def square_picture(picture, column, row):
    """Square (column, row) with the grid lines on all four sides, SCALE times as large."""
    size = VGA.boxsize + 2
    x0 = VGA.gridstartx + (VGA.boxsize + 1) * column
    y0 = VGA.gridstarty + (VGA.boxsize + 1) * row
    rows = [[picture[x0 + i // SCALE, y0 + j // SCALE] for i in range(SCALE * size)]
            for j in range(SCALE * size)]
    return png(rows, picture.palette)


@pytest.fixture(scope='module')
def board(tmp_path_factory):
    r = run(tmp_path_factory.mktemp('board'), f'{START} ; snap board ; {QUIT_GAME}')
    assert r.status == 0
    return r.picture('board')


@pytest.mark.parametrize('kind', SQUARES)
def test_the_readme_picture_is_the_square_the_program_draws(board, kind):
    drawn = square_picture(board, *SQUARES[kind])
    path = PICTURES / f'{kind}.png'
    if os.environ.get('UPDATE_PICTURES') == '1':
        path.write_bytes(drawn)
    assert path.exists(), f'docs/pieces/{kind}.png is missing'
    assert path.read_bytes() == drawn, \
        f'docs/pieces/{kind}.png is not the square {SQUARES[kind]} the program draws'
