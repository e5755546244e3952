"""A relay of ours between the joining and the hosting program on 127.0.0.1, for the checks
of a game between two machines: it forwards the link's frames both ways and can cut them
into single bytes, delay them, cut the link after a chosen turn (refusing callers for a
while), and change or add frames: corrupted bytes, illegal or oversized frames."""
import socket
import struct
import threading
import time

TURN = 5
TO_JOINER, TO_HOST = 'to joiner', 'to host'


class Relay:
    """Listens on `port`; every caller is connected on to the host at `host_port`.

    `split`: send frames a byte at a time; `delay`: seconds before each piece. `cut_after`:
    the number of turn frames after which the link is cut; callers are refused for
    `cut_for` seconds. `fault(direction, frame, count)`: the byte strings to send in place
    of `frame` (its length included), `count` the turn frames seen so far; None keeps it.
    `silent_after`: after that many turn frames nothing more is passed on, the link left
    open. `turn_times`: when each turn frame came, by direction."""

    def __init__(self, host_port, split=False, delay=0.0, cut_after=None, cut_for=1.5, fault=None,
                 silent_after=None):
        self.host_port = host_port
        self.split, self.delay = split, delay
        self.cut_after, self.cut_for = cut_after, cut_for
        self.fault = fault
        self.silent_after, self.silent_at = silent_after, None
        self.turn_times = []
        self.turns = 0
        self.cut_at = self.back_at = self.turn_after_back = None
        self.lock = threading.Lock()
        self.listener = self._listen(0)
        self.port = self.listener.getsockname()[1]
        self.stopped = False
        self.links = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _listen(self, port):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.bind(('127.0.0.1', port))
        s.listen(4)
        s.settimeout(0.1)
        return s

    def _accept(self):
        while not self.stopped:
            try:
                caller, _ = self.listener.accept()
            except socket.timeout:
                continue
            except OSError:  # closed for a cut: open again soon
                time.sleep(0.05)
                continue
            try:
                host = socket.create_connection(('127.0.0.1', self.host_port), timeout=5)
            except OSError:
                caller.close()
                continue
            for s in (caller, host):
                s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            link = (caller, host)
            self.links.append(link)
            threading.Thread(target=self._pump, args=(caller, host, TO_HOST, link), daemon=True).start()
            threading.Thread(target=self._pump, args=(host, caller, TO_JOINER, link), daemon=True).start()

    def _pump(self, source, target, direction, link):
        buffer = b''
        while True:
            try:
                data = source.recv(4096)
            except OSError:
                data = b''
            if not data:
                self._close(link)
                return
            buffer += data
            while len(buffer) >= 2:
                length = struct.unpack('>H', buffer[:2])[0]
                if length == 0 or length > 512:  # not ours to judge: on as it came
                    frame, buffer = buffer, b''
                elif len(buffer) < 2 + length:
                    break
                else:
                    frame, buffer = buffer[:2 + length], buffer[2 + length:]
                if not self._forward(frame, target, direction, link):
                    return

    def _forward(self, frame, target, direction, link):
        is_turn = len(frame) > 2 and frame[2] == TURN
        with self.lock:
            if self.silent_at:
                return True
            if is_turn:
                self.turns += 1
                self.turn_times.append((direction, time.time()))
                if self.back_at and not self.turn_after_back:
                    self.turn_after_back = time.monotonic()
            count = self.turns
        pieces = [frame]
        if self.fault:
            changed = self.fault(direction, frame, count)
            if changed is not None:
                pieces = changed
        try:
            for piece in pieces:
                chunks = [piece[i:i + 1] for i in range(len(piece))] if self.split else [piece]
                for chunk in chunks:
                    if self.delay:
                        time.sleep(self.delay)
                    target.sendall(chunk)
        except OSError:
            self._close(link)
            return False
        if is_turn and self.silent_after is not None and count == self.silent_after:
            self.silent_at = time.monotonic()
        if is_turn and self.cut_after is not None and count == self.cut_after and not self.cut_at:
            self._cut()
            return False
        return True

    def _close(self, link):
        for s in link:
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            s.close()

    def _cut(self):
        """Both sides lose the link; callers are refused until `cut_for` has passed."""
        self.cut_at = time.monotonic()
        self.listener.close()
        for link in list(self.links):
            self._close(link)
        time.sleep(self.cut_for)
        self.listener = self._listen(self.port)
        self.back_at = time.monotonic()

    def close(self):
        self.stopped = True
        self.listener.close()
        for link in list(self.links):
            self._close(link)


def frame(kind, payload=b''):
    body = bytes([kind]) + payload
    return struct.pack('>H', len(body)) + body


def turn_frame(sequence, kind, source, target, facing, fire, hash_, cursor=0):
    return frame(TURN, struct.pack('>IBBBBBQB', sequence, kind, source, target, facing, fire, hash_, cursor))
