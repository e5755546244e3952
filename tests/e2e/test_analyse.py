"""--analyse FILE: the best turn of a saved game, at the default level, on a table of
tactical positions (a king shot in one, straight or by mirrors, split beams and beams let
through; a turn or a move before the shot; a capture of the king; a block of the other
side's winning shot). Each position is made here from a board description in the game's
own save format, and the turn the analysis names is typed into the real game after a load
of the same file: there it must win (or, for a block, leave the king standing when the
other side fires). Files the game's loader refuses are refused with its reason and
status 2."""
import re
import subprocess
from dataclasses import dataclass

import pytest

from support import board, files, game, paths, road

UP, RIGHT, DOWN, LEFT = 1, 2, 3, 4
PAWN, ROOK, KNIGHT, BISHOP, QUEEN, KING = 1, 2, 3, 4, 5, 6
WIN = 100000  # the engine's score of a king taken, less the plies until it is


def saved_game(pieces, to_move=1):
    """A saved game of `pieces`: (x, y, player, kind, facing) each; no kills."""
    f = bytearray(223)
    for x, y, player, kind, facing in pieces:
        files.put(f, x, y, player, kind, facing)
    f[192] = to_move
    f[205:214] = b'Ann' + bytes(6)
    f[214:223] = b'Bob' + bytes(6)
    return bytes(f)


def mirrored(pieces):
    """The same position seen from the other side: rows turned over, players swapped, and
    each facing turned over with them (a rook's two mirror sides, a knight's axis)."""
    flip = {UP: DOWN, DOWN: UP, LEFT: LEFT, RIGHT: RIGHT}
    rook = {UP: LEFT, RIGHT: DOWN, DOWN: RIGHT, LEFT: UP}
    facing = {ROOK: rook, KNIGHT: {UP: UP, RIGHT: RIGHT}, QUEEN: {0: 0}}
    return [(x, 7 - y, 3 - p, k, facing.get(k, flip)[f]) for x, y, p, k, f in pieces]


@dataclass
class Case:
    id: str
    pieces: list
    to_move: int = 1
    block: bool = False  # the other side threatens: the turn must parry its shot


SPLIT_THREAT = [  # player 2's shot splits at its bishop; the first beam destroys the pawn on
    # f2, the second comes round by two rooks through its square onto the king on f0; the
    # king cannot fire back (its beam meets the pawn first)
    (5, 0, 1, KING, LEFT), (5, 2, 1, PAWN, RIGHT),
    (0, 2, 2, KING, RIGHT), (2, 2, 2, BISHOP, DOWN), (2, 5, 2, ROOK, RIGHT), (5, 5, 2, ROOK, UP)]

