"""What shots leave on a VGA board. From the initial position:
  1. player 1 fires: the bishop on (2, 0) splits the beam, and the downward half destroys
     player 1's own pawn on (2, 1) from behind (credited to player 2);
  2. player 2 fires the mirror image and destroys its own pawn on (2, 6);
  3. player 1 fires again: the downward half now runs the whole column, the bishop on
     (2, 7) sends a new beam right through the queen onto player 2's king on (4, 7).
After shot 1 the board is as before but for the emptied square and the cursor frame, which
takes player 2's colour. After shot 3 the beams stay drawn along their runs, and the king's
square is empty but for the last run, which is drawn into it again."""
from support.adapters import LAYOUTS
from support.board import cell
from support.game import run
from support.road import QUIT_GAME, START

VGA = LAYOUTS['vga']
PITCH = VGA.boxsize + 1
BEAM = VGA.reflector  # beams are drawn in the mirror colour
CURSOR = (3, 3)  # a new game's cursor: its frame changes colour with the turn


def line_corner(column, row):
    """The grid lines' crossing at the top-left of square (column, row)."""
    return VGA.gridstartx + PITCH * column, VGA.gridstarty + PITCH * row


BOARD_LEFT, BOARD_TOP = line_corner(0, 0)
BOARD_RIGHT, BOARD_BOTTOM = line_corner(8, 8)
BOARD = {(x, y) for y in range(BOARD_TOP, BOARD_BOTTOM + 1)
         for x in range(BOARD_LEFT, BOARD_RIGHT + 1)}


def emptied(column, row):
    """What the program clears of a square when its piece goes: from the pixel after the
    grid line to the one before the last of the inside."""
    left, top = line_corner(column, row)
    inside = range(1, PITCH - 1)
    return {(left + i, top + j) for j in inside for i in inside}


def frame(column, row):
    """The grid lines around a square, where the cursor frame is drawn."""
    left, top = line_corner(column, row)
    return ({(x, y) for x in (left, left + PITCH) for y in range(top, top + PITCH + 1)}
            | {(x, y) for y in (top, top + PITCH) for x in range(left, left + PITCH + 1)})


def row(y, x1, x2):
    return {(x, y) for x in range(x1, x2 + 1)}


def column(x, y1, y2):
    return {(x, y) for y in range(y1, y2 + 1)}


def test_a_shot_that_destroys_its_own_pawn(work):
    r = run(work, f'{START} ; snap before ; key F ; snap after ; state after ; {QUIT_GAME}')
    assert r.status == 0
    after = r.state('after')
    assert cell(after, 2, 1) == (0, 0, 0)
    assert after['kills'] == [[0] * 6, [1, 0, 0, 0, 0, 0]]
    assert after['currentplayer'] == 2
    assert not after['flags']['GAMEOVER'] and not after['flags']['FIRE']

    before, shot = r.picture('before'), r.picture('after')
    assert any(before[p] for p in emptied(2, 1)), 'the pawn was not drawn before the shot'
    assert not any(shot[p] for p in emptied(2, 1)), "the pawn's square is not empty"
    changed = [p for p in BOARD - emptied(2, 1) - frame(*CURSOR) if before[p] != shot[p]]
    assert not changed, f'{len(changed)} pixels changed elsewhere, e.g. {sorted(changed)[:5]}'


def test_three_shots_and_the_beams_they_leave(work):
    r = run(work, f'{START} ; key F ; state one ; key F ; state two ; key F ; snap three ; '
                  'state three ; key x ; key Alt+Q')
    assert r.status == 0
    one, two, three = r.state('one'), r.state('two'), r.state('three')
    assert one['kills'] == [[0] * 6, [1, 0, 0, 0, 0, 0]] and one['currentplayer'] == 2
    assert two['kills'] == [[1, 0, 0, 0, 0, 0], [1, 0, 0, 0, 0, 0]]
    assert two['board'][2][6]['piece'] == 0
    assert three['kills'] == [[1, 0, 0, 0, 0, 1], [1, 0, 0, 0, 0, 0]]
    assert three['board'][4][7]['piece'] == 0
    assert three['flags']['GAMEOVER']

    picture = r.picture('three')
    # Beam 1 from the king's edge (330.2) left to the bishop's centre, then up to the
    # border; beam 2 from the centre (247.5 / 248.5) down to the bottom border (404); beam
    # 3 from the centre of (2, 7) (rows 379.5 / 380.5) right to the middle of the king's
    # square (343.5). "GAME OVER" is written across rows 4 and 5, so the column is looked
    # at above and below it.
    beams = (row(43, 247, 330) | row(44, 248, 330) | column(247, 20, 43) | column(248, 20, 44)
             | column(247, 43, 200) | column(248, 43, 200) | column(247, 300, 404)
             | column(248, 300, 404) | row(379, 247, 343) | row(380, 247, 343))
    dark = sorted(p for p in beams if picture[p] != BEAM)
    assert not dark, f'{len(dark)} beam pixels not in the beam colour, e.g. {dark[:5]}'
    drawn_in_kings_square = {p for p in emptied(4, 7) if picture[p]}
    assert drawn_in_kings_square == row(379, 321, 343) | row(380, 321, 343)
