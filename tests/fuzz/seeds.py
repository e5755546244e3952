"""Seed inputs for the fuzz targets. The loader's: a valid saved game (the initial
position) and a few near misses, into the first directory given. The sequencer's, when a
second directory is given: small music files that use every kind of event, the slowest
speed with the longest delay, a speed change and a key during the piece, and the music
file of the installation set when its path comes third. Each of these starts with the
target's four bytes of play (see cmfseq_fuzz.cpp)."""
import os
import struct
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


def write_all(directory, files):
    os.makedirs(directory, exist_ok=True)
    for name, content in files.items():
        with open(os.path.join(directory, name), 'wb') as f:
            f.write(content)


write_all(sys.argv[1], seeds)


def cmf(music, ticks_per_second=96, instruments=(bytes([1, 1, 0x10, 8, 0xF0, 0xF0, 15, 15, 0, 0, 1]),)):
    """A CMF file: the 40-byte header, 16-byte instrument records, the music block."""
    header = bytearray(40)
    header[0:4] = b'CTMF'
    header[4:6] = bytes([1, 1])
    records = b''.join(i.ljust(16, b'\0') for i in instruments)
    struct.pack_into('<HHHH', header, 6, 40, 40 + len(records), 48, ticks_per_second)
    struct.pack_into('<H', header, 36, len(instruments))
    return bytes(header) + records + bytes(music)


def play(speed_change_after=0, timer_value=0, key_after=0):
    return bytes([speed_change_after, timer_value & 0xFF, timer_value >> 8, key_after])


END = [0x00, 0xFF, 0x2F, 0x00]
NOTES = [0x00, 0x90, 69, 0x7F, 0x60, 0x80, 69, 0x40, 0x00, 0x90, 72, 0x60, 0x30, 72, 0x00]
EVERYTHING = ([0x00, 0xC1, 3, 0x00, 0xB1, 0x68, 0x40, 0x00, 0x91, 60, 0x50, 0x10, 0xB1, 0x69, 0x20,
               0x00, 0x81, 60, 0, 0x00, 0xB0, 0x66, 0x07, 0x00, 0xB0, 0x67, 1,
               0x00, 0x9B, 36, 0x7F, 0x00, 0x9F, 42, 0x7F, 0x08, 0x8B, 36, 0, 0x00, 0xB0, 0x67, 0,
               0x00, 0xA0, 60, 1, 0x00, 0xE0, 0, 0x40, 0x00, 0xD0, 5,
               0x00, 0xF0, 3, 1, 2, 0xF7, 0x00, 0xFF, 0x01, 4] + list(b'tune') + END)
LONGEST = [0x00, 0x90, 69, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 72, 0x7F] + END

if len(sys.argv) > 2:
    music = {
        'notes': play() + cmf(NOTES + END),
        'everything': play() + cmf(EVERYTHING, instruments=tuple(bytes([i] * 11) for i in range(1, 5))),
        'longest-at-speed-0': play() + cmf(LONGEST, ticks_per_second=0),
        'longest-at-speed-19': play() + cmf(LONGEST, ticks_per_second=19),
        'speed-change-in-the-longest': play(1, 1, 0) + cmf(LONGEST, ticks_per_second=0),
        'key-in-the-piece': play(0, 0, 2) + cmf(NOTES + END),
        'built-in-voices': play() + cmf(NOTES + END, instruments=()),
    }
    if len(sys.argv) > 3 and os.path.exists(sys.argv[3]):
        with open(sys.argv[3], 'rb') as f:
            music['installed'] = play() + f.read()
    write_all(sys.argv[2], music)
