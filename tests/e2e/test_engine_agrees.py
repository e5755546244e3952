"""The computer's rules against the game's own, through the keyboard: positions of random
games are saved, loaded and played on by the engine's turns typed as keys (moves, turns in
place, shots, moves with a shot, and a move that the rules refuse); after each, the game's
board, the player to move and the end of the game are the engine's."""
import json
import subprocess

from support import game, paths, road

POSITIONS = 80
PROBES = 6  # turns of each position, the last one refused


def engine_probes(seed):
    helper = paths.BUILD / 'tests' / 'engine_turns'
    done = subprocess.run([helper, str(seed), str(POSITIONS), str(PROBES)], capture_output=True, text=True,
                          timeout=60, check=True)
    return [json.loads(line) for line in done.stdout.splitlines()]


def saved_game(cells, side):
    f = bytearray(223)
    for s, cell in enumerate(cells):
        f[3 * s:3 * s + 3] = bytes(cell)
    f[192] = side
    f[205:214] = b'Player #1'
    f[214:223] = b'Player #2'
    return bytes(f)


def board_of(state):
    return [[c['player'], c['piece'], c['rotation']] for column in state['board'] for c in column]


def test_the_engine_and_the_game_agree_on_every_turn_typed(work):
    probes = engine_probes(1)
    assert len(probes) == POSITIONS

    def setup(directory):
        for n, position in enumerate(probes):
            (directory / f'P{n}.LMJ').write_bytes(saved_game(position['board'], position['side']))

    script = [road.START]
    for n, position in enumerate(probes):
        for t, probe in enumerate(position['turns']):
            script.append(f'key Alt+L ; type p{n} ; key Enter ; state load{n}_{t}')
            script.append(' ; '.join(['key Home'] * 7 + [f'key {k}' for k in probe['keys']]) + f' ; state p{n}_{t}')
            if probe['over']:
                script.append('key x ; key Down ; key Down ; key Enter')
    script.append(road.QUIT_GAME)
    run = game.run(work, script, setup=setup, record_audio=False, timeout=120)

    kinds = set()
    for n, position in enumerate(probes):
        for t, probe in enumerate(position['turns']):
            assert run.has(f'p{n}_{t}', 'json'), f'the game went elsewhere before position {n}, {probe["turn"]}'
            loaded = run.state(f'load{n}_{t}')
            assert board_of(loaded) == position['board'] and loaded['currentplayer'] == position['side'], \
                f'position {n} did not load'
            state = run.state(f'p{n}_{t}')
            where = f'position {n}, {probe["turn"]}'
            assert board_of(state) == probe['after'], where
            assert state['currentplayer'] == probe['side'], where
            assert state['flags']['GAMEOVER'] == probe['over'], where
            kinds.add(probe['turn'].split()[0] + (' fire' if probe['turn'].endswith('fire') else ''))
    # Every kind of turn was among them.
    assert {'shot', 'pass', 'move', 'move fire', 'turn', 'turn fire', 'refused'} <= kinds, kinds
    assert run.status == 0, run.stderr[:300]
