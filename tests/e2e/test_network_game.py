"""A game between two machines over 127.0.0.1: two headless runs, each with its own script,
one hosting (--host PORT --code) and one joining. Each types its own name; the game is a
random game of the engine's turns, each side typing its own; after every turn both boards
are the engine's, and both end at the same game-over state when the host gives up. The
Modem entry shows the link, and Load is refused with a notice. A wrong
join code is refused with the reason; the options refuse what cannot be."""
import json
import socket
import subprocess
import threading

import pytest

from support import game, paths

PLIES = 30
CODE = '314159'


def free_port():
    with socket.socket(socket.AF_INET6 if socket.has_ipv6 else socket.AF_INET) as s:
        s.bind(('', 0))
        return s.getsockname()[1]


def engine_game(seed, plies):
    helper = paths.BUILD / 'tests' / 'engine_turns'
    done = subprocess.run([helper, 'game', str(seed), str(plies)], capture_output=True, text=True, timeout=60,
                          check=True)
    return [json.loads(line) for line in done.stdout.splitlines()]


def board_of(state):
    return [[c['player'], c['piece'], c['rotation']] for column in state['board'] for c in column]


def run_pair(work, host_script, join_script, port, join_options=None, timeout=60):
    """Both runs at once; returns (host, joiner) Runs."""
    runs = {}

    def one(name, script, options):
        runs[name] = game.run(work, script, *options, name=name, record_audio=False, timeout=timeout)

    host = threading.Thread(target=one, args=('host', host_script, ['--host', port, '--code', CODE]))
    host.start()
    options = join_options or ['--join', f'127.0.0.1:{port}', '--code', CODE]
    join = threading.Thread(target=one, args=('join', join_script, options))
    join.start()
    host.join()
    join.join()
    return runs['host'], runs['join']


def test_a_game_between_two_machines_stays_in_step(work):
    plies = engine_game(5, PLIES)
    host = ['key Space ; key Enter ; type Ann ; key Enter ; key Down ; key Down ; key Enter']
    join = ['key Space ; key Down ; key Enter ; type Bob ; key Enter ; key Down ; key Enter']
    # Before the first turn: the Modem entry shows the link; Load is refused.
    host.append('key F1 ; key Alt+T ; snap modem ; key Esc ; key Alt+L ; snap refused ; key Space')
    for k, ply in enumerate(plies):
        keys = ' ; '.join(['key Home'] * 7 + [f'key {key}' for key in ply['keys']])
        (host if ply['player'] == 1 else join).append(f'{keys} ; state p{k}')
    host.append('key Alt+Q ; state over ; key x ; key Alt+Q')
    join.append('state over ; key x ; key Alt+Q')
    h, j = run_pair(work, host, join, free_port())
    assert h.status == 0, h.stderr[-400:]
    assert j.status == 0, j.stderr[-400:]
    for k, ply in enumerate(plies):
        run = h if ply['player'] == 1 else j
        state = run.state(f'p{k}')
        # Written at the side's next input point of its own: after the other's reply.
        expected = plies[k + 1]['after'] if k + 1 < len(plies) else ply['after']
        assert board_of(state) == expected, f'ply {k}, {ply["turn"]}, on the {"host" if run is h else "joiner"}'
        assert state['names'] == ['Ann', 'Bob']
    assert h.row('modem', 1).startswith('  LINKED TO Bob AT 127.0.0.1')
    assert h.row('refused', 1).startswith('NOTICE:  Load, Edit and Dos Shell are NOT available')
    over_h, over_j = h.state('over'), j.state('over')
    assert over_h['flags']['HALTPROGRAM'] and over_j['flags']['HALTPROGRAM'], 'the give-up did not reach both'
    for key in ('board', 'kills', 'names', 'currentplayer'):
        assert over_h[key] == over_j[key], key


def test_a_wrong_join_code_is_refused_with_the_reason(work):
    port = free_port()
    h, j = run_pair(work, 'key Space', '', port,
                    join_options=['--join', f'[::1]:{port}' if socket.has_ipv6 else f'127.0.0.1:{port}',
                                  '--code', '000000'], timeout=8)
    assert j.status == 0
    assert j.text('exit')[0].rstrip() == 'NOTICE:  The game between two machines could not start...'
    assert j.text('exit')[1].rstrip() == 'CAUSES:  wrong join code'
    assert h.status == 124, 'the host should wait on for the right caller'


@pytest.mark.parametrize('options,names', [
    (['--host', '0'], '--host'),
    (['--host', '70000'], '--host'),
    (['--join', 'localhost'], '--join'),
    (['--join', 'localhost', '--code', '12345'], '--code'),
    (['--code', '123456'], '--code'),
    (['--host', '--join', 'x', '--code', '123456'], '--host'),
    (['--host', '--computer', '2'], '--computer'),
])
def test_network_options_that_cannot_be_are_refused(options, names):
    done = subprocess.run([paths.BINARY, '--headless', *options], capture_output=True, text=True, timeout=30)
    assert done.returncode == 2
    lines = done.stderr.strip().splitlines()
    assert len(lines) == 1 and names in lines[0], done.stderr
