"""Our relay (support/relay.py) between a joiner and a host of ours (support/link.py), as the
checks of the program use it: it answers the joiner as a host and calls the host as a
joiner, so frames pass both ways sealed for each side, its faults come out as they were
given (sealed, or raw below the seal), a wrong code is refused before the host is called, a
cut game is taken up again with each side's proof for its own session, and a silent relay
passes and answers nothing. It does not run the program."""
import queue
import socket
import struct
import threading
import time

import pytest

from support import callers, link
from support.relay import TO_HOST, TO_JOINER, TURN, Raw, Relay, turn_frame, with_length

CODE = '314159'
VERSION, RULES = 'Lumenjoust 1.0', 0x0123456789ABCDEF


class Host:
    """A host of ours on 127.0.0.1: answers every call with `code`; `calls` has each call's
    Connection, or the exception its handshake ended with, in order."""

    def __init__(self, code=CODE):
        self.code = code
        self.server = socket.create_server(('127.0.0.1', 0))
        self.server.settimeout(0.1)
        self.port = self.server.getsockname()[1]
        self.calls = queue.Queue()
        self.accepted = 0  # connections taken, handshake or not
        self.stopped = False
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        while not self.stopped:
            try:
                sock, _ = self.server.accept()
            except socket.timeout:
                continue
            self.accepted += 1
            try:
                self.calls.put(link.answer(sock, self.code))
            except (link.LinkError, link.Closed, OSError) as e:
                sock.close()
                self.calls.put(e)

    def next_call(self, timeout=5):
        call = self.calls.get(timeout=timeout)
        assert isinstance(call, link.Connection), f'the call through the relay failed: {call!r}'
        return call

    def close(self):
        self.stopped = True
        self.thread.join(2)
        self.server.close()


@pytest.fixture
def host():
    h = Host()
    yield h
    h.close()


@pytest.fixture
def relays():
    """Relays made by the test, closed after it."""
    made = []
    yield lambda *args, **options: made.append(Relay(*args, **options)) or made[-1]
    for relay in made:
        relay.close()


def call(port, within=3.0):
    """A socket to `port`, calling again while it is refused (a relay in a cut)."""
    end = time.monotonic() + within
    while True:
        try:
            return link.dial(port)
        except ConnectionRefusedError:
            if time.monotonic() > end:
                raise
            time.sleep(0.05)


def turned_away(port, within=1.0):
    """Whether a caller in a cut gets nowhere: hung up on before any answer while the
    listener closes (reset, even in the listen queue), then refused."""
    end = time.monotonic() + within
    while time.monotonic() < end:
        try:
            s = link.dial(port)
        except ConnectionRefusedError:
            return True
        except ConnectionResetError:
            continue
        with s:
            s.settimeout(1.0)
            try:
                s.sendall(callers.hello())
                if s.recv(100):
                    return False  # answered during a cut
            except ConnectionResetError:
                pass
    return False


def connected(relay, host, joiner_game=None, host_game=None):
    """A joiner through `relay` to `host`, both greeted (with their proofs when the game is
    taken up again): (joiner, the host's connection, the greeting each side got)."""
    joiner = link.join(call(relay.port), CODE)
    on_host = host.next_call()
    joiner.greet(VERSION, RULES, joiner_game)
    on_host.greet(VERSION, RULES, host_game)
    return joiner, on_host, on_host.receive_frame(), joiner.receive_frame()


def a_turn(sequence):
    return link.turn(sequence, 3, 8, 9, 2, 1, 0x1122334455667700 + sequence, 9)


def test_frames_pass_both_ways_and_a_cut_game_is_taken_up_again_with_each_sides_proof(host, relays):
    relay = relays(host.port, split=True, cut_after=2, cut_for=1.0)
    joiner, on_host, greeted_host, greeted_joiner = connected(relay, host)
    for greeting in (greeted_host, greeted_joiner):
        assert (greeting.name, greeting.version, greeting.rules, greeting.proof) == ('greeting', VERSION, RULES, None)
    # Two sessions, the joiner's with the relay and the relay's with the host.
    joiner_game, host_game = joiner.session, on_host.session
    assert joiner_game != host_game
    on_host.send(link.name(1, 'Ann'))
    joiner.send(link.ready(2, 'Bob'))
    assert (joiner.receive_frame().text, on_host.receive_frame().text) == ('Ann', 'Bob')
    on_host.send(a_turn(1))
    assert joiner.receive() == a_turn(1)
    joiner.send(a_turn(2))
    assert on_host.receive() == a_turn(2)

    # The second turn passed: both connections close and callers are refused a while.
    for side in (joiner, on_host):
        with pytest.raises(link.Closed):
            side.receive(3)
    assert turned_away(relay.port)

    joiner, on_host, greeted_host, greeted_joiner = connected(relay, host, joiner_game, host_game)
    assert greeted_host.proof == on_host.peer_proof(host_game)
    assert greeted_joiner.proof == joiner.peer_proof(joiner_game)
    joiner.send(link.resume(1))
    on_host.send(link.resume(2))
    assert (on_host.receive_frame().last, joiner.receive_frame().last) == (1, 2)
    on_host.send(a_turn(3))
    assert joiner.receive() == a_turn(3)
    assert [d for d, _ in relay.turn_times] == [TO_JOINER, TO_HOST, TO_JOINER]
    assert relay.cut_at < relay.back_at <= relay.turn_after_back


