"""Seeds for the link's fuzz target, into the directory given: the frames of a short game
as the host and the joiner send them, cut into pieces of several sizes, held against
several positions. Each seed: the piece byte, the position byte, then the frames."""
import os
import struct
import sys


def frame(kind, payload=b''):
    body = bytes([kind]) + payload
    return struct.pack('>H', len(body)) + body


def text(s):
    return bytes([len(s)]) + s.encode()


def greeting(code):
    return frame(1, b'LMJN' + struct.pack('>H', 1) + text('0.1') + struct.pack('>QI', 0x1234, code))


def start():
    cells = bytearray(192)
    cells[12:15] = bytes([1, 6, 4])
    cells[21:24] = bytes([2, 6, 4])
    return frame(4, text('Ann') + text('Bob') + bytes([1]) + bytes(cells) + bytes([1]))


def turn(seq, kind, a, b, facing, fire):
    return frame(5, struct.pack('>IBBBBBQB', seq, kind, a, b, facing, fire, 0, 9))


GAME = b''.join([
    greeting(123456), frame(2, bytes([1]) + text('Ann')), frame(3, bytes([1]) + text('Ann')), start(),
    turn(1, 3, 25, 26, 3, 0), turn(2, 0, 0, 0, 0, 0), turn(3, 2, 0, 0, 4, 1),
    frame(7, struct.pack('>Q', 99)), frame(8, struct.pack('>Q', 99)), frame(6, bytes([2])),
    frame(9, bytes([1]) + text('bye')),
])


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for piece in (0, 3, 15):
        for position in (0, 1, 7):
            with open(os.path.join(out, f'game-{piece}-{position}'), 'wb') as f:
                f.write(bytes([piece, position]) + GAME)
    with open(os.path.join(out, 'oversized'), 'wb') as f:
        f.write(bytes([0, 0]) + b'\x02\x01' + bytes(513))


if __name__ == '__main__':
    main()
