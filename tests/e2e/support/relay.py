"""A relay of ours between the joining and the hosting program on 127.0.0.1, for the checks
of a game between two machines. The link is sealed end to end, so the relay is a man in the
middle that knows the join code: it answers the joiner as a host and calls the host as a
joiner, opens every frame from one side and seals it again for the other. It can cut the
sealed bytes into single bytes, delay them, cut the link after a chosen turn (refusing
callers for a while, then both sides take the game up again through it with their proofs),
and change or add frames: inner frames sealed as any other, or raw bytes below the seal."""
import hmac
import socket
import threading
import time

from . import link
from .netgame import CODE

TURN = link.TURN
TO_JOINER, TO_HOST = 'to joiner', 'to host'
READ_WAIT = 0.25  # how often a pump looks up from its socket to see whether its pair is gone


class Raw(bytes):
    """What a fault sends on the wire as it is, not sealed: a corrupt ciphertext, a length
    out of range."""


class Pair:
    """One call through the relay: the joiner's connection to us (we the host) and ours to
    the host (we the joiner)."""

    def __init__(self, joiner_side, host_side):
        self.joiner_side, self.host_side = joiner_side, host_side
        self.closed = False
        self.lock = threading.Lock()

    def close(self):
        with self.lock:
            if self.closed:
                return
            self.closed = True
        self.joiner_side.close()
        self.host_side.close()