TABLE = [
    Case('shot-down-a-column', [(4, 0, 1, KING, DOWN), (4, 7, 2, KING, UP), (0, 1, 1, PAWN, DOWN)]),
    Case('shot-along-a-row', [(0, 3, 1, KING, RIGHT), (7, 3, 2, KING, LEFT), (2, 0, 1, ROOK, DOWN)]),
    Case('shot-turned-by-a-rook', [(1, 1, 1, KING, RIGHT), (5, 1, 1, ROOK, LEFT), (5, 6, 2, KING, UP)]),
    Case('shot-split-head-on', [(3, 0, 1, KING, DOWN), (3, 4, 1, BISHOP, UP), (7, 4, 2, KING, LEFT)]),
    Case('shot-split-sideways', [(0, 2, 1, KING, RIGHT), (4, 2, 1, BISHOP, DOWN), (4, 7, 2, KING, UP)]),
    Case('shot-through-a-queen', [(2, 0, 1, KING, DOWN), (2, 3, 2, QUEEN, 0), (2, 6, 2, KING, RIGHT)]),
    Case('shot-across-a-knight', [(0, 5, 1, KING, RIGHT), (3, 5, 2, KNIGHT, UP), (6, 5, 2, KING, LEFT)]),
    Case('king-turned-then-fire', [(4, 0, 1, KING, LEFT), (4, 7, 2, KING, LEFT), (6, 6, 2, PAWN, UP)]),
    Case('rook-turned-then-fire', [(1, 1, 1, KING, RIGHT), (5, 1, 1, ROOK, UP), (5, 6, 2, KING, LEFT)]),
    Case('blocker-moved-then-fire', [(0, 0, 1, KING, DOWN), (0, 3, 1, ROOK, UP), (0, 7, 2, KING, RIGHT)]),
    Case('capture-by-a-rook', [(2, 2, 1, ROOK, UP), (2, 6, 2, KING, LEFT), (7, 0, 1, KING, UP)]),
    Case('capture-by-a-knight', [(3, 3, 1, KNIGHT, UP), (4, 5, 2, KING, LEFT), (7, 0, 1, KING, UP)]),
    Case('capture-by-a-pawn', [(5, 5, 1, PAWN, DOWN), (6, 6, 2, KING, LEFT), (0, 0, 1, KING, UP)]),
    Case('capture-by-a-bishop', [(1, 1, 1, BISHOP, DOWN), (5, 5, 2, KING, UP), (7, 0, 1, KING, UP)]),
    Case('capture-by-the-king', [(3, 3, 1, KING, LEFT), (4, 4, 2, KING, LEFT), (0, 7, 2, ROOK, UP)]),
    Case('player-2-shoots-up', mirrored([(4, 0, 1, KING, DOWN), (4, 7, 2, KING, UP), (0, 1, 1, PAWN, DOWN)]), 2),
    Case('player-2-splits-a-beam', mirrored([(3, 0, 1, KING, DOWN), (3, 4, 1, BISHOP, UP), (7, 4, 2, KING, LEFT)]), 2),
    Case('player-2-captures', mirrored([(3, 3, 1, KNIGHT, UP), (4, 5, 2, KING, LEFT), (7, 0, 1, KING, UP)]), 2),
    Case('block-a-split-shot', SPLIT_THREAT, block=True),
    Case('block-a-split-shot-as-player-2', mirrored(SPLIT_THREAT), 2, block=True),
]


def analyse(path, *options, stdin=None):
    return subprocess.run([paths.BINARY, '--analyse', str(path), *map(str, options)], input=stdin,
                          capture_output=True, timeout=60)


def fields(out):
    """The analysis as a dict of its lines ("score:     +99987 for player 1")."""
    found = {}
    for line in out.decode().splitlines():
        name, _, value = line.partition(':')
        found[name.strip()] = value.strip()
    return found


def turn_keys(notation):
    """The keys that play a turn of the compact notation ("b2-b4 r1 f", "b2 r3", "shot")."""
    if notation == 'shot':
        return 'key f'
    m = re.fullmatch(r'([a-h])([0-7])(?:-([a-h])([0-7]))?(?: r([1-3]))?( f)?', notation)
    assert m, f'not our notation: {notation!r}'
    fx, fy = ord(m[1]) - ord('a'), int(m[2])
    turns = ' ; '.join(['key r'] * int(m[5] or 0))
    end = 'key f' if m[6] else 'key a'
    if m[3]:
        tx, ty = ord(m[3]) - ord('a'), int(m[4])
        keys = [board.go(fx, fy), 'key a', board.go(tx, ty), 'key a', turns, end]
    else:
        keys = [board.go(fx, fy), 'key a', turns, 'key a', end]
    return ' ; '.join(k for k in keys if k)


def kings(state):
    return sorted(c['player'] for column in state['board'] for c in column if c['piece'] == KING)


