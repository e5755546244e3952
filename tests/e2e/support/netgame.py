"""Games between two machines as the checks play them: two headless runs at once, one
hosting and one joining (directly or through a relay), each with its own script, and a
random game of the engine's turns split between the two scripts."""
import json
import random
import socket
import subprocess
import threading
import time

from . import game, paths

CODE = '314159'
# From the intro to the board, each side typing its own name.
HOST_START = 'key Space ; key Enter ; type Ann ; key Enter ; key Down ; key Down ; key Enter'
JOIN_START = 'key Space ; key Down ; key Enter ; type Bob ; key Enter ; key Down ; key Enter'


def free_port():
    """A port nobody listens on, below the system's range for outgoing connections: the
    storms of callers take thousands of those, and one freed here could be taken by a call
    before the program listens on it."""
    low = int(open('/proc/sys/net/ipv4/ip_local_port_range').read().split()[0])
    while True:
        port = random.randrange(max(1024, low - 12000), low)
        with socket.socket() as s:
            try:
                s.bind(('', port))
            except OSError:
                continue
            return port


def listening(port, within=10.0):
    """Whether a host listens on 127.0.0.1:`port` within `within` s (each look a caller that
    connects and goes)."""
    end = time.monotonic() + within
    while time.monotonic() < end:
        try:
            socket.create_connection(('127.0.0.1', port), timeout=1).close()
            return True
        except OSError:
            time.sleep(0.05)
    return False


def engine_game(seed, plies):
    """The plies of a random game that no turn ends: player, turn, keys from (0, 0), board after."""
    helper = paths.BUILD / 'tests' / 'engine_turns'
    done = subprocess.run([helper, 'game', str(seed), str(plies)], capture_output=True, text=True, timeout=60,
                          check=True)
    return [json.loads(line) for line in done.stdout.splitlines()]


def board_of(state):
    return [[c['player'], c['piece'], c['rotation']] for column in state['board'] for c in column]


def scripts(plies, host_first=(), host_end='key Alt+Q ; state over ; key x ; key Alt+Q',
            join_end='state over ; key x ; key Alt+Q'):
    """The two scripts of a game of `plies`: each side's own turns, a state p<k> after each."""
    host, join = [HOST_START, *host_first], [JOIN_START]
    for k, ply in enumerate(plies):
        keys = ' ; '.join(['key Home'] * 7 + [f'key {key}' for key in ply['keys']])
        (host if ply['player'] == 1 else join).append(f'{keys} ; state p{k}')
    return host + [host_end], join + [join_end]


def run_pair(work, host_script, join_script, port, join_port=None, join_options=None, timeout=60,
             host_options=None):
    """Both runs at once (the joiner calls `join_port`, the host's own unless a relay is
    between); returns (host, joiner) Runs."""
    runs = {}

    def one(name, script, options):
        runs[name] = game.run(work, script, *options, name=name, record_audio=False, timeout=timeout)

    host = threading.Thread(target=one, args=('host', host_script, host_options or ['--host', port, '--code', CODE]))
    host.start()
    options = join_options or ['--join', f'127.0.0.1:{join_port or port}', '--code', CODE]
    join = threading.Thread(target=one, args=('join', join_script, options))
    join.start()
    host.join()
    join.join()
    return runs['host'], runs['join']


def check_in_step(plies, h, j):
    """Both sides' boards the engine's after every turn (a state is written at the side's
    next input point of its own: after the other's reply), and the same end."""
    for k, ply in enumerate(plies):
        run = h if ply['player'] == 1 else j
        expected = plies[k + 1]['after'] if k + 1 < len(plies) else ply['after']
        assert board_of(run.state(f'p{k}')) == expected, \
            f'ply {k}, {ply["turn"]}, on the {"host" if run is h else "joiner"}'
    over_h, over_j = h.state('over'), j.state('over')
    for key in ('board', 'kills', 'names', 'currentplayer'):
        assert over_h[key] == over_j[key], key
    assert over_h['names'] == ['Ann', 'Bob']