class Relay:
    """Listens on `port`; a caller that proves the join code `code` is connected on to the
    host at `host_port` once the host has taken our own call.

    `split`: send the sealed frames a byte at a time; `delay`: seconds before each piece.
    `cut_after`: the number of turn frames after which both connections of the pair are
    closed; callers are refused for `cut_for` seconds. `fault(direction, frame, count)`: the
    frames to send in place of the inner `frame` (its length, type and payload), `count` the
    turn frames seen so far; None keeps it. Each is sealed on the way out (its own length
    bytes are not sent: the sealed frame has its own), unless it is Raw. `silent_after`:
    after that many turn frames nothing more is passed on either way, the connections left
    open, and new callers are not answered. `turn_times`: when each turn frame came, by
    direction. `back_from`: the address (127.0.0.x) the relay calls the host from once the
    game has begun, as a joiner that comes back from another network.

    The game's two sessions, the joiner's with us and ours with the host, are those of the
    first pair: a greeting's proof of a game taken up again is checked against one and made
    anew for the other (one that does not hold goes on as it came, to be refused there)."""

    def __init__(self, host_port, split=False, delay=0.0, cut_after=None, cut_for=1.5, fault=None,
                 silent_after=None, code=CODE, back_from=None):
        self.host_port, self.code = host_port, code
        self.back_from = back_from
        self.split, self.delay = split, delay
        self.cut_after, self.cut_for = cut_after, cut_for
        self.fault = fault
        self.silent_after, self.silent_at = silent_after, None
        self.turn_times = []
        self.turns = 0
        self.cut_at = self.back_at = self.turn_after_back = None
        self.sessions = None  # (the joiner's session key with us, ours with the host)
        self.lock = threading.Lock()
        self.refusing = False  # during a cut: the listener is closed
        self.listening = threading.Event()  # whether it is open, as the accept thread last left it
        self.stopped = False
        self.pairs, self.sockets = [], []
        listener = self._listen(0)
        self.port = listener.getsockname()[1]
        self.listening.set()
        self.acceptor = threading.Thread(target=self._accept, args=(listener,), daemon=True)
        self.acceptor.start()

    def _listen(self, port):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.bind(('127.0.0.1', port))
        s.listen(4)
        s.settimeout(0.05)
        return s

    def _accept(self, listener):
        """Callers taken as they come. Only this thread closes and opens the listener (one
        closed under an accept would take callers still), for a cut and after it."""
        while not self.stopped:
            if self.refusing != (listener is None):
                if listener:
                    listener.close()
                    listener = None
                    self.listening.clear()
                else:
                    try:
                        listener = self._listen(self.port)
                    except OSError:  # the port not free again yet
                        time.sleep(0.05)
                        continue
                    self.listening.set()
            if listener is None:
                time.sleep(0.01)
                continue
            try:
                caller, _ = listener.accept()
            except socket.timeout:
                continue
            with self.lock:
                self.sockets.append(caller)
            if self.silent_at:
                continue  # held open, never answered
            caller.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            threading.Thread(target=self._serve, args=(caller,), daemon=True).start()
        if listener:
            listener.close()

    def _serve(self, caller):
        """The caller's handshake with us; once it has proved the code, ours with the host,
        whose answer (its proof or its refusal) decides what the caller gets last."""
        host = None
        if self.refusing:
            caller.close()
            return
        try:
            answer = link.HostHandshake(caller, self.code)
            answer.take_hello()
            answer.send_reply()
            answer.take_proof()
            host = link.dial(self.host_port, source=self.back_from if self.sessions else None)
            with self.lock:
                self.sockets.append(host)
            try:
                host_side = link.join(host, self.code)
            except link.Refused as refusal:
                link.send_wire(caller, link.refused(refusal.reason, refusal.protocol))
                raise
            joiner_side = answer.send_proof()
        except (link.LinkError, link.Closed, OSError):
            for s in (caller, host):
                if s:
                    s.close()
            return
        pair = Pair(joiner_side, host_side)
        with self.lock:
            if self.stopped or self.refusing:
                pair.close()
                return
            self.pairs.append(pair)
            if self.sessions is None:
                self.sessions = (joiner_side.session, host_side.session)
        threading.Thread(target=self._pump, args=(pair, TO_HOST), daemon=True).start()
        threading.Thread(target=self._pump, args=(pair, TO_JOINER), daemon=True).start()

    def _pump(self, pair, direction):
        source, target = ((pair.joiner_side, pair.host_side) if direction == TO_HOST
                          else (pair.host_side, pair.joiner_side))
        first = True
        while not pair.closed:
            try:
                data = source.reader.next(READ_WAIT)
            except TimeoutError:
                continue
            except (link.Closed, link.LinkError):  # a close, or a length out of range
                pair.close()
                return
            body = source.incoming.open(data)
            if body is None:  # not the other side's: the connection drops, as the program's would
                pair.close()
                return
            if first:
                body, first = self._reprove(body, pair, direction), False
            if not self._forward(body, target, direction, pair):
                return

    def _reprove(self, body, pair, direction):
        """The greeting with its proof made anew for the other connection's session."""
        try:
            greeting = link.decode(body)
        except ValueError:
            return body
        if greeting.type != link.GREETING or greeting.proof is None or self.sessions is None:
            return body
        joiner_game, host_game = self.sessions
        if direction == TO_HOST:
            holds = hmac.compare_digest(greeting.proof, pair.joiner_side.peer_proof(joiner_game))
            anew = pair.host_side.proof(host_game)
        else:
            holds = hmac.compare_digest(greeting.proof, pair.host_side.peer_proof(host_game))
            anew = pair.joiner_side.proof(joiner_game)
        return link.greeting(greeting.version, greeting.rules, anew) if holds else body

    def _forward(self, body, target, direction, pair):
        is_turn = body[:1] == bytes([TURN])
        with self.lock:
            if self.silent_at:
                return True
            if is_turn:
                self.turns += 1
                self.turn_times.append((direction, time.time()))
                if self.back_at and not self.turn_after_back:
                    self.turn_after_back = time.monotonic()
            count = self.turns
        pieces = [with_length(body)]
        if self.fault:
            changed = self.fault(direction, pieces[0], count)
            if changed is not None:
                pieces = changed
        try:
            # A fault's frames go out in one write, to come in together.
            data = b''.join(piece if isinstance(piece, Raw) else target.outgoing.seal(piece[2:]) for piece in pieces)
            chunks = [data[i:i + 1] for i in range(len(data))] if self.split else [data]
            for chunk in chunks:
                if self.delay:
                    time.sleep(self.delay)
                target.send_raw(chunk)
        except OSError:
            pair.close()
            return False
        if is_turn and self.silent_after is not None and count == self.silent_after:
            self.silent_at = time.monotonic()
        if is_turn and self.cut_after is not None and count == self.cut_after and not self.cut_at:
            self._cut()
            return False
        return True

    def _cut(self):
        """Both sides lose the link; callers are refused until `cut_for` has passed."""
        with self.lock:
            self.cut_at = time.monotonic()
            self.refusing = True
            pairs = list(self.pairs)
        for pair in pairs:  # at once, right behind the turn, as a cable pulled
            pair.close()
        # A call let in before the listener is closed is hung up on (_serve looks again).
        wait_for(lambda: not self.listening.is_set())
        time.sleep(self.cut_for)
        with self.lock:
            self.refusing = False
        self.listening.wait(2)
        self.back_at = time.monotonic()

    def close(self):
        with self.lock:
            self.stopped = True
            pairs, sockets = list(self.pairs), list(self.sockets)
        self.acceptor.join(2)
        for pair in pairs:
            pair.close()
        for s in sockets:
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            s.close()


def wait_for(condition, within=2.0):
    end = time.monotonic() + within
    while not condition() and time.monotonic() < end:
        time.sleep(0.005)


with_length, frame = link.with_length, link.frame


def turn_frame(sequence, kind, source, target, facing, fire, hash_, cursor=0):
    return with_length(link.turn(sequence, kind, source, target, facing, fire, hash_, cursor))
