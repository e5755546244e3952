"""Seed inputs for the loader's fuzz target: a valid saved game (the initial position) and
a few near misses, written into the directory given as the only argument."""
import os
import sys

game = bytearray(223)
back1 = [(2, 3), (3, 1), (4, 2), (5, 0), (6, 4), (4, 4), (3, 1), (2, 4)]
back2 = [(2, 2), (3, 1), (4, 2), (5, 0), (6, 4), (4, 4), (3, 1), (2, 1)]
for x in range(8):
    for y, cell in ((0, (1,) + back1[x]), (1, (1, 1, 3)), (6, (2, 1, 1)), (7, (2,) + back2[x])):
        game[24 * x + 3 * y:24 * x + 3 * y + 3] = bytes(cell)
game[192] = 1
game[205:214] = b'Player #1'
game[214:223] = b'Player #2'

seeds = {
    'valid': bytes(game),
    'long': bytes(game) + b'\xff' * 40,
    'short': bytes(game[:222]),
    'player3': bytes(game[:0]) + b'\x03' + bytes(game[1:]),
    'kills10': bytes(game[:193]) + b'\x0a' + bytes(game[194:]),
}
os.makedirs(sys.argv[1], exist_ok=True)
for name, content in seeds.items():
    with open(os.path.join(sys.argv[1], name), 'wb') as f:
        f.write(content)
