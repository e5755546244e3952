"""Where each kind may go, by keyboard, from the initial position and from positions played
up to: pawns straight and diagonally, the pawn's jump over an opponent with its tally and
Undo, a king taken by that jump, rooks, bishops, knights, a queen and the king."""
import pytest

from support.board import NO_KILLS, go, move, try_move, turn
from support.moves_helpers import (BISHOP, EMPTY, KING, KING_IN_FRONT, KNIGHT, KNIGHT_IN_FRONT,
                                   PAWN, QUEEN, ROOK, Expect, Play, failures, play)

PAWN1, PAWN2 = (1, PAWN, 3), (2, PAWN, 1)
ROOK1 = (1, ROOK, 3)
KNIGHT2 = (2, KNIGHT, 1)
KING1, KING2 = (1, KING, 4), (2, KING, 4)
# Player 1's knight out of the way of the pawn of column 1, player 2 passing.
KNIGHT_OUT = f'{move(1, 0, 2, 2)} ; {turn(0, 6)}'
KNIGHT_TAKEN = [[0, 0, 1, 0, 0, 0], [0] * 6]

# Pawns: straight forward and backward onto empty squares, two from rows 1 and 6; they
# take only diagonally.
PAWN_MOVES = [
    Play('pawn-one-forward', f'{move(3, 1, 3, 2)} ; state s',
         {'s': Expect(cells={(3, 2): PAWN1, (3, 1): EMPTY}, turn=2)}, beeps=0),
    Play('pawn-two-forward', f'{move(3, 1, 3, 3)} ; state s',
         {'s': Expect(cells={(3, 3): PAWN1, (3, 1): EMPTY, (3, 2): EMPTY}, turn=2)}),
    Play('pawn-three-steps', f'{try_move(3, 1, 3, 4)} ; state s',
         {'s': Expect(cells={(3, 1): PAWN1, (3, 4): EMPTY}, turn=1)}, beeps=1),
    Play('pawn-back-to-row-0', f'{KNIGHT_OUT} ; {move(1, 1, 1, 0)} ; state s',
         {'s': Expect(cells={(1, 0): PAWN1, (1, 1): EMPTY}, turn=2)}),
    Play('pawn-two-from-row-1-over-nothing', f'{KNIGHT_OUT} ; {move(1, 1, 1, 3)} ; state s',
         {'s': Expect(cells={(1, 3): PAWN1}, turn=2)}),
    Play('pawn-row-2-one-back', f'{move(3, 1, 3, 2)} ; {turn(0, 6)} ; {move(3, 2, 3, 1)} ; state s',
         {'s': Expect(cells={(3, 1): PAWN1, (3, 2): EMPTY}, turn=2)}),
    Play('pawn-row-2-two-forward',
         f'{move(3, 1, 3, 2)} ; {turn(0, 6)} ; {try_move(3, 2, 3, 4)} ; state s',
         {'s': Expect(cells={(3, 2): PAWN1, (3, 4): EMPTY}, turn=1)}, beeps=1),
    Play('pawn-player-2-two-forward', f'{turn(7, 1)} ; {move(5, 6, 5, 4)} ; state s',
         {'s': Expect(cells={(5, 4): PAWN2, (5, 6): EMPTY}, turn=1)}),
    Play('pawn-onto-own-queen', f'{try_move(3, 1, 3, 0)} ; state s',
         {'s': Expect(cells={(3, 1): PAWN1, (3, 0): (1, QUEEN, 0)}, turn=1)}, beeps=1),
    Play('pawn-straight-onto-opponent', f'{KNIGHT_IN_FRONT} ; {try_move(3, 1, 3, 2)} ; state s',
         {'s': Expect(cells={(3, 1): PAWN1, (3, 2): KNIGHT2}, turn=1)}, beeps=1),
    Play('pawn-diagonal-onto-empty', f'{try_move(3, 1, 4, 2)} ; state s',
         {'s': Expect(cells={(3, 1): PAWN1, (4, 2): EMPTY}, turn=1)}, beeps=1),
    Play('pawn-diagonal-take', f'{KNIGHT_IN_FRONT} ; {move(2, 1, 3, 2)} ; state s',
         {'s': Expect(cells={(3, 2): PAWN1, (2, 1): EMPTY}, kills=KNIGHT_TAKEN, turn=2)}),
]

