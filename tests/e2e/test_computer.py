"""The computer at the board (--computer, --level): it takes its seat under its own name,
plays its turns through the game's keys and wins a game against a person who only ever
turns the king; a run repeats exactly headless; the options refuse what they cannot mean."""
import subprocess

import pytest

from support import board, game, paths, road

# A person who never threatens anything: the king on (4, 0) turned in place, turn by turn.
PASSIVE_TURN = f'{board.turn(4, 0)}'


def kings(state):
    return sorted(c['player'] for column in state['board'] for c in column if c['piece'] == 6)


def first_game_over(run, turns):
    for i in range(turns):
        state = run.state(f't{i}')
        if state['flags']['GAMEOVER']:
            return i, state
    return None, None


def test_the_computer_wins_against_a_passive_person_and_the_game_ends_normally(work):
    turns = 40
    probe = game.run(work, [road.START] + [f'{PASSIVE_TURN} ; state t{i}' for i in range(turns)],
                     '--computer', 2, '--level', 2, name='probe', record_audio=False, timeout=60)
    first = probe.state('t0')
    assert first['names'] == ['Player #1', 'Computer']
    assert first['currentplayer'] == 1, 'the computer did not answer the first turn'
    over, state = first_game_over(probe, turns)
    assert over is not None, f'no GAME OVER in {turns} turns of the person'
    assert kings(state) == [2], 'the person\'s king should be the one gone'

    # The same game again, to its end: it repeats turn for turn, and the game-over screen
    # and the menu are left as after any game.
    end = game.run(work, [road.START] + [f'{PASSIVE_TURN} ; state t{i}' for i in range(over + 1)]
                   + ['snap over ; key x ; key Alt+Q'],
                   '--computer', 2, '--level', 2, name='end', record_audio=False, timeout=60)
    assert end.status == 0, end.stderr[:300]
    assert end.state(f't{over}') == state, 'the second run played otherwise'
    assert end.text('exit')[0].rstrip() == 'I hope you enjoyed Lumenjoust...'


def test_the_computer_plays_both_sides_to_a_game_over(work):
    run = game.run(work, f'{road.START} ; state over ; key x ; key Alt+Q', '--computer', 'both', '--level', 1,
                   record_audio=False, timeout=60)
    assert run.status == 0, run.stderr[:300]
    over = run.state('over')
    assert over['names'] == ['Computer1', 'Computer2']
    assert over['flags']['GAMEOVER']
    assert len(kings(over)) == 1


def test_the_computer_as_player_1_moves_first(work):
    run = game.run(work, f'{road.START} ; state first ; {road.QUIT_GAME}', '--computer', 1, '--level', 1,
                   record_audio=False)
    assert run.status == 0, run.stderr[:300]
    first = run.state('first')
    assert first['names'] == ['Computer', 'Player #2']
    assert first['currentplayer'] == 2, 'the computer did not take the first turn'


def test_a_script_names_the_players_in_the_menu(work):
    run = game.run(work, f'name 1 Ann ; name 2 Deep  Bot ; {road.START} ; state names ; {road.QUIT_GAME}',
                   record_audio=False)
    assert run.status == 0, run.stderr[:300]
    assert run.state('names')['names'] == ['Ann', 'Deep  Bot']


@pytest.mark.parametrize('options,names', [
    (['--computer', '3'], '--computer'),
    (['--computer', 'two'], '--computer'),
    (['--computer', '2', '--level', '6'], '--level'),
    (['--computer', '2', '--level', '0'], '--level'),
    (['--level', '3'], '--level'),
])
def test_options_that_cannot_mean_anything_are_refused(options, names):
    done = subprocess.run([paths.BINARY, '--headless', *options], capture_output=True, text=True, timeout=30)
    assert done.returncode == 2
    lines = done.stderr.strip().splitlines()
    assert len(lines) == 1 and names in lines[0], done.stderr


# Two scripts of a person from a random soak: each ends a turn of the person with the
# left button held down (Accept, or a shot, then never a release before the computer's
# turn). The game reads a held button as a click on the cursor's square at every key, so
# the computer's keys became other selections; its turn was refused for ever.
SOAKED = [
    ('held-button-after-editor.script', 'mcga', 1, 3),  # runs out, as it is recorded
    ('held-button-after-shot.script', 'att400', 2, 4),  # the person's Alt+Q and menu end it first
]


@pytest.mark.parametrize('level', range(1, 6))
@pytest.mark.parametrize('name,adapter,computer,status', SOAKED)
def test_a_button_the_person_still_holds_does_not_stop_the_computer(work, name, adapter, computer, status, level):
    script = (paths.SOURCE / 'tests' / 'e2e' / 'scripts' / name).read_text().splitlines()
    run = game.run(work, script, '--adapter', adapter, '--no-soundcard', '--computer', computer, '--level', level,
                   record_audio=False, timeout=30)
    assert run.status == status, f'status {run.status}: {run.stderr[:300]}'
