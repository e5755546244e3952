"""A game between two machines through a relay of ours, a man in the middle that holds the
join code: frames cut into single bytes and delayed arrive whole; a link cut after a turn
is taken up again and the game goes on in step; bytes below the seal (a frame that does
not open, a length out of range) only drop the connection, and the game goes on; every
sealed frame that is corrupted or illegal ends the game between the machines on the side
that gets it, with its notice and reason, and changes nothing there."""
import struct

import pytest

from support.files import initial_position
from support.netgame import JOIN_START, board_of, check_in_step, engine_game, free_port, run_pair, scripts
from support.relay import TO_JOINER, TURN, Raw, Relay, frame, turn_frame

PLIES = 16
INITIAL = [list(initial_position()[3 * s:3 * s + 3]) for s in range(64)]


def played_through(work, seed, edit=None, **options):
    """A game of PLIES turns through a relay with `options` (`edit(host, join)` may change the
    scripts first), both sides ending well and in step: (host, joiner, relay)."""
    plies = engine_game(seed, PLIES)
    host, join = scripts(plies)
    if edit:
        edit(host, join)
    port = free_port()
    relay = Relay(port, **options)
    try:
        h, j = run_pair(work, host, join, port, join_port=relay.port)
    finally:
        relay.close()
    assert h.status == 0 and j.status == 0, (h.stderr[-300:], j.stderr[-300:])
    check_in_step(plies, h, j)
    return h, j, relay


def test_frames_in_single_delayed_bytes_keep_the_game_in_step(work):
    played_through(work, 11, split=True, delay=0.0005)


def test_a_cut_link_is_taken_up_again_and_the_game_goes_on(work):
    def edit(host, join):
        # The fifth turn (the host's) gets through, then the link is cut: the joiner's board
        # says so in the message strip before the joiner's next turn.
        join[2] = f'snap before ; {join[2]}'
        join[3] = f'wait 200 ; snap cut ; {join[3]}'
    h, j, relay = played_through(work, 12, edit, cut_after=5, cut_for=1.5)
    assert relay.cut_at and relay.back_at, 'the relay never cut the link'
    for run in (h, j):
        assert 'the link to the other machine broke: waiting for it to come back' in run.stderr
        assert 'the link to the other machine is back' in run.stderr
    # The strip across the bottom: the credits before the cut, the notice of the lost link
    # at the cut (the board above it the same but for the turns between).
    before, cut = j.picture('before'), j.picture('cut')
    assert before.rows[-9:] != cut.rows[-9:], 'the strip did not change at the cut'


@pytest.mark.parametrize('name,bytes_', [
    ('a frame that does not open', Raw(struct.pack('>H', 40) + bytes(40))),
    ('a length past a sealed frame', Raw(struct.pack('>H', 600) + bytes(600))),
])
def test_bytes_below_the_seal_drop_the_connection_and_the_game_goes_on(work, name, bytes_):
    h, j, _ = played_through(work, 14, fault=after_first_turn(lambda d: bytes_))
    assert 'the link to the other machine broke: waiting for it to come back' in j.stderr, name
    assert 'the link to the other machine is back' in j.stderr, name
    assert 'the game between the two machines ended' not in j.stderr + h.stderr, name


def test_a_joiner_back_from_another_address_is_said_on_the_host(work):
    def edit(host, join):
        host[5] = f'key F1 ; key Alt+T ; snap modem ; key Esc ; {host[5]}'  # well after the link is back
    h, _, _ = played_through(work, 15, edit, cut_after=5, cut_for=1.0, back_from='127.0.0.2')
    assert 'the other machine is back from another address: 127.0.0.2 (it was 127.0.0.1)' in h.stderr
    assert h.row('modem', 1).startswith('  LINKED TO Bob AT 127.0.0.2')


def first_turn(plies):
    return next(p for p in plies if p['player'] == 1)


def corrupt_hash(direction, data, count):
    if direction == TO_JOINER and data[2] == TURN and count == 1:
        return [data[:-2] + bytes([data[-2] ^ 0x40]) + data[-1:]]  # the hash's last byte
    return None


def instead_of_first_turn(other):
    def fault(direction, data, count):
        if direction == TO_JOINER and data[2] == TURN and count == 1:
            return [other]
        return None
    return fault


