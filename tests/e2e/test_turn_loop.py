"""The turn loop: a new game starts in graphics mode from the initial position with player 1
to move; the cursor moves with the arrows and stops at the edges; a shot passes the turn;
choosing a square without one's own piece beeps; Alt+Q ends the game, a key leaves the
game-over screen and the next game starts afresh. The pictures: the cursor frame follows
the cursor, "THAT IS NOT YOUR PIECE!" replaces the credits line, and "GAME OVER" is written
across the board, on VGA, EGA and a 4-colour screen."""
import pytest

from support.adapters import LAYOUTS
from support.board import NO_KILLS
from support.files import initial_position, state_holds_game
from support.game import run
from support.moves_helpers import Expect, Play, failures, play
from support.road import QUIT_GAME, start


def test_a_new_game(work):
    r = run(work, f'{start()} ; state s ; {QUIT_GAME}')
    assert r.status == 0
    s = r.state('s')
    assert state_holds_game(s, initial_position())
    assert s['screen'] == 'graphics' and s['pointer'] == [3, 3]
    assert not s['music'] and s['soundon']


TURNS = [
    Play('cursor',
         'key Up ; state up ; key Left ; key Left ; key Left ; state left ; key Left ; '
         'state edge ; key Down ; key Down ; key Down ; key Down ; key Down ; state bottom ; '
         'key Down ; state corner',
         {'up': Expect(pointer=(3, 2)), 'left': Expect(pointer=(0, 2)),
          'edge': Expect(pointer=(0, 2)), 'bottom': Expect(pointer=(0, 7)),
          'corner': Expect(pointer=(0, 7))},
         beeps=0),
    Play('fire-passes-turn', 'key f ; state one ; key F ; state two',
         {'one': Expect(turn=2), 'two': Expect(turn=1)}),
    # A on the empty (3, 3), then on player 2's pawn on (3, 6).
    Play('not-your-piece', 'key a ; key Down ; key Down ; key Down ; key a ; state theirs',
         {'theirs': Expect(pointer=(3, 6), turn=1)}, beeps=2),
    Play('unknown-key-beeps', 'key z', {}, beeps=1),
    Play('game-over-then-new-game',
         'key f ; key Alt+Q ; key x ; state menu ; key Down ; key Down ; key Enter ; state again',
         {'menu': Expect(screen='text'),
          'again': Expect(screen='graphics', turn=1, pointer=(3, 3), kills=NO_KILLS, pieces=32)}),
]


@pytest.mark.parametrize('case', TURNS, ids=lambda c: c.name)
def test_turn(work, case):
    assert failures(play(work, case), case) == []


# The pictures. Up from (3, 3) to (3, 2), then A on the empty square (2, 2): the error beep,
# the warning and no frame until the cursor moves again, to (3, 2); then R on player 2's pawn.
PICTURE_STEPS = ('snap start ; key Up ; snap up ; key Left ; snap left ; key a ; snap warned ; '
                 'key Right ; snap moved ; key Down ; key Down ; key Down ; key Down ; key r ; '
                 'snap theirs ; key Alt+Q ; snap over ; state over ; key x ; snap menu ; '
                 'state menu ; key Alt+Q')
CREDITS = 'Lumenjoust by:  Orvel Tamsin'
WARNING = 'THAT IS NOT YOUR PIECE!'


class Shot:
    """A snapshot of the board on `layout`: the colours of the frames around squares, of
    rectangles and of the message strip."""

    def __init__(self, picture, layout):
        self.picture, self.layout = picture, layout
        self.maxx, self.maxy = picture.width - 1, picture.height - 1

    def sides(self, column, row, which='tblr'):
        """The colours on some sides ('t', 'b', 'l', 'r') of the frame around a square, less
        the corners, which it shares with its neighbours' frames."""
        b = self.layout.boxsize
        left = self.layout.gridstartx + column * (b + 1)
        top = self.layout.gridstarty + row * (b + 1)
        points = {'t': [(left + i, top) for i in range(1, b + 1)],
                  'b': [(left + i, top + b + 1) for i in range(1, b + 1)],
                  'l': [(left, top + i) for i in range(1, b + 1)],
                  'r': [(left + b + 1, top + i) for i in range(1, b + 1)]}
        return {self.picture[p] for side in which for p in points[side]}

    def lit(self, x0, y0, x1, y1):
        """The colours other than black in the rectangle from (x0, y0) to (x1, y1), both in."""
        return self.picture.colours(x0, y0, x1 + 1, y1 + 1) - {0}

    def span(self, y0, y1):
        """(leftmost, rightmost) x of anything lit in rows y0 to y1; None when nothing is."""
        xs = [x for y in range(y0, y1 + 1) for x, c in enumerate(self.picture.rows[y]) if c]
        return (min(xs), max(xs)) if xs else None

    def message_strip(self):
        """The rows of the message line: the bottom line, the top one on 320 x 200."""
        return (0, 7) if self.maxx == 319 else (self.maxy - 8, self.maxy)


