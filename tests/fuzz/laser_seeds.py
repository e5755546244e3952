"""Seed boards for the laser's fuzz target, into the directory given: the initial position
shot by each player, and boards where beams split, turn, come back and go round for ever.
One byte a square (kind, then owner in bit 3, facing in bits 4 to 6), then the player."""
import os
import sys

KINDS = ' PRNBQK'


def encode(rows, player):
    """`rows`: 8 strings of 8 squares, each kind letter (upper case player 1, lower case
    player 2) and facing digit, or '..'."""
    squares = bytearray(64)
    for y, line in enumerate(rows):
        for x, cell in enumerate(line.split()):
            if cell[0] != '.':
                kind = KINDS.index(cell[0].upper())
                owner = 0 if cell[0].isupper() else 1
                squares[x * 8 + y] = kind | owner << 3 | int(cell[1]) << 4
    return bytes(squares) + bytes([player - 1])


INITIAL = ['R3 N1 B2 Q0 K4 B4 N1 R4', 'P3 P3 P3 P3 P3 P3 P3 P3'] + ['.. ' * 8] * 4 + [
    'p1 p1 p1 p1 p1 p1 p1 p1', 'r2 n1 b2 q0 k4 b4 n1 r1']
SPLITS = ['.. .. .. .. .. .. .. ..', '.. .. b4 .. .. .. r3 ..', '.. .. .. .. .. .. .. ..',
          'K2 .. B1 .. Q0 .. b3 ..', '.. .. .. .. .. .. .. ..', '.. .. p1 .. N2 .. R1 ..',
          '.. .. .. .. .. .. .. ..', '.. .. .. .. k3 .. .. ..']
ROUND = ['P2 .. .. .. .. .. .. ..', '.. .. .. R2 .. .. .. ..', '.. R3 .. B4 .. .. .. ..',
         'R3 .. B4 .. B4 .. B2 P3', '.. .. .. .. .. P3 P3 ..', 'P2 .. .. B3 .. K3 P4 ..',
         'R2 R2 .. B1 .. R1 .. P2', '.. .. .. B4 .. .. .. ..']

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
for name, rows, player in (('initial-1', INITIAL, 1), ('initial-2', INITIAL, 2), ('splits', SPLITS, 1),
                           ('round-for-ever', ROUND, 1)):
    with open(os.path.join(out, name), 'wb') as f:
        f.write(encode(rows, player))
