"""A whole game of 21 turns by keyboard: moves, captures, rotations in place, an undone move,
a refused one and laser shots, until player 1's king shoots player 2's king down the opened
column 4. The tally, the board and the player to move are checked on the way."""
from support.board import go, move, try_move, turn
from support.moves_helpers import (BISHOP, EMPTY, KING, KNIGHT, PAWN, QUEEN, ROOK, Expect, Play,
                                   failures, play)

KING_TURNED_DOWN = 'key r ; key r ; key r ; key a ; key a'

# Each turn, with the player who makes it.
GAME = [
    move(4, 1, 4, 3),                                    # 1 P1: pawn two forward
    move(3, 6, 3, 4),                                    # 2 P2: pawn two forward
    f'{move(4, 3, 3, 4)} ; state t3',                    # 3 P1: pawn takes pawn
    turn(4, 6),                                          # 4 P2: pawn turned to face right
    f'{go(4, 0)} ; {KING_TURNED_DOWN} ; state t5',       # 5 P1: king turned to face down
    # 6 P2: knight shown, undone, moved elsewhere
    f'{try_move(6, 7, 5, 5)} ; key u ; state t6u ; {move(6, 7, 7, 5)}',
    'key f ; state t7',                                  # 7 P1: the shot takes the pawn on (4, 6)
    f'{go(4, 7)} ; {KING_TURNED_DOWN}',                  # 8 P2: king turned to face down
    move(1, 0, 2, 2),                                    # 9 P1: knight out
    'key f ; state t10',                                 # 10 P2: the shot leaves the board at once
    move(0, 1, 0, 3),                                    # 11 P1
    move(0, 6, 0, 4),                                    # 12 P2
    move(0, 0, 0, 2),                                    # 13 P1: rook up behind the pawn
    move(1, 6, 1, 4),                                    # 14 P2
    move(0, 3, 1, 4),                                    # 15 P1: pawn takes pawn
    move(0, 4, 0, 3),                                    # 16 P2: pawn one forward
    f'{move(0, 2, 0, 3)} ; state t17',                   # 17 P1: rook takes pawn
    move(3, 7, 3, 5),                                    # 18 P2: queen forward
    f'{try_move(2, 0, 4, 2)} ; state t19r ; {turn(7, 1)}',  # 19 P1: bishop refused, pawn turned
    f'{move(3, 5, 3, 4)} ; state t20',                   # 20 P2: queen takes pawn
    'key f ; state over',                                # 21 P1: the shot takes the king
]

ALONG_THE_WAY = {
    't3': Expect(cells={(3, 4): (1, PAWN, 3)}, kills=[[1, 0, 0, 0, 0, 0], [0] * 6], turn=2),
    't5': Expect(cells={(4, 0): (1, KING, 3)}, turn=2),
    't6u': Expect(cells={(6, 7): (2, KNIGHT, 1), (5, 5): EMPTY}, turn=2),
    't7': Expect(cells={(4, 6): EMPTY, (7, 5): (2, KNIGHT, 1)}, kills=[[2, 0, 0, 0, 0, 0], [0] * 6],
                 turn=2),
    't10': Expect(cells={(4, 7): (2, KING, 3)}, kills=[[2, 0, 0, 0, 0, 0], [0] * 6], turn=1,
                  pieces=30),
    't17': Expect(cells={(0, 3): (1, ROOK, 3)}, kills=[[4, 0, 0, 0, 0, 0], [0] * 6], turn=2),
    't19r': Expect(cells={(2, 0): (1, BISHOP, 2)}, turn=1),
    # A queen leaves the facing byte of its square alone: the taken pawn's 3 stays.
    't20': Expect(cells={(3, 4): (2, QUEEN, 3)}, kills=[[4, 0, 0, 0, 0, 0], [1, 0, 0, 0, 0, 0]],
                  turn=1),
    'over': Expect(flags={'GAMEOVER': True}, screen='graphics',
                   cells={(4, 7): EMPTY, (4, 0): (1, KING, 3)},
                   kills=[[4, 0, 0, 0, 0, 1], [1, 0, 0, 0, 0, 0]]),
}


def test_a_whole_game(work):
    case = Play('game', ' ; '.join(GAME), ALONG_THE_WAY, end='key x ; key Alt+Q')
    assert failures(play(work, case), case) == []