def after_first_turn(extra):
    """A fault that follows the host's first turn on the way to the joiner."""
    def fault(direction, data, count):
        if direction == TO_JOINER and data[2] == TURN and count == 1:
            return [data, extra(data)]
        return None
    return fault


def next_sequence(data):
    return struct.unpack('>I', data[3:7])[0] + 1


FAULTS = [
    # (name, fault, the joiner's reason, what the host is told, the first turn reaches the
    # joiner's board)
    ('hash', corrupt_hash, 'the other side sent a turn whose state does not follow from it',
     'it refused a turn whose state does not follow from it', False),
    # The rook in the corner sent across the board.
    ('illegal', instead_of_first_turn(turn_frame(1, 3, 0, 5 * 8 + 5, 3, 0, 0)),
     'the other side sent a turn that the rules do not allow', 'it refused a turn that the rules do not allow',
     False),
    ('order', after_first_turn(lambda d: turn_frame(next_sequence(d), 0, 0, 0, 0, 0, 0)),
     'a turn before the last one was played', 'a turn before the last one was played', True),
    ('sequence', after_first_turn(lambda d: turn_frame(next_sequence(d) + 4, 0, 0, 0, 0, 0, 0)),
     'a turn out of sequence', 'a turn out of sequence', True),
    ('type', after_first_turn(lambda d: frame(42, b'x')), 'unknown frame type 42', 'unknown frame type 42', True),
    ('name', after_first_turn(lambda d: frame(2, bytes([1, 3]) + b'A\x1bB')),
     'name with a character that is not printable', 'name with a character that is not printable', True),
]


def cause(run, snap):
    """The CAUSES text of a notice, over its two rows."""
    text = run.row(snap, 2)[len('CAUSES:  '):]
    more = run.row(snap, 3)
    return f'{text} {more.strip()}' if more.startswith(' ' * 9) and more.strip() else text


@pytest.mark.parametrize('name,fault,reason,told,applied', FAULTS, ids=[f[0] for f in FAULTS])
def test_a_bad_frame_ends_the_game_with_its_notice_and_changes_nothing(work, name, fault, reason, told, applied):
    plies = engine_game(13, 2)
    turn = first_turn(plies)
    keys = ' ; '.join(['key Home'] * 7 + [f'key {key}' for key in turn['keys']])
    host = ['key Space ; key Enter ; type Ann ; key Enter ; key Down ; key Down ; key Enter', keys,
            'snap host-notice ; key Space']
    join = [JOIN_START, 'snap notice ; key Space ; state after ; key Alt+Q ; key x ; key Alt+Q']
    port = free_port()
    relay = Relay(port, fault=fault)
    try:
        h, j = run_pair(work, host, join, port, join_port=relay.port, timeout=30)
    finally:
        relay.close()
    assert j.status == 0, j.stderr[-300:]
    assert f'the game between the two machines ended: {reason}' in j.stderr
    assert j.row('notice', 1) == 'NOTICE:  The game between two machines has ended...'
    assert cause(j, 'notice') == reason
    expected = turn['after'] if applied else INITIAL
    assert board_of(j.state('after')) == expected
    # The host is told why.
    assert cause(h, 'host-notice') == f'the other side ended the game: {told}'


def test_the_notice_of_an_ended_game_offers_to_save_it_here(work):
    plies = engine_game(13, 2)
    keys = ' ; '.join(['key Home'] * 7 + [f'key {key}' for key in first_turn(plies)['keys']])
    host = ['key Space ; key Enter ; type Ann ; key Enter ; key Down ; key Down ; key Enter', keys,
            'key Space']
    join = [JOIN_START, 'key s ; type kept ; key Enter ; state after ; key Alt+Q ; key x ; key Alt+Q']
    port = free_port()
    relay = Relay(port, fault=after_first_turn(lambda d: frame(42, b'x')))
    try:
        h, j = run_pair(work, host, join, port, join_port=relay.port, timeout=30)
    finally:
        relay.close()
    assert j.status == 0, j.stderr[-300:]
    saved = j.file('KEPT.LMJ')
    after = j.state('after')
    assert [list(saved[3 * s:3 * s + 3]) for s in range(64)] == board_of(after) == first_turn(plies)['after']
    assert saved[192] == after['currentplayer'] == 2
