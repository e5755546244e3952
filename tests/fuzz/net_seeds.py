"""Seeds for the link's fuzz target, into the directory given: the frames of a short game
as the host and the joiner send them, cut into pieces of several sizes, held against
several positions, as they are and sealed; and handshakes with shares that are points,
the identity and no point. Each seed: the road and piece byte, the position byte, then
the frames."""
import os
import struct
import sys


def frame(kind, payload=b''):
    body = bytes([kind]) + payload
    return struct.pack('>H', len(body)) + body


def text(s):
    return bytes([len(s)]) + s.encode()


def greeting(proof=None):
    return frame(1, text('0.1') + struct.pack('>Q', 0x1234) + (b'\x01' + proof if proof else b'\x00'))


# The ristretto255 base point, the identity, and 32 bytes that are no point.
BASE = bytes.fromhex('e2f2ae0a6abc4e71a884a961c500515f58e30b6aa582dd8db6a65945e08d2d76')
SHARES = {'base': BASE, 'identity': bytes(32), 'nopoint': bytes([0xFF] * 32)}


def hello(share, protocol=2):
    return frame(16, b'LMJN' + struct.pack('>H', protocol) + bytes(range(16)) + share)


def start():
    cells = bytearray(192)
    cells[12:15] = bytes([1, 6, 4])
    cells[21:24] = bytes([2, 6, 4])
    return frame(4, text('Ann') + text('Bob') + bytes([1]) + bytes(cells) + bytes([1]))


def turn(seq, kind, a, b, facing, fire):
    return frame(5, struct.pack('>IBBBBBQB', seq, kind, a, b, facing, fire, 0, 9))


GAME = b''.join([
    greeting(), greeting(bytes(32)), frame(2, bytes([1]) + text('Ann')), frame(3, bytes([1]) + text('Ann')), start(),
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
            with open(os.path.join(out, f'sealed-{piece}-{position}'), 'wb') as f:
                f.write(bytes([16 + piece, position]) + GAME)
    for name, share in SHARES.items():
        with open(os.path.join(out, f'handshake-{name}'), 'wb') as f:
            f.write(bytes([32 + 15, 0]) + hello(share) + frame(17, share) + frame(18, bytes(64)))
    with open(os.path.join(out, 'handshake-protocol'), 'wb') as f:
        f.write(bytes([32 + 15, 0]) + hello(BASE, 1) + frame(19, bytes([1, 0, 2])))
    with open(os.path.join(out, 'oversized'), 'wb') as f:
        f.write(bytes([0, 0]) + b'\x02\x11' + bytes(529))


if __name__ == '__main__':
    main()
