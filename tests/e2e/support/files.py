"""Files made at test time: saved games, LZH archives, a short music piece."""
import struct


def initial_position():
    """A saved game (223 bytes) of the initial position, player 1 to move, no kills, the
    default names."""
    f = bytearray(223)
    back1 = [(2, 3), (3, 1), (4, 2), (5, 0), (6, 4), (4, 4), (3, 1), (2, 4)]
    back2 = [(2, 2), (3, 1), (4, 2), (5, 0), (6, 4), (4, 4), (3, 1), (2, 1)]
    for x in range(8):
        put(f, x, 0, 1, *back1[x])
        put(f, x, 7, 2, *back2[x])
        put(f, x, 1, 1, 1, 3)
        put(f, x, 6, 2, 1, 1)
    f[192] = 1
    f[205:214] = b'Player #1'
    f[214:223] = b'Player #2'
    return f


def put(game, x, y, player, piece, rotation):
    game[24 * x + 3 * y:24 * x + 3 * y + 3] = bytes([player, piece, rotation])


def known_game(size=223, changes=()):
    """The known game: the initial position less player 1's pawn of column 0 and player 2's
    pawn of column 7, with player 2's pawn of column 3 two squares ahead; player 2 to move;
    each player has taken one pawn; the players are Ann and Bob. Cut or padded with 7Fh
    bytes to `size`, then single bytes changed: `changes` holds (offset, value) pairs."""
    f = initial_position()
    put(f, 0, 1, 0, 0, 0)
    put(f, 7, 6, 0, 0, 0)
    put(f, 3, 6, 0, 0, 0)
    put(f, 3, 4, 2, 1, 1)
    f[192] = 2
    f[193] = 1
    f[199] = 1
    f[205:214] = b'Ann' + bytes(6)
    f[214:223] = b'Bob' + bytes(6)
    f = (f + b'\x7f' * size)[:size]
    for offset, value in changes:
        f[offset] = value
    return bytes(f)


def state_holds_game(state, game):
    """Whether a state file's game is the saved game `game` (bytes): board, player to move,
    tally and names."""
    board = all([state['board'][x][y]['player'], state['board'][x][y]['piece'], state['board'][x][y]['rotation']]
                == list(game[24 * x + 3 * y:24 * x + 3 * y + 3]) for x in range(8) for y in range(8))

    def name(raw):
        return bytes(c for c in raw if c).decode('latin-1')
    return (board and state['currentplayer'] == game[192]
            and state['kills'] == [list(game[193:199]), list(game[199:205])]
            and state['names'] == [name(game[205:214]), name(game[214:223])])


def same_game(a, b):
    """Whether two state files hold the same game."""
    return all(a[k] == b[k] for k in ('board', 'currentplayer', 'kills', 'names'))


def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def lzh_archive(members, level=0):
    """An LZH archive of stored (lh0) members: `members` holds (name as bytes, data) pairs,
    or (name, data, header level) triples, each name stored exactly as given; `level` is the
    header level of the pairs."""
    out = b''
    for name, data, *own_level in members:
        level = own_level[0] if own_level else level
        fields = b'-lh0-' + struct.pack('<IIHHBB', len(data), len(data), 0x6000, 0x14C1, 0x20, level)
        fields += bytes([len(name)]) + name + struct.pack('<H', crc16(data))
        if level == 1:
            fields += b'M' + struct.pack('<H', 0)  # the OS, then no extended header
        out += bytes([len(fields), sum(fields) & 0xFF]) + fields + data
    return out + b'\0'


def short_piece():
    """A CMF piece of three notes of 0.3 s on one FM voice, 0.9 s in all: in place of the
    game's music where a piece must end by itself within seconds."""
    ticks_per_second = 96
    voice = bytes([0x01, 0x01, 0x10, 0x00, 0xF2, 0xF2, 0x2F, 0x2F, 0x00, 0x00, 0x0E]) + bytes(5)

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
        music += delta(ticks_per_second * 3 // 10) + bytes([0x80, note, 0x00])
    music += delta(0) + bytes([0xFF, 0x2F, 0x00])
    header = bytearray(40)
    header[0:4] = b'CTMF'
    struct.pack_into('<BBHHHH', header, 4, 1, 1, 40, 40 + len(voice), 48, ticks_per_second)
    header[20] = 1  # channel 1 in use
    struct.pack_into('<HH', header, 36, 1, 120)
    return bytes(header) + voice + music
