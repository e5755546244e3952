"""Rotations, the tally and the ends of a selection by keyboard: a piece turned in the
selection step or in place, a capture counted once while it waits, Fire as the key that
chooses the destination, Undo, and Alt+Q in the middle of a selection."""
import pytest

from support.board import NO_KILLS, go, move, try_move, turn
from support.moves_helpers import (EMPTY, KNIGHT, KNIGHT_IN_FRONT, PAWN, ROOK, Expect, Play,
                                   failures, play)

PAWN1 = (1, PAWN, 3)
# After Alt+Q the game-over screen waits for a key, then the menu for Alt+Q.
AFTER_GIVING_UP = 'key x ; key Alt+Q'

# Rotations: in the selection step the piece turns where it stands; Accept on the origin
# after a whole round does nothing; a turn in place waits for confirmation like a move.
ROTATIONS = [
    Play('knight-three-turns',
         f'{go(1, 0)} ; key r ; state r1 ; key r ; state r2 ; key r ; state r3 ; key u ; '
         'state back',
         {'r1': Expect(cells={(1, 0): (1, KNIGHT, 2)}),
          'r2': Expect(cells={(1, 0): (1, KNIGHT, 1)}),
          'r3': Expect(cells={(1, 0): (1, KNIGHT, 2)}),
          'back': Expect(cells={(1, 0): (1, KNIGHT, 1)}, turn=1)},
         beeps=1),
    Play('rook-four-turns-then-accept',
         f'{go(0, 0)} ; key r ; key r ; key r ; key r ; state r4 ; key a ; state s',
         {'r4': Expect(cells={(0, 0): (1, ROOK, 3)}),
          's': Expect(cells={(0, 0): (1, ROOK, 3)}, turn=1)},
         beeps=1),
    Play('accept-on-origin-without-turn', f'{go(3, 1)} ; key a ; key a ; state s',
         {'s': Expect(cells={(3, 1): PAWN1}, turn=1)}, beeps=1),
    Play('turn-in-place-confirmed', f'{turn(0, 0)} ; state s',
         {'s': Expect(cells={(0, 0): (1, ROOK, 4)}, turn=2, kills=NO_KILLS)}, beeps=0),
    Play('turn-in-place-undone', f'{go(0, 0)} ; key r ; key a ; state waiting ; key u ; state back',
         {'waiting': Expect(cells={(0, 0): (1, ROOK, 4)}, turn=1),
          'back': Expect(cells={(0, 0): (1, ROOK, 3)}, turn=1, kills=NO_KILLS)},
         beeps=1),
    Play('turns-undone-by-a-refused-move',
         f'{go(7, 0)} ; key r ; key r ; {go(7, 4)} ; key a ; state s',
         {'s': Expect(cells={(7, 0): (1, ROOK, 4)}, turn=1)}, beeps=1),
    Play('moved-piece-turned-before-accept',
         f'{try_move(3, 1, 3, 2)} ; key r ; key r ; key a ; state s',
         {'s': Expect(cells={(3, 2): (1, PAWN, 1), (3, 1): EMPTY}, turn=2)}),
]

# Player 1's king turned to look up (its shots leave the board at once), player 2's pawn of
# column 4 two forward, player 1's of column 3 two forward, diagonally before it; player 2
# passing.
TAKE = f'{turn(4, 0)} ; {move(4, 6, 4, 4)} ; {move(3, 1, 3, 3)} ; {turn(0, 6)}'
PAWN_TAKEN = [[1, 0, 0, 0, 0, 0], [0] * 6]

# The tally: a capture counts once, however many keys come while it waits; chosen directly
# with Fire it is not counted by the move (the shot goes off the board).
TALLY_AND_ENDS = [
    # Up, Left, Alt+S and z are refused with a beep while the move waits; r turns the pawn.
    Play('take-keys-between-then-accept',
         f'{TAKE} ; {try_move(3, 3, 4, 4)} ; key Up ; key Left ; key r ; key Alt+S ; key z ; '
         'key a ; state s',
         {'s': Expect(kills=PAWN_TAKEN, cells={(4, 4): (1, PAWN, 4), (3, 3): EMPTY}, turn=2,
                      screen='graphics')},
         beeps=4),
    Play('take-chosen-with-fire', f'{TAKE} ; {go(3, 3)} ; key a ; {go(4, 4)} ; key f ; state s',
         {'s': Expect(kills=NO_KILLS, cells={(4, 4): PAWN1, (3, 3): EMPTY}, turn=2,
                      flags={'FIRE': False})}),
    Play('take-accepted-then-fire', f'{TAKE} ; {try_move(3, 3, 4, 4)} ; key f ; state s',
         {'s': Expect(kills=PAWN_TAKEN, cells={(4, 4): PAWN1}, turn=2)}),
    Play('take-undone', f'{TAKE} ; {try_move(3, 3, 4, 4)} ; key Esc ; state s',
         {'s': Expect(kills=NO_KILLS, cells={(4, 4): (2, PAWN, 1), (3, 3): PAWN1}, turn=1)}),
    Play('fire-on-an-illegal-square',
         f'{turn(4, 0)} ; {turn(0, 6)} ; {go(3, 1)} ; key r ; {go(5, 5)} ; key f ; state s',
         {'s': Expect(cells={(3, 1): (1, PAWN, 4), (5, 5): EMPTY}, turn=2)}),
    Play('altq-with-the-cursor-on-another-piece',
         f'{go(3, 1)} ; key r ; {go(5, 1)} ; key Alt+Q ; state over',
         {'over': Expect(cells={(3, 1): PAWN1, (5, 1): PAWN1}, flags={'HALTPROGRAM': True},
                         screen='graphics', turn=1)},
         end=AFTER_GIVING_UP),
    Play('altq-while-the-jump-waits',
         f'{KNIGHT_IN_FRONT} ; {try_move(3, 1, 3, 3)} ; key Alt+Q ; state over',
         {'over': Expect(cells={(3, 2): (2, KNIGHT, 1), (3, 1): PAWN1, (3, 3): EMPTY},
                         kills=NO_KILLS, flags={'HALTPROGRAM': True})},
         end=AFTER_GIVING_UP),
]


@pytest.mark.parametrize('case', ROTATIONS + TALLY_AND_ENDS, ids=lambda c: c.name)
def test_selection(work, case):
    assert failures(play(work, case), case) == []