def test_a_proof_that_does_not_hold_goes_on_as_it_came(host, relays):
    relay = relays(host.port)
    connected(relay, host)  # the game's first connection: the relay's two sessions
    stranger = link.join(call(relay.port), CODE)
    on_host = host.next_call()
    made_up = stranger.proof(bytes(32))
    stranger.greet(VERSION, RULES, bytes(32))
    got = on_host.receive_frame().proof
    assert got == made_up and got != on_host.peer_proof(on_host.session)


def first_turn_to_joiner(pieces):
    def fault(direction, data, count):
        if direction == TO_JOINER and data[2] == TURN and count == 1:
            return pieces(data)
        return None
    return fault


INNER_FAULTS = [
    ('changed', lambda d: [d[:-2] + bytes([d[-2] ^ 0x40]) + d[-1:]]),
    ('added', lambda d: [d, with_length(b'\x2ax')]),
    ('replaced', lambda d: [turn_frame(1, 3, 0, 45, 3, 0, 0)]),
    ('dropped', lambda d: []),
]


@pytest.mark.parametrize('pieces', [f[1] for f in INNER_FAULTS], ids=[f[0] for f in INNER_FAULTS])
def test_a_faults_inner_frames_are_sealed_for_the_joiner_and_the_link_goes_on(host, relays, pieces):
    relay = relays(host.port, fault=first_turn_to_joiner(pieces))
    joiner, on_host, _, _ = connected(relay, host)
    on_host.send(a_turn(1))
    on_host.send(a_turn(2))
    for expected in pieces(with_length(a_turn(1))):
        assert joiner.receive() == expected[2:]
    assert joiner.receive() == a_turn(2)


RAW_FAULTS = [
    ('ciphertext', lambda d: [Raw(struct.pack('>H', 40) + bytes(40))], 'does not open'),
    ('length', lambda d: [Raw(struct.pack('>H', 600) + bytes(600))], 'out of range'),
    # An inner frame over 512 bytes can only be sealed to a length over 528.
    ('inner too long', lambda d: [with_length(bytes([TURN]) + bytes(599))], 'out of range'),
]


@pytest.mark.parametrize('pieces,error', [f[1:] for f in RAW_FAULTS], ids=[f[0] for f in RAW_FAULTS])
def test_a_fault_below_the_seal_reaches_the_joiner_as_bytes_that_drop_the_link(host, relays, pieces, error):
    relay = relays(host.port, fault=first_turn_to_joiner(pieces))
    joiner, on_host, _, _ = connected(relay, host)
    on_host.send(a_turn(1))
    with pytest.raises(link.LinkError, match=error):
        joiner.receive()


@pytest.mark.parametrize('joiner_code,host_code,host_called', [
    ('000000', CODE, False),  # the relay holds the code: the joiner has not
    (CODE, '271828', True),   # the host does not take the relay's code: the joiner is told so
], ids=['joiner', 'host'])
def test_a_wrong_code_on_either_side_of_the_relay_is_refused_to_the_joiner(relays, joiner_code, host_code,
                                                                           host_called):
    host = Host(host_code)
    try:
        relay = relays(host.port)
        with pytest.raises(link.Refused) as refusal:
            link.join(call(relay.port), joiner_code)
        assert refusal.value.reason == link.WRONG_CODE
        if host_called:
            assert isinstance(host.calls.get(timeout=5), link.LinkError)
        else:
            time.sleep(0.2)
            assert host.accepted == 0
    finally:
        host.close()


def test_a_silent_relay_passes_nothing_more_and_answers_no_caller(host, relays):
    relay = relays(host.port, silent_after=1)
    joiner, on_host, _, _ = connected(relay, host)
    on_host.send(a_turn(1))
    assert joiner.receive() == a_turn(1)
    on_host.send(a_turn(2))
    joiner.send(link.ping(b'12345678'))
    for side in (joiner, on_host):
        with pytest.raises(TimeoutError):
            side.receive(0.5)
    assert relay.silent_at
    caller = link.JoinerHandshake(call(relay.port), CODE, timeout=0.5)
    caller.send_hello()
    with pytest.raises(TimeoutError):
        caller.take_reply()
