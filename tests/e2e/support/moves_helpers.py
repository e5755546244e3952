"""Games played by keyboard and mouse, shared by the modules that play them: the kinds of
piece, positions played up to from the start, and a table row of play (Play) with what its
state files must show (Expect), the run that plays it and the checks of what it leaves."""
from dataclasses import dataclass, field
from typing import Optional

from . import board
from .adapters import LAYOUTS
from .game import run
from .road import QUIT_GAME, START

PAWN, ROOK, KNIGHT, BISHOP, QUEEN, KING = range(1, 7)
EMPTY = (0, 0, 0)

# Positions played up to, player 1 to move each time. Player 1 passes its turns by turning
# its pawn on (7, 1) in place.
# Player 1's king turned to look up, off the board (so that a shot leaves the board at
# once), and player 2's knight walked to (3, 2), in front of player 1's pawn of column 3.
KNIGHT_IN_FRONT = ' ; '.join([
    board.turn(4, 0), board.move(1, 7, 2, 5), board.turn(7, 1), board.move(2, 5, 1, 3),
    board.turn(7, 1), board.move(1, 3, 3, 2)])
# Player 2's king walked to (3, 2), in front of player 1's pawn of column 3.
KING_IN_FRONT = ' ; '.join([
    board.turn(7, 1), board.move(4, 6, 4, 4), board.turn(7, 1), board.move(4, 7, 4, 6),
    board.turn(7, 1), board.move(4, 6, 3, 5), board.turn(7, 1), board.move(3, 5, 3, 4),
    board.turn(7, 1), board.move(3, 4, 3, 3), board.turn(7, 1), board.move(3, 3, 3, 2)])


@dataclass(frozen=True)
class Expect:
    """What one state file shows; a field left at None (or empty) is not looked at."""
    cells: dict = field(default_factory=dict)  # {(x, y): (player, piece, rotation)}
    turn: Optional[int] = None                 # the player to move
    kills: Optional[list] = None               # the tally
    pointer: Optional[tuple] = None
    screen: Optional[str] = None               # 'text' or 'graphics'
    flags: dict = field(default_factory=dict)  # {flag: whether it is set}
    pieces: Optional[int] = None               # how many squares hold a piece
    # {(x, y): player} seen in the VGA snapshot of the same name: the inside of the square
    # holds that player's colour, or (player 0) nothing but black.
    drawn: dict = field(default_factory=dict)


@dataclass(frozen=True)
class Play:
    """Keys and clicks from the start of a new game on VGA, the state files they leave and
    how many error beeps they cost; `end` leaves the program afterwards."""
    name: str
    script: str
    states: dict                  # {state name: Expect}
    beeps: Optional[int] = None
    end: str = QUIT_GAME


def play(work, case):
    return run(work, f'{START} ; {case.script} ; {case.end}')


def state_failures(r, name, want):
    """What state file `name` of Run `r` shows unlike Expect `want`: a list of messages."""
    s = r.state(name)
    wrong = [f'{name}: cell {x},{y} is {board.cell(s, x, y)}, expected {cell}'
             for (x, y), cell in want.cells.items() if board.cell(s, x, y) != tuple(cell)]
    if want.turn is not None and s['currentplayer'] != want.turn:
        wrong.append(f'{name}: player {s["currentplayer"]} to move, expected {want.turn}')
    if want.kills is not None and s['kills'] != want.kills:
        wrong.append(f'{name}: the tally is {s["kills"]}, expected {want.kills}')
    if want.pointer is not None and tuple(s['pointer']) != tuple(want.pointer):
        wrong.append(f'{name}: the cursor is on {s["pointer"]}, expected {want.pointer}')
    if want.screen is not None and s['screen'] != want.screen:
        wrong.append(f'{name}: the screen is {s["screen"]}, expected {want.screen}')
    wrong += [f'{name}: flag {flag} is {s["flags"][flag]}, expected {bool(on)}'
              for flag, on in want.flags.items() if bool(s['flags'][flag]) != on]
    if want.pieces is not None:
        pieces = sum(c['piece'] != 0 for column in s['board'] for c in column)
        if pieces != want.pieces:
            wrong.append(f'{name}: {pieces} pieces on the board, expected {want.pieces}')
    for (x, y), player in want.drawn.items():
        colours = r.picture(name).colours(*LAYOUTS['vga'].square(x, y)) - {0}
        if not (colours == set() if player == 0 else player_colour(player) in colours):
            wrong.append(f'{name}.png: square {x},{y} holds colours {sorted(colours)}, expected '
                         + ('none' if player == 0 else f'player {player}\'s'))
    return wrong


def player_colour(player):
    vga = LAYOUTS['vga']
    return vga.player1 if player == 1 else vga.player2


def failures(r, case):
    """What is wrong with the run `r` of Play `case`: a list of messages, empty when right."""
    if r.status != 0:
        return [f'exit status {r.status}: {r.stderr[:300]}']
    wrong = [w for name, want in case.states.items() for w in state_failures(r, name, want)]
    if case.beeps is not None and abs(r.audio().beeps() - case.beeps) > 0.2:
        wrong.append(f'{r.audio().beeps()} beeps of 100 ms, expected {case.beeps}')
    return wrong