@pytest.mark.parametrize('case', TABLE, ids=lambda c: c.id)
def test_the_analysis_names_a_turn_that_wins_or_holds(work, case):
    saved = saved_game(case.pieces, case.to_move)
    path = work / 'CASE.LMJ'
    path.write_bytes(saved)
    done = analyse(path)
    assert done.returncode == 0, done.stderr
    found = fields(done.stdout)
    assert found['to move'] == f'player {case.to_move} ({"Ann" if case.to_move == 1 else "Bob"})'
    assert int(found['depth']) >= 1 and int(found['nodes']) > 0
    notation = found['notation']
    assert found['line'].split(', ')[0] == notation
    score = int(found['score'].split()[0])
    assert found['score'].endswith(f'for player {case.to_move}')

    # The game itself is the judge: the turn typed after loading the same file.
    after_threat = ' ; key f' if case.block else ''
    run = game.run(work, f'{road.START} ; key Alt+L ; type case ; key Enter ; state loaded ; '
                         f'{turn_keys(notation)} ; state played{after_threat} ; state end',
                   record_audio=False, setup=lambda g: (g / 'CASE.LMJ').write_bytes(saved))
    assert files.state_holds_game(run.state('loaded'), saved), 'the game did not load the position'
    played, end = run.state('played'), run.state('end')
    me = case.to_move
    if case.block:
        # Lost later perhaps, but not on the other side's very next turn (ply 2).
        assert score > -(WIN - 3), f'{notation}: the analysis loses the king at once'
        assert played['currentplayer'] == 3 - me, f'{notation} was no turn in the game'
        assert me in kings(end), f'{notation} does not stop the other side\'s shot'
    else:
        assert score > WIN // 2, f'{notation}: the analysis sees no win'
        assert kings(played) == [me], f'{notation} does not take the other king in the game'


def test_the_analysis_prints_every_field_and_reads_standard_input(work):
    saved = saved_game(TABLE[2].pieces)
    (work / 'a.lmj').write_bytes(saved)
    from_file = analyse(work / 'a.lmj')
    from_stdin = analyse('-', stdin=saved)
    assert from_file.returncode == from_stdin.returncode == 0
    assert from_file.stdout == from_stdin.stdout, 'the same game read two ways was analysed otherwise'
    found = fields(from_file.stdout)
    assert list(found) == ['to move', 'best turn', 'notation', 'score', 'depth', 'nodes', 'line']
    assert found['best turn'] == 'shot' and found['notation'] == 'shot'
    timed = analyse(work / 'a.lmj', '--seconds', '0.2')
    assert timed.returncode == 0 and fields(timed.stdout)['notation'] == 'shot'


@pytest.mark.parametrize('name,data,reason', [
    ('short', files.known_game(size=222), '222 bytes; a saved game has 223'),
    ('empty', b'', '0 bytes; a saved game has 223'),
    ('no-player-to-move', files.known_game(changes=[(192, 3)]), 'a value out of range'),
    ('a-piece-kind-7', files.known_game(changes=[(1, 7)]), 'a value out of range'),
    ('ten-pawns', files.known_game(changes=[(24 * 2 + 3 * 3, 1), (24 * 2 + 3 * 3 + 1, 1), (24 * 2 + 3 * 3 + 2, 3),
                                            (24 * 2 + 3 * 4, 1), (24 * 2 + 3 * 4 + 1, 1), (24 * 2 + 3 * 4 + 2, 3),
                                            (193, 9)]), 'more pieces of a kind than a player can own'),
])
def test_a_file_the_loader_refuses_is_refused_with_its_reason(work, name, data, reason):
    path = work / f'{name}.lmj'
    path.write_bytes(data)
    for done in (analyse(path), analyse('-', stdin=data)):
        assert done.returncode == 2
        assert done.stdout == b''
        err = done.stderr.decode()
        assert 'Load FAILED!!!' in err and reason in err, err


def test_what_cannot_be_read_or_meant_is_refused(work):
    missing = analyse(work / 'nothere.lmj')
    assert missing.returncode == 2 and b'cannot be read' in missing.stderr
    directory = analyse(work)
    assert directory.returncode == 2 and b'cannot be read' in directory.stderr
    (work / 'k.lmj').write_bytes(files.known_game())
    for options in (['--computer', 2], ['--level', 2, '--seconds', 1], ['--headless']):
        done = analyse(work / 'k.lmj', *options)
        assert done.returncode == 2 and b'--analyse' in done.stderr, options
    both = subprocess.run([paths.BINARY, '--seconds', '2'], capture_output=True, timeout=30)
    assert both.returncode == 2 and b'--seconds' in both.stderr
