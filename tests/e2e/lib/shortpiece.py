"""Writes a short CMF piece: three notes of 0.3 s on one FM voice, 0.9 s in all.

Usage: shortpiece.py FILE. The end-to-end checks put it in place of the game's music where
a piece must end by itself within seconds.
"""
import struct
import sys

TICKS_PER_SECOND = 96
# A plain voice: modulator and carrier characteristics, levels, attack/decay,
# sustain/release, wave selects, feedback/connection.
VOICE = bytes([0x01, 0x01, 0x10, 0x00, 0xF2, 0xF2, 0x2F, 0x2F, 0x00, 0x00, 0x0E]) + bytes(5)


def delta(ticks):
    out = [ticks & 0x7F]
    ticks >>= 7
    while ticks:
        out.insert(0, 0x80 | (ticks & 0x7F))
        ticks >>= 7
    return bytes(out)


music = bytes([0x00, 0xC0, 0x00])  # program 0 on channel 1
for note in (60, 64, 67):
    music += delta(0) + bytes([0x90, note, 0x7F])
    music += delta(TICKS_PER_SECOND * 3 // 10) + bytes([0x80, note, 0x00])
music += delta(0) + bytes([0xFF, 0x2F, 0x00])

header = bytearray(40)
header[0:4] = b"CTMF"
struct.pack_into("<BBHHHH", header, 4, 1, 1, 40, 40 + len(VOICE), 48, TICKS_PER_SECOND)
header[20] = 1  # channel 1 in use
struct.pack_into("<HH", header, 36, 1, 120)
with open(sys.argv[1], "wb") as f:
    f.write(bytes(header) + VOICE + music)