def assert_message(shot, text):
    """`text` in 8-pixel characters centred on the message strip, in the mirror colour and
    nothing else there; its last character (a "!" or an "n") need not fill its cell."""
    y0, y1 = shot.message_strip()
    span = shot.span(y0, y1)
    assert span is not None, 'nothing on the message strip'
    half, middle = len(text) * 4, shot.maxx // 2
    assert abs(span[0] - (middle - half)) <= 1
    assert middle + half - 9 < span[1] < middle + half
    assert shot.lit(0, y0, shot.maxx, y1) == {shot.layout.reflector}


@pytest.fixture(scope='module', params=['vga', 'ega', 'cga'])
def pictures(request, tmp_path_factory):
    """One run of PICTURE_STEPS on an adapter, its Run and its layout."""
    adapter = request.param
    r = run(tmp_path_factory.mktemp(adapter), f'{start(adapter)} ; {PICTURE_STEPS}',
            '--adapter', adapter)
    return r, LAYOUTS[adapter]


def shot(pictures, name):
    r, layout = pictures
    return Shot(r.picture(name), layout)


def test_the_run_ends_well(pictures):
    r, _ = pictures
    assert r.status == 0
    assert r.audio().beeps() == pytest.approx(2, abs=0.2)


def test_the_cursor_frame_follows_the_cursor(pictures):
    _, layout = pictures
    grid, pointer = layout.gridline, layout.player1pointer
    first = shot(pictures, 'start')
    assert first.sides(3, 3) == {pointer}
    assert first.sides(3, 2, 'tlr') == {grid}  # its bottom side is (3, 3)'s top
    up = shot(pictures, 'up')
    assert up.sides(3, 2) == {pointer} and up.sides(3, 3, 'blr') == {grid}
    left = shot(pictures, 'left')
    assert left.sides(2, 2) == {pointer} and left.sides(3, 2, 'tbr') == {grid}


def test_the_warning_replaces_the_credits(pictures):
    _, layout = pictures
    assert_message(shot(pictures, 'start'), CREDITS)
    # No frame while the warning stands, until the cursor moves again.
    warned = shot(pictures, 'warned')
    assert warned.sides(2, 2) == {layout.gridline} and warned.sides(3, 2) == {layout.gridline}
    assert_message(warned, WARNING)
    moved = shot(pictures, 'moved')
    assert moved.sides(3, 2) == {layout.player1pointer}
    assert moved.sides(2, 2, 'tbl') == {layout.gridline}
    assert_message(moved, WARNING)
    theirs = shot(pictures, 'theirs')
    assert theirs.sides(3, 6) == {layout.gridline}
    assert_message(theirs, WARNING)


def test_game_over_across_the_board(pictures):
    r, layout = pictures
    over = shot(pictures, 'over')
    b, middle = layout.boxsize, over.maxy // 2
    board_left, board_right = layout.gridstartx, layout.gridstartx + 8 * b + 8
    assert layout.reflector in over.lit(board_left, middle - 4, board_right, middle + 4)
    left, right = over.span(middle - 2, middle + 2)
    assert right - left > 4 * b
    s = r.state('over')
    assert s['screen'] == 'graphics' and s['flags']['HALTPROGRAM']


def test_the_menu_after_game_over(pictures):
    r, _ = pictures
    assert r.state('menu')['screen'] == 'text'
    assert r.at('menu', 27, 6, 25) == 'Lumenjoust New Game Menu:'
