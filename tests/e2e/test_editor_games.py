"""The board editor within games: a position set up in it and played on is saved and loaded
again whole in a new run; Alt+S and Alt+L inside it save and load with an empty tally;
Alt+C and F1 leave it for the game; the player chosen to start plays in his own colours
even right after a save; and a hand-made saved game with more pieces than the boxes hold
is refused by the loader."""
from dataclasses import dataclass

import pytest

from support.adapters import LAYOUTS
from support.board import ERASER, NO_KILLS, STARTING_PLAYER, cell, click, move, pick
from support.editor_helpers import cell_colours, drawn_as
from support.files import initial_position, put
from support.game import run
from support.road import QUIT_GAME, START

VGA = LAYOUTS['vga']
EMPTY = (0, 0, 0)
KING_MISSING = 'You must have both Kings setup to continue...'

# Player 1's pawn of column 3 erased, a rook of box 1 (player 2's) on (3, 3) turned once,
# player 2's queen moved to (5, 4), and player 2 to start.
SET_UP = ' ; '.join(['key Alt+E', pick(*ERASER), pick(3, 1), pick(-2, 3), pick(3, 3), 'key r ; key a',
                     pick(3, 7), pick(5, 4), 'key a', pick(*STARTING_PLAYER), 'key Alt+Q'])


def save_as(name):
    return f'key Alt+S ; type {name} ; key Enter'


def load(name):
    return f'key Alt+L ; type {name} ; key Enter'


def loaded_in_a_new_run(work, earlier, name):
    """The state of a game NAME loaded by the program started again in the game directory
    of the run `earlier`."""
    loaded = run(work, [START, load(name), 'state loaded', QUIT_GAME], name='loaded',
                 game=earlier.game)
    assert loaded.status == 0
    return loaded.state('loaded')


def holds_the_set_up(state):
    b = state['board']
    return (cell(state, 3, 1) == EMPTY and cell(state, 3, 3) == (2, 2, 3)
            and (b[5][4]['player'], b[5][4]['piece']) == (2, 5) and b[3][7]['piece'] == 0)


def saved_game(file_name, current=1, kills=None, cells=()):
    """A set-up writing FILE_NAME into the game directory: the initial position with
    `cells` ((x, y, player, piece, rotation) each) changed, `current` to move and the tally
    `kills` (12 counts) if given."""
    def setup(game):
        f = initial_position()
        f[192] = current
        if kills is not None:
            f[193:205] = bytes(kills)
        for x, y, *c in cells:
            put(f, x, y, *c)
        (game / file_name).write_bytes(f)
    return setup


def test_a_set_up_position_played_saved_and_loaded_in_a_new_run(work):
    played = run(work, [START, SET_UP, 'state edited', move(0, 6, 0, 5), 'state played',
                        save_as('played'), QUIT_GAME], name='played')
    assert played.status == 0
    edited = played.state('edited')
    assert holds_the_set_up(edited)
    assert edited['currentplayer'] == 2 and edited['kills'] == NO_KILLS
    assert not edited['flags']['EDIT']
    after_move = played.state('played')
    assert cell(after_move, 0, 5) == (2, 1, 1) and after_move['currentplayer'] == 1
    saved = played.file('PLAYED.LMJ')
    assert len(saved) == 223 and saved[192] == 1 and saved[193:205] == bytes(12)

    s = loaded_in_a_new_run(work, played, 'played')
    assert s['board'] == after_move['board']
    assert s['currentplayer'] == 1 and s['kills'] == NO_KILLS


def test_saved_from_the_editor_and_loaded_anew(work):
    saved = run(work, [START, SET_UP, 'key Alt+E ; state edited', save_as('edited'), 'state after',
                       QUIT_GAME], name='saved')
    assert saved.status == 0
    assert saved.state('edited')['currentplayer'] == 2
    after = saved.state('after')
    assert not after['flags']['EDIT'] and after['screen'] == 'graphics'
    assert after['kills'] == NO_KILLS
    f = saved.file('EDITED.LMJ')
    assert len(f) == 223 and f[192] == 2 and f[193:205] == bytes(12)

    s = loaded_in_a_new_run(work, saved, 'edited')
    assert holds_the_set_up(s)
    assert s['board'] == saved.state('edited')['board']
    assert s['currentplayer'] == 2 and s['kills'] == NO_KILLS


def test_a_tally_saved_from_the_editor_is_empty(work):
    setup = saved_game('KILLED.LMJ', kills=[1, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0],
                       cells=[(3, 1, 0, 0, 0)])
    r = run(work, [START, load('killed'), 'state before ; key Alt+E', save_as('clean'), 'state after',
                   QUIT_GAME], setup=setup)
    assert r.status == 0
    assert r.state('before')['kills'] == [[1, 0, 1, 0, 0, 0], [0, 3, 0, 0, 0, 0]]
    clean = r.file('CLEAN.LMJ')
    assert clean[193:205] == bytes(12)
    assert clean[24 * 3 + 3:24 * 3 + 6] == bytes(3)  # the board is the one loaded
    assert r.state('after')['kills'] == NO_KILLS