# The pawn's jump over an opponent's piece: the piece is erased from the picture at once and
# counted while the move waits, gone from the board when the move stands, back after Undo.
# Over a king the game ends when the move is completed, and Undo keeps it going.
JUMPS = [
    Play('jump-knight-confirmed',
         f'{KNIGHT_IN_FRONT} ; {try_move(3, 1, 3, 3)} ; state shown ; snap shown ; key a ; '
         'state done',
         {'shown': Expect(cells={(3, 2): KNIGHT2}, drawn={(3, 2): 0}, kills=KNIGHT_TAKEN, turn=1),
          'done': Expect(cells={(3, 2): EMPTY, (3, 1): EMPTY, (3, 3): PAWN1}, kills=KNIGHT_TAKEN,
                         turn=2)},
         beeps=0),
    Play('jump-knight-undone',
         f'{KNIGHT_IN_FRONT} ; {try_move(3, 1, 3, 3)} ; key u ; state back ; snap back',
         {'back': Expect(cells={(3, 2): KNIGHT2, (3, 1): PAWN1, (3, 3): EMPTY},
                         drawn={(3, 2): 2, (3, 3): 0}, kills=NO_KILLS, turn=1, pointer=(3, 1))},
         beeps=1),
    Play('jump-knight-with-fire',
         f'{KNIGHT_IN_FRONT} ; {go(3, 1)} ; key a ; {go(3, 3)} ; key f ; state s',
         {'s': Expect(cells={(3, 2): EMPTY, (3, 3): PAWN1}, kills=KNIGHT_TAKEN, turn=2)}),
    Play('jump-king-ends-the-game',
         f'{KING_IN_FRONT} ; {try_move(3, 1, 3, 3)} ; state shown ; key a ; state over',
         {'shown': Expect(flags={'GAMEOVER': True}, kills=[[0, 0, 0, 0, 0, 1], [0] * 6]),
          'over': Expect(flags={'GAMEOVER': True}, screen='graphics',
                         cells={(3, 2): EMPTY, (3, 3): PAWN1})},
         end='key x ; key Alt+Q'),
    Play('jump-king-undone-game-goes-on',
         f'{KING_IN_FRONT} ; {try_move(3, 1, 3, 3)} ; key u ; state back ; {turn(7, 1)} ; '
         'state later',
         {'back': Expect(flags={'GAMEOVER': False}, cells={(3, 2): KING2}, kills=NO_KILLS),
          'later': Expect(flags={'GAMEOVER': False}, cells={(3, 2): KING2}, turn=2)}),
]

# Column 3 opened: the pawns of columns 2 and 3 of both players are taken or moved
# diagonally out of it; player 2 to move.
OPEN_COLUMN = ' ; '.join([
    turn(7, 1), move(3, 6, 3, 4), move(2, 1, 2, 3), move(3, 4, 2, 3), turn(7, 1),
    move(2, 3, 2, 2), move(3, 1, 2, 2)])
PAWNS_TAKEN = [[1, 0, 0, 0, 0, 0], [1, 0, 0, 0, 0, 0]]
QUEEN_TAKEN = [[1, 0, 0, 0, 0, 0], [1, 0, 0, 0, 1, 0]]

