"""A game between two machines over 127.0.0.1: two headless runs, each with its own script,
one hosting (--host PORT --code) and one joining. Each types its own name; the game is a
random game of the engine's turns, each side typing its own; after every turn both boards
are the engine's, and both end at the same game-over state when the host gives up. The
Modem entry shows the link, and Load is refused with a notice. A wrong
join code is refused with the reason; a host on one address is reached there only; a
joiner says why no host answered; the options refuse what cannot be."""
import socket
import subprocess

import pytest

from support import game, paths
from support.netgame import CODE, check_in_step, engine_game, free_port, listening, run_pair, scripts

PLIES = 30


def test_a_game_between_two_machines_stays_in_step(work):
    plies = engine_game(5, PLIES)
    # Before the first turn: the Modem entry shows the link; Load is refused.
    host, join = scripts(plies, host_first=[
        'key F1 ; key Alt+T ; snap modem ; key Esc ; key Alt+L ; snap refused ; key Space'])
    h, j = run_pair(work, host, join, free_port())
    assert h.status == 0, h.stderr[-400:]
    assert j.status == 0, j.stderr[-400:]
    check_in_step(plies, h, j)
    assert h.state('over')['flags']['HALTPROGRAM'] and j.state('over')['flags']['HALTPROGRAM'], \
        'the give-up did not reach both'
    assert h.row('modem', 1).startswith('  LINKED TO Bob AT 127.0.0.1')
    assert h.row('refused', 1).startswith('NOTICE:  Load, Edit and Dos Shell are NOT available')


def test_a_wrong_join_code_is_refused_with_the_reason(work):
    port = free_port()
    h, j = run_pair(work, 'key Space', '', port,
                    join_options=['--join', f'[::1]:{port}' if socket.has_ipv6 else f'127.0.0.1:{port}',
                                  '--code', '000000'], timeout=8)
    assert j.status == 0
    assert j.text('exit')[0].rstrip() == 'NOTICE:  The game between two machines could not start...'
    assert j.text('exit')[1].rstrip() == 'CAUSES:  wrong join code'
    assert h.status == 124, 'the host should wait on for the right caller'


def test_a_host_on_one_address_is_reached_there_and_nowhere_else(work):
    port = free_port()
    host_script, join_script = scripts(engine_game(6, 4))
    host = game.start(work, host_script, '--host', f'127.0.0.1:{port}', '--code', CODE, name='host',
                      record_audio=False, timeout=60)
    assert listening(port), 'the host never listened'
    if socket.has_ipv6:
        with pytest.raises(ConnectionRefusedError):
            socket.create_connection(('::1', port), timeout=1)
    with pytest.raises(ConnectionRefusedError):
        socket.create_connection(('127.0.0.2', port), timeout=1)
    joiner = game.start(work, join_script, '--join', f'127.0.0.1:{port}', '--code', CODE, name='join',
                        record_audio=False, timeout=60)
    h, j = host.finish(), joiner.finish()
    assert h.status == 0 and j.status == 0, (h.stderr[-300:], j.stderr[-300:])
    assert h.state('over')['names'] == j.state('over')['names'] == ['Ann', 'Bob']


def test_a_joiner_says_why_no_host_answered(work):
    """Nobody listening there, and a listener that takes the call but says nothing: both
    joiners call for their 30 s side by side."""
    port = free_port()
    with socket.socket() as silent:
        silent.bind(('127.0.0.1', 0))
        silent.listen(8)  # the system takes the calls; nobody answers them
        started = [game.start(work, '', '--join', address, '--code', CODE, name=name, record_audio=False, timeout=45)
                   for name, address in (('silent', f'127.0.0.1:{silent.getsockname()[1]}'),
                                         ('nobody', f'127.0.0.1:{port}'))]
        silent_run, nobody = (s.finish() for s in started)
    assert silent_run.text('exit')[1].rstrip() == \
        'CAUSES:  no answer for 30 s (the host took the call but did not answer)'
    assert nobody.text('exit')[1].startswith('CAUSES:  no answer for 30 s (cannot connect: Connection refused')


@pytest.mark.parametrize('options,names', [
    (['--host', '0'], '--host'),
    (['--host', '70000'], '--host'),
    (['--host', 'localhost:27720'], '--host'),
    (['--host', '127.0.0.1:0'], '--host'),
    (['--host', '[::1'], '--host'),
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
