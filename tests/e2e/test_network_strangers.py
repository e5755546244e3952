"""A stranger cannot take a game over while its link is cut: two programs play through a
relay of ours that cuts the link after a turn, and while the host waits for its joiner,
callers of ours go to the host itself (not through the relay) from addresses of their
own. One with a wrong code is refused; those that hold the code (with no proof of the
game in their greeting, with a proof made up, or on a connection opened while the game
was on and silent until the cut) get the host's greeting, then a goodbye and the close,
and nothing of the game. The host's game goes on: the real joiner comes back and both
sides reach the same end."""
import threading
import time

import pytest

from support import link, sodium
from support.netgame import CODE, check_in_step, engine_game, free_port, run_pair, scripts
from support.relay import Relay

PLIES = 16
CUT_AFTER = 5
WRONG_CODE = '271828'
EARLY_SOURCE = 5    # the address of the call opened before the cut (127.0.0.5)
SETTLE = 0.2        # after the cut, before the first strangers speak: the host has seen it go
LATE_WAVE = 0.8     # the second wave, this long before the relay lets the joiner in again
READING = 4.0       # how long a stranger reads what the host says before it gives up on the close
NO_PROOF, MADE_UP = 'no proof', 'made up'
ENDED = 'the game between the two machines ended'
MOVED = 'the other machine is back from another address'
GAME_FRAMES = {link.START, link.TURN, link.NAME, link.READY, link.RESUME}


class Stranger(threading.Thread):
    """A caller of ours at the host's port from 127.0.0.`source`, on `sock` when it was
    opened before (else a call of its own when it runs). With a code the host does not
    hold it keeps the refusal's reason; with the right one it greets as the host's own
    version and rules, with the proof `greet` says, and keeps every frame the host sends
    until the close. `done_at`: the moment (monotonic) it was through."""

    def __init__(self, name, port, source, code=CODE, greet=NO_PROOF, sock=None):
        super().__init__(daemon=True)
        self.name, self.port, self.source, self.code, self.greet, self.sock = name, port, source, code, greet, sock
        self.refusal = self.error = self.done_at = None
        self.frames, self.closed = [], False

    def run(self):
        try:
            sock = self.sock or link.dial(self.port, source=f'127.0.0.{self.source}')
            try:
                conn = link.join(sock, self.code)
            except link.Refused as refusal:
                self.refusal = refusal.reason
                self.closed = closes(link.WireReader(sock))
                return
            theirs = conn.receive_frame(3)
            self.frames.append(theirs)
            proof = None if self.greet == NO_PROOF else conn.proof(sodium.random_bytes(32))  # a game of nobody's
            conn.send(link.greeting(theirs.version, theirs.rules, proof))
            end = time.monotonic() + READING
            while True:
                try:
                    self.frames.append(conn.receive_frame(max(0.0, end - time.monotonic())))
                except link.Closed:
                    self.closed = True
                    return
        except (link.LinkError, link.Closed, TimeoutError, OSError, ValueError) as e:
            self.error = e
        finally:
            self.done_at = time.monotonic()


def closes(reader):
    """Whether the other side closes with nothing more said, within 3 s."""
    try:
        reader.next(3)
    except link.Closed:
        return True
    except (TimeoutError, link.LinkError):
        pass
    return False


def what_went_wrong(s, back_at):
    """What a stranger got that it should not have (nothing when all is well)."""
    if s.error is not None:
        return [f'{s.name}: {s.error!r}']
    if s.done_at is None:
        return [f'{s.name}: still calling']
    kinds = [f.name for f in s.frames]
    faults = []
    if s.done_at >= back_at:
        faults.append(f'{s.name}: still at the door when the joiner could come back')
    if s.code == WRONG_CODE:
        if s.refusal != link.WRONG_CODE or kinds:
            faults.append(f'{s.name}: refusal {s.refusal}, frames {kinds}')
    else:
        if s.refusal is not None or {f.type for f in s.frames} & GAME_FRAMES or kinds != ['greeting', 'goodbye']:
            faults.append(f'{s.name}: refusal {s.refusal}, frames {kinds}')
        elif (s.frames[1].reason, s.frames[1].text) != (link.FAULT, 'the game here has its two players'):
            faults.append(f'{s.name}: goodbye {s.frames[1].reason} {s.frames[1].text!r}')
    if not s.closed:
        faults.append(f'{s.name}: the host never closed the connection')
    return faults


def wave(port, sources, early_sock=None):
    """The strangers of one wave, each from its own address (a refused guess holds its
    address back; one handshake at a time from each)."""
    wrong, no_proof, made_up = sources
    out = [Stranger('wrong code', port, wrong, code=WRONG_CODE),
           Stranger('no proof', port, no_proof),
           Stranger('made-up proof', port, made_up, greet=MADE_UP)]
    if early_sock is not None:
        out.append(Stranger('opened before the cut', port, EARLY_SOURCE, sock=early_sock))
    return out


@pytest.mark.parametrize('cut_for', [1.5, 5.0], ids=['cut 1.5 s', 'cut 5 s'])
def test_strangers_at_the_host_while_the_link_is_cut_get_nothing_of_the_game(work, cut_for):
    plies = engine_game(31, PLIES)
    port = free_port()
    early = {}

    def open_early(direction, data, count):
        # Right before the turn the relay cuts behind: the game is on, the call is taken.
        if count == CUT_AFTER and 'sock' not in early:
            early['sock'] = link.dial(port, source=f'127.0.0.{EARLY_SOURCE}')
            time.sleep(0.1)
        return None

    relay = Relay(port, cut_after=CUT_AFTER, cut_for=cut_for, fault=open_early)
    runs = {}
    pair = threading.Thread(target=lambda: runs.update(zip(('host', 'join'), run_pair(
        work, *scripts(plies), port, join_port=relay.port, timeout=60))), daemon=True)
    strangers = []
    try:
        pair.start()
        end = time.monotonic() + 30
        while relay.cut_at is None and time.monotonic() < end and pair.is_alive():
            time.sleep(0.005)
        assert relay.cut_at, 'the relay never cut the link'
        assert 'sock' in early, 'no call was opened before the cut'
        time.sleep(max(0.0, relay.cut_at + SETTLE - time.monotonic()))
        first = wave(port, [2, 3, 4], early['sock'])
        for s in first:
            s.start()
        time.sleep(max(0.0, relay.cut_at + cut_for - LATE_WAVE - time.monotonic()))
        second = wave(port, [6, 7, 8])
        for s in second:
            s.start()
        strangers = first + second
        for s in strangers:
            s.join(10)
        pair.join(90)
    finally:
        relay.close()
        if 'sock' in early:
            early['sock'].close()
    assert not pair.is_alive() and len(runs) == 2, 'the two runs did not end'
    assert relay.back_at, 'the relay never let the joiner back'
    h, j = runs['host'], runs['join']
    faults = [fault for s in strangers for fault in what_went_wrong(s, relay.back_at)]
    assert not faults, '\n'.join(faults)

    for run in (h, j):
        assert ENDED not in run.stderr, run.stderr[-400:]
    assert h.status == 0 and j.status == 0, (h.stderr[-400:], j.stderr[-400:])
    assert relay.turn_after_back, 'no turn passed after the cut'
    check_in_step(plies, h, j)
    for run in (h, j):
        assert run.stderr.count('the link to the other machine is back') == 1, run.stderr[-400:]
    assert MOVED not in h.stderr, h.stderr[-400:]
