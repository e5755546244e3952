"""The host's door against callers that do not hold the join code, on 127.0.0.x: whatever
they send before a proof ends neither the host's wait nor its game, tells them nothing of
the code, and is dropped at its first error or after 5 s; many idle callers and guessers at
once leave the invited player a way in within 2 s, hold the guessers' addresses back, and
keep the host's descriptors bounded."""
import struct
import threading
import time

from support import callers, game
from support.netgame import CODE, JOIN_START, check_in_step, engine_game, free_port, listening, scripts
from support.relay import TO_JOINER, TURN, Relay

CALLERS_AT_ONCE = 16  # the door's own bound


class Pair:
    """A host started on its own, then the invited joiner when the test says so; the joiner's
    script notes the moment it is through the wait (`joined_after`: seconds from its start).
    `held`: the joiner comes through a relay of ours that holds the host's first turn back
    until `go_on`, so that the game is on and waits (`in_game` is set then)."""

    def __init__(self, work, plies, held=False):
        self.work, self.plies = work, plies
        self.host_script, self.join_script = scripts(plies)
        self.join_script[0] = f'state joined ; {JOIN_START}'
        self.port = free_port()
        self.host = game.start(work, self.host_script, '--host', self.port, '--code', CODE, name='host',
                               record_audio=False, timeout=90)
        assert listening(self.port), 'the host never listened'
        self.in_game, self.released = threading.Event(), threading.Event()
        self.relay = Relay(self.port, fault=self._hold) if held else None

    def _hold(self, direction, frame, count):
        if direction == TO_JOINER and frame[2] == TURN and count == 1:
            self.in_game.set()
            self.released.wait(20)
        return None

    def go_on(self):
        self.released.set()

    def join(self):
        self.join_began = time.time()
        port = self.relay.port if self.relay else self.port
        self.joiner = game.start(self.work, self.join_script, '--join', f'127.0.0.1:{port}', '--code', CODE,
                                 name='join', record_audio=False, timeout=90)

    def joined(self, within=10.0):
        """Whether the joiner got through the wait in time."""
        end = time.monotonic() + within
        while time.monotonic() < end:
            if self.joiner.snaps.joinpath('joined.json').exists():
                return True
            time.sleep(0.02)
        return False

    def finish(self):
        h, j = self.host.finish(), self.joiner.finish()
        if self.relay:
            self.relay.close()
        self.joined_after = j.snaps.joinpath('joined.json').stat().st_mtime - self.join_began
        return h, j


def run_streams(port, within=8.0):
    threads = [callers.Caller(port, name, data, source, within) for name, data, source, _ in callers.streams(CODE)]
    for t in threads:
        t.start()
    return threads


def code_in(data):
    return CODE.encode() in data or struct.pack('>I', int(CODE)) in data


def test_hostile_callers_end_neither_the_wait_nor_the_game_and_learn_nothing(work):
    plies = engine_game(21, 30)
    pair = Pair(work, plies, held=True)
    waiting = run_streams(pair.port)
    time.sleep(6.5)  # the silent ones too have been dropped
    pair.join()
    assert pair.joined(), 'the joiner never got through the wait'
    # Again while the game is on: the host's first turn played, the joiner waiting for it.
    assert pair.in_game.wait(10), "the host's first turn never came"
    playing = run_streams(pair.port)
    time.sleep(1.0)
    pair.go_on()
    h, j = pair.finish()
    for t in waiting + playing:
        t.join(10)
    assert h.status == 0 and j.status == 0, (h.stderr[-400:], j.stderr[-400:])
    check_in_step(plies, h, j)
    assert pair.joined_after < 2.0, f'the joiner got in {pair.joined_after:.2f} s after calling'

    expected_idle = {name for name, _, _, idle in callers.STREAMS if idle}
    for t in waiting + playing:
        assert t.error is None, (t.name, t.error)
        assert not code_in(t.answer), f'{t.name}: the code in the answer'
        frames = callers.answer_frames(t.answer)
        kinds = [kind for kind, _ in frames]
        assert set(kinds) <= {callers.REPLY, callers.REFUSED}, (t.name, kinds)
        if t.name.startswith('protocol '):
            assert frames == [(callers.REFUSED, bytes([2, 0, 2]))], (t.name, frames)
        elif t.name == 'hello and silence':
            assert kinds == [callers.REPLY], (t.name, frames)
        else:
            assert frames == [], (t.name, frames)
        if t.data is not None:
            assert t.closed_after is not None, f'{t.name}: never dropped'
            if t.name in expected_idle:
                if t in waiting:  # those of the game may have seen the host end first
                    assert 4.5 < t.closed_after < 6.5, f'{t.name}: dropped after {t.closed_after:.1f} s'
            else:
                assert t.closed_after < 1.0, f'{t.name}: dropped after {t.closed_after:.1f} s'


def test_idle_callers_and_guessers_leave_the_invited_player_a_way_in(work):
    plies = engine_game(22, 6)
    pair = Pair(work, plies)
    pid = pair.host.process.pid
    before = callers.descriptors(pid)
    idle = callers.open_idle(pair.port, 200)
    stop = threading.Event()
    guessers = [callers.Guesser(pair.port, source, stop) for source in range(2, 52)]
    for g in guessers:
        g.start()
    most = before
    for _ in range(30):  # the storm at its height
        most = max(most, callers.descriptors(pid))
        time.sleep(0.05)
    pair.join()
    joined = pair.joined()
    for _ in range(20):
        most = max(most, callers.descriptors(pid))
        time.sleep(0.05)
    stop.set()
    h, j = pair.finish()
    for s in idle:
        s.close()
    for g in guessers:
        g.join(5)
    assert joined, 'the invited player never got in'
    assert h.status == 0 and j.status == 0, (h.stderr[-400:], j.stderr[-400:])
    check_in_step(plies, h, j)
    assert pair.joined_after < 2.0, f'the joiner got in {pair.joined_after:.2f} s after calling'
    # Callers waiting at the door, the listener and the game's link: no more.
    assert most <= before + CALLERS_AT_ONCE + 2, f'{most} descriptors, {before} before the storm'
    refused = sum(g.refused for g in guessers)
    assert all(g.answered >= 1 for g in guessers), 'a guesser never had its hello answered'
    assert refused >= len(guessers), f'{refused} refusals of a wrong code'
    assert sum(g.turned_away for g in guessers) > 0, 'no guesser was held back after its guess'
    assert refused < 4 * len(guessers), f'{refused} guesses in about 3 s: the addresses were not held back'