# Rooks and bishops need the way clear, knights jump, a queen takes a queen down the open
# column.
PIECE_MOVES = [
    Play('rook-through-a-piece',
         f'{move(0, 1, 0, 3)} ; {turn(0, 6)} ; {try_move(0, 0, 0, 5)} ; state s',
         {'s': Expect(cells={(0, 0): ROOK1, (0, 5): EMPTY}, turn=1)}, beeps=1),
    Play('rook-up-to-the-piece',
         f'{move(0, 1, 0, 3)} ; {turn(0, 6)} ; {move(0, 0, 0, 2)} ; state s',
         {'s': Expect(cells={(0, 2): ROOK1, (0, 0): EMPTY}, turn=2)}),
    Play('bishop-across-a-piece', f'{try_move(2, 0, 4, 2)} ; state s',
         {'s': Expect(cells={(2, 0): (1, BISHOP, 2), (4, 2): EMPTY}, turn=1)}, beeps=1),
    Play('bishop-way-clear', f'{move(3, 1, 3, 3)} ; {turn(0, 6)} ; {move(2, 0, 4, 2)} ; state s',
         {'s': Expect(cells={(4, 2): (1, BISHOP, 2), (2, 0): EMPTY}, turn=2)}),
    Play('knight-over-pieces', f'{move(1, 0, 2, 2)} ; state s',
         {'s': Expect(cells={(2, 2): (1, KNIGHT, 1), (1, 0): EMPTY}, turn=2)}),
    Play('knight-onto-own-pawn', f'{try_move(1, 0, 3, 1)} ; state s',
         {'s': Expect(cells={(1, 0): (1, KNIGHT, 1), (3, 1): PAWN1})}, beeps=1),
    # The taken queen's cell keeps its facing byte, which means nothing for a queen.
    Play('queen-takes-queen',
         f'{OPEN_COLUMN} ; {try_move(3, 7, 3, 0)} ; state shown ; key a ; state done',
         {'shown': Expect(cells={(3, 0): (2, QUEEN, 0)}, kills=QUEEN_TAKEN),
          'done': Expect(cells={(3, 0): (2, QUEEN, 0), (3, 7): EMPTY}, kills=QUEEN_TAKEN, turn=1)}),
    Play('queen-takes-queen-undone', f'{OPEN_COLUMN} ; {try_move(3, 7, 3, 0)} ; key u ; state back',
         {'back': Expect(cells={(3, 0): (1, QUEEN, 0), (3, 7): (2, QUEEN, 0)}, kills=PAWNS_TAKEN,
                         turn=2)}),
]


@pytest.mark.parametrize('case', PAWN_MOVES + JUMPS + PIECE_MOVES, ids=lambda c: c.name)
def test_move(work, case):
    assert failures(play(work, case), case) == []


# Player 1's king walked out to (4, 3) behind its pawn, now on (4, 4); player 2 passing.
KING_OUT = ' ; '.join([move(4, 1, 4, 3), turn(0, 6), move(4, 3, 4, 4), turn(0, 6), move(4, 0, 4, 1),
                       turn(0, 6), move(4, 1, 4, 2), turn(0, 6), move(4, 2, 4, 3), turn(0, 6)])
# The seven free squares around it; the eighth, (4, 4), holds the pawn.
KING_STEPS = [(4, 2), (5, 2), (5, 3), (5, 4), (3, 4), (3, 3), (3, 2)]
KING_REFUSED = [(4, 4), (4, 5), (2, 3), (6, 5), (2, 1), (4, 1)]


def test_king_one_square_in_each_direction(work):
    """Each step is shown, then undone; each refused square leaves the king where it is.
    The 7 undos and 6 refusals beep."""
    script = [KING_OUT]
    states = {}
    for x, y in KING_STEPS:
        script.append(f'{try_move(4, 3, x, y)} ; state to-{x}-{y} ; key u')
        states[f'to-{x}-{y}'] = Expect(cells={(x, y): KING1}, turn=1)
    for x, y in KING_REFUSED:
        script.append(f'{try_move(4, 3, x, y)} ; state not-{x}-{y}')
        states[f'not-{x}-{y}'] = Expect(cells={(4, 3): KING1}, turn=1)
    script.append('state last')
    states['last'] = Expect(cells={(4, 4): PAWN1})
    case = Play('king-around', ' ; '.join(script), states, beeps=13)
    assert failures(play(work, case), case) == []
