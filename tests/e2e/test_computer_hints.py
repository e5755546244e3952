"""--hints: F2 in a person's turn shows the computer's suggestion without playing it. The
cursor frame goes to the piece, then to its destination, and comes back to the person's
square; the message strip says the turn in words; the board, the turn, the cursor and
everything on the screen but the strip are as before, and the next key plays on. A hint
is refused while a piece is turned or moved and not confirmed; without --hints nothing
of it is there."""
import pytest

from support import board, game, road
from support.adapters import LAYOUTS
from support.files import put
from support.png import Picture

VGA = LAYOUTS['vga']
UP, RIGHT, DOWN, LEFT = 1, 2, 3, 4
ROOK, QUEEN, KING = 2, 5, 6


def saved_game(pieces, to_move=1):
    f = bytearray(223)
    for x, y, player, kind, facing in pieces:
        put(f, x, y, player, kind, facing)
    f[192] = to_move
    return bytes(f)


# Player 1's rook on c2 takes the king on c6; nothing else wins.
ROOK_TAKES = saved_game([(2, 2, 1, ROOK, UP), (2, 6, 2, KING, LEFT), (7, 0, 1, KING, UP)])
# Player 2's king shoots player 1's through a queen.
SHOT_THROUGH = saved_game([(2, 6, 1, KING, LEFT), (2, 3, 1, QUEEN, 0), (2, 0, 2, KING, DOWN)], to_move=2)

# After a load the game draws the frame with the cursor's first step.
LOAD = 'key Alt+L ; type case ; key Enter ; key Right ; key Left'


def play(work, saved, script, *options, name='run'):
    run = game.run(work, f'{road.START} ; {LOAD} ; {script}', '--hints', *options, name=name,
                   record_audio=False, setup=lambda g: (g / 'CASE.LMJ').write_bytes(saved))
    assert run.status in (0, 3), run.stderr[:300]
    return run


def frames(picture, colour):
    """The squares whose cursor frame is drawn in `colour`: each of its four sides."""
    found = []
    for x in range(8):
        for y in range(8):
            left, top = VGA.gridstartx + x * (VGA.boxsize + 1), VGA.gridstarty + y * (VGA.boxsize + 1)
            right, bottom = left + VGA.boxsize + 1, top + VGA.boxsize + 1
            middle = VGA.boxsize // 2
            sides = [picture[left + middle, top], picture[left + middle, bottom],
                     picture[left, top + middle], picture[right, top + middle]]
            if all(s == colour for s in sides):
                found.append((x, y))
    return found


STRIP_TOP = 471  # the message strip's rows on VGA: 471 to 479


def strip_text_width(picture):
    """The width in pixels of what the message strip shows."""
    columns = [x for x in range(picture.width) for y in range(STRIP_TOP, picture.height)
               if picture[x, y] == VGA.reflector]
    return max(columns) - min(columns) + 1 if columns else 0


def above_strip(picture):
    return [row[:] for row in picture.rows[:STRIP_TOP]]


def game_of(state):
    return {k: state[k] for k in ('board', 'kills', 'currentplayer', 'pointer', 'names')}


def test_a_hint_frames_the_piece_then_its_destination_and_changes_nothing(work):
    run = play(work, ROOK_TAKES, 'snap before ; state before ; key F2 ; snap piece ; state piece ; wait 1000 ; '
                                 'snap destination ; state destination ; wait 1000 ; snap back ; state back ; '
                                 'key Right ; snap moved ; state moved')
    pictures = {n: Picture.read(run.snaps / f'{n}.png') for n in ('before', 'piece', 'destination', 'back', 'moved')}
    colour = VGA.player1pointer
    assert frames(pictures['before'], colour) == [(3, 3)]
    assert frames(pictures['piece'], colour) == [(2, 2)], 'the frame is not on the rook alone'
    assert frames(pictures['destination'], colour) == [(2, 6)], 'the frame is not on the destination alone'
    assert frames(pictures['back'], colour) == [(3, 3)], 'the frame did not come back to the person\'s square'
    assert above_strip(pictures['back']) == above_strip(pictures['before']), 'the hint left a mark on the board'

    before = run.state('before')
    for name in ('piece', 'destination', 'back'):
        assert game_of(run.state(name)) == game_of(before), f'{name}: the hint changed the game'
    said = 'HINT: THE ROOK ON C2 TO C6'
    assert run.state('back')['hint'] == said
    # The strip shows a line of that length (8 pixels a character) in place of the credits.
    assert abs(strip_text_width(pictures['back']) - 8 * len(said)) <= 8
    assert strip_text_width(pictures['before']) != strip_text_width(pictures['back'])

    # The next key is the game's: the cursor steps right, nothing else changed.
    moved = run.state('moved')
    assert moved['pointer'] == [4, 3] and moved['board'] == before['board'] and moved['currentplayer'] == 1
    assert frames(pictures['moved'], colour) == [(4, 3)]