def test_loading_from_the_editor_keeps_the_loaded_board(work):
    """A game loaded from within the editor replaces the edited board (the pawn erased on
    (0, 1) is back) and ends the editor, with an empty tally and the pointer home."""
    setup = saved_game('OTHER.LMJ', current=2, kills=[1] + [0] * 11,
                       cells=[(4, 4, 1, 5, 0), (3, 0, 0, 0, 0)])
    r = run(work, [START, 'key Alt+E', pick(*ERASER), pick(0, 1), load('other'), 'state after',
                   QUIT_GAME], setup=setup)
    assert r.status == 0
    s = r.state('after')
    assert cell(s, 4, 4) == (1, 5, 0) and cell(s, 3, 0) == EMPTY and cell(s, 0, 1) == (1, 1, 3)
    assert s['currentplayer'] == 2 and s['kills'] == NO_KILLS
    assert not s['flags']['EDIT'] and s['screen'] == 'graphics' and s['pointer'] == [3, 3]


@dataclass(frozen=True)
class Leaving:
    name: str
    before: str  # edits first
    opens: str   # the keys that bring up the screen the editor is left for
    shows: str   # a line of that screen
    back: str    # what leaves that screen
    to_move: int


# F1 brings up the play menu over the editor and Alt+C the shell; Esc in the menu, or exit
# in the shell, ends the editor: the game goes on from the edited board, the game screen
# redrawn, the tally empty.
LEAVINGS = [
    Leaving('f1', f'{pick(*ERASER)} ; {pick(0, 1)} ; {pick(*STARTING_PLAYER)}', 'key F1',
            'Lumenjoust Play Menu', 'key Esc', 2),
    Leaving('alt-c', f'{pick(*ERASER)} ; {pick(0, 1)}', 'key Alt+C', 'Lumenjoust Dos Shell...',
            'type exit ; key Enter', 1),
]


@pytest.mark.parametrize('leaving', LEAVINGS, ids=lambda c: c.name)
def test_leaving_the_editor_for_the_game(work, leaving):
    r = run(work, [START, 'key Alt+E', leaving.before, leaving.opens, 'snap opened', leaving.back,
                   'state after ; snap after', QUIT_GAME])
    assert r.status == 0
    assert any(line.strip() == leaving.shows for line in r.text('opened'))
    s = r.state('after')
    assert cell(s, 0, 1) == EMPTY
    assert s['currentplayer'] == leaving.to_move and s['kills'] == NO_KILLS
    assert not s['flags']['EDIT'] and s['flags']['DIP'] and not s['flags']['HALTPROGRAM']
    assert s['screen'] == 'graphics'
    assert VGA.player1 in cell_colours(r, 'after', VGA, 0, 0)  # the board drawn again


def test_f1_and_alt_c_with_a_king_missing(work):
    """Both show the missing-king message and go back to the editor; with the king back, F1
    leaves it for the play menu (and Esc there for the game)."""
    r = run(work, [START, 'key Alt+E', pick(4, 0), pick(*ERASER), 'key F1 ; snap msg ; key x',
                   'key Alt+C ; snap msg2 ; key x', 'state back', pick(9, 7), pick(4, 0), 'key a',
                   'key F1 ; state after ; key Esc', QUIT_GAME])
    assert r.status == 0
    assert r.at('msg', 22, 12, len(KING_MISSING)) == KING_MISSING
    assert r.at('msg2', 22, 12, len(KING_MISSING)) == KING_MISSING
    back = r.state('back')
    assert back['flags']['EDIT'] and back['screen'] == 'graphics'
    after = r.state('after')
    assert cell(after, 4, 0) == (1, 6, 4) and not after['flags']['EDIT']


def test_colours_after_a_save_from_the_editor(work):
    """Player 2 chosen to start and the position saved from the editor: the very first input
    after it, a click on player 2's pawn, moves it in player 2's colour."""
    pawn, ahead = click(VGA, 3, 6), click(VGA, 3, 5)
    r = run(work, [START, 'key Alt+E', pick(*STARTING_PLAYER), save_as('first'), pawn, ahead, ahead,
                   'state s ; snap s', QUIT_GAME])
    assert r.status == 0
    s = r.state('s')
    assert cell(s, 3, 5) == (2, 1, 1) and s['currentplayer'] == 1
    assert drawn_as(cell_colours(r, 's', VGA, 3, 5), VGA, 2)


def test_a_saved_game_with_too_many_pieces_is_refused(work):
    """Ten pawns and two kings for player 1 (on row 3) never reach the editor: the loader
    refuses a player with more pieces of a kind than one owns. (The editor's boxes stay at 0
    for such a board all the same: the unit tests give it one directly.)"""
    setup = saved_game('FULL.LMJ', cells=[(0, 3, 1, 1, 3), (1, 3, 1, 1, 3), (2, 3, 1, 6, 4)])
    r = run(work, [START, load('full'), 'snap notice ; key x ; state loaded', QUIT_GAME], setup=setup)
    assert r.status == 0
    assert r.row('notice', 1) == 'NOTICE:  Load FAILED!!!'
    s = r.state('loaded')
    assert s['board'][2][3]['piece'] == 0 and s['screen'] == 'graphics'