def test_a_key_during_the_hint_ends_it_and_reaches_the_game(work):
    run = play(work, ROOK_TAKES, 'state before ; key F2 ; key Down ; snap early ; state early')
    early = run.state('early')
    assert early['pointer'] == [3, 4] and early['board'] == run.state('before')['board']
    assert frames(Picture.read(run.snaps / 'early.png'), VGA.player1pointer) == [(3, 4)], \
        'a frame of the hint stayed behind'


def test_a_shot_alone_frames_the_king_in_player_2s_colour(work):
    run = play(work, SHOT_THROUGH, 'state before ; key F2 ; snap king ; state king ; wait 1200 ; snap back ; state back')
    assert frames(Picture.read(run.snaps / 'king.png'), VGA.player2pointer) == [(2, 0)]
    assert frames(Picture.read(run.snaps / 'back.png'), VGA.player2pointer) == [(3, 3)]
    assert run.state('back')['hint'] == 'HINT: FIRE YOUR LASER'
    assert game_of(run.state('back')) == game_of(run.state('before'))
    assert run.state('back')['currentplayer'] == 2


def test_a_hint_follows_the_game_and_is_refused_with_a_turned_piece(work):
    # The hint of the new position after a turn of each player; then, with the rook turned
    # but not confirmed, a refusal, and the selection goes on to its undo.
    run = play(work, ROOK_TAKES,
               f'{board.turn(7, 0)} ; state p2 ; key F2 ; wait 2500 ; state p2hint ; '
               f'{board.turn(2, 6)} ; {board.go(2, 2)} ; key a ; key r ; state turned ; key F2 ; state refused ; '
               'key u ; state undone')
    assert run.state('p2')['currentplayer'] == 2
    assert run.state('p2hint')['hint'].startswith('HINT: ')
    assert game_of(run.state('p2hint')) == game_of(run.state('p2'))
    turned, refused = run.state('turned'), run.state('refused')
    assert refused['hint'] == 'HINT: UNDO YOUR MOVE FIRST!'
    assert game_of(refused) == game_of(turned)
    assert run.state('undone')['board'][2][2] == {'player': 1, 'piece': ROOK, 'rotation': UP}


def test_without_the_option_nothing_of_hints_is_there(work):
    script = f'{road.START} ; {LOAD} ; snap s ; {board.turn(7, 0)} ; state s'
    setup = lambda g: (g / 'CASE.LMJ').write_bytes(ROOK_TAKES)  # noqa: E731
    plain = game.run(work, script, name='plain', setup=setup)
    hinted = game.run(work, script, '--hints', name='hinted', setup=setup)
    assert 'hint' not in plain.state('s')
    hinted_state = hinted.state('s')
    assert hinted_state.pop('hint') == ''
    assert hinted_state == plain.state('s')
    assert (plain.snaps / 's.png').read_bytes() == (hinted.snaps / 's.png').read_bytes()
    assert plain.audio().samples == hinted.audio().samples
    # F2 without --hints is a key the game has no row for, as always.
    f2 = game.run(work, f'{road.START} ; key F2 ; state s ; {road.QUIT_GAME}', name='f2', record_audio=False)
    assert 'hint' not in f2.state('s')


@pytest.mark.parametrize('level', [1, 5])
def test_the_hint_thinks_by_the_level_and_repeats(work, level):
    script = 'key F2 ; state a ; wait 2500 ; key F2 ; state b'
    one = play(work, ROOK_TAKES, script, '--level', level, name='one')
    two = play(work, ROOK_TAKES, script, '--level', level, name='two')
    assert one.state('a')['hint'] == two.state('a')['hint'] == 'HINT: THE ROOK ON C2 TO C6'
    assert one.state('b') == two.state('b')


def test_a_hint_is_refused_in_a_game_between_two_machines(work):
    from support.netgame import CODE, check_in_step, engine_game, free_port, run_pair, scripts
    plies = engine_game(3, 4)
    host, join = scripts(plies, host_first=['state before ; key F2 ; snap refused ; state refused'])
    port = free_port()
    h, j = run_pair(work, host, join, port, host_options=['--host', port, '--code', CODE, '--hints'])
    assert h.status == 0, h.stderr[-400:]
    assert j.status == 0, j.stderr[-400:]
    refused = h.state('refused')
    assert refused['hint'] == 'NO HINTS IN A GAME BETWEEN TWO MACHINES!'
    assert game_of(refused) == game_of(h.state('before'))
    assert frames(Picture.read(h.snaps / 'refused.png'), VGA.player1pointer) == [(3, 3)]
    check_in_step(plies, h, j)  # and the game goes on in step
