"""Callers at a host's door that do not hold the join code, on 127.0.0.x: streams of what a
stranger, a port scanner or an old program may send before any proof, and a storm of idle
connections and guessers. Nothing here knows the code; guessers answer the host's share
with 64 bytes of chance, which is what a wrong guess is to the host."""
import os
import socket
import struct
import threading
import time

from . import link
from .link import HELLO, MAGIC, PROOF, REFUSED, REPLY, frame

# The ristretto255 base point: a share the host takes as a point.
BASE_POINT = bytes.fromhex('e2f2ae0a6abc4e71a884a961c500515f58e30b6aa582dd8db6a65945e08d2d76')


def hello(share=BASE_POINT, magic=MAGIC, protocol=link.PROTOCOL, sid=None):
    return link.with_length(link.hello(sid or os.urandom(16), share, protocol, magic))


def old_greeting(code):
    """The greeting of the link's first protocol, which carried the join code itself."""
    return frame(1, MAGIC + struct.pack('>H', 1) + bytes([3]) + b'0.1' + struct.pack('>QI', 0x1234, int(code)))


# (name, bytes sent at once, the source address's last byte, whether the caller stays
# silent after them until the host closes). Each stream is one caller.
STREAMS = [
    ('garbage', b'hello there, anybody home?\r\n', 1, False),
    ('zero length', b'\x00\x00', 1, False),
    ('over-long length', b'\xff\xff' + bytes(64), 1, False),
    ('length past a sealed frame', struct.pack('>H', 529) + bytes(529), 1, False),
    ('HTTP', b'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n', 1, False),
    ('a megabyte of chance', os.urandom(1 << 20), 1, False),
    ('connect and close', None, 1, False),
    ('idle', b'', 1, True),
    ('half a length', b'\x00', 1, True),
    ('half a hello', hello()[:20], 1, True),
    ('bad magic', hello(magic=b'XMJN'), 1, False),
    ('protocol 1', hello(protocol=1), 1, False),
    ('protocol 3', hello(protocol=3), 1, False),
    ('identity share', hello(share=bytes(32)), 1, False),
    ('share that is no point', hello(share=b'\xff' * 32), 1, False),
    ('hello too long', frame(HELLO, hello()[3:] + b'x'), 1, False),
    ('proof first', frame(PROOF, os.urandom(64)), 1, False),
    ('reply from a caller', frame(REPLY, BASE_POINT), 1, False),
    ('refusal from a caller', frame(REFUSED, bytes([1, 0, 2])), 1, False),
    ('greeting of the first protocol', None, 1, False),  # filled in with the code by `streams`
] + [(f'frame type {t} with garbage', frame(t, b'garbage!'), 1, False) for t in range(1, 11)] + [
    # A share answered, then nothing: a guess left unfinished, from an address of its own.
    ('hello and silence', hello(), 3, True),
]


def streams(code):
    """The streams, the first protocol's greeting with the right `code` in it."""
    return [(name, old_greeting(code) if name == 'greeting of the first protocol' else data, source, idle)
            for name, data, source, idle in STREAMS]


class Caller(threading.Thread):
    """One stream: connects from 127.0.0.`source` to the port, sends `data` (None: closes at
    once), then reads what the host says until it closes (or `within` s). `answer` holds the
    bytes, `closed_after` the seconds from the connection to the host's close (None: still
    open, or never connected)."""

    def __init__(self, port, name, data, source=1, within=8.0):
        super().__init__(daemon=True)
        self.port, self.name, self.data, self.source, self.within = port, name, data, source, within
        self.answer, self.closed_after, self.error = b'', None, None

    def run(self):
        try:
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            s.bind((f'127.0.0.{self.source}', 0))
            s.settimeout(self.within)
            s.connect(('127.0.0.1', self.port))
            began = time.monotonic()
            if self.data is None:
                s.close()
                return
            try:
                s.sendall(self.data)
            except OSError:
                pass  # closed by the host while we sent: fine
            while True:
                try:
                    data = s.recv(65536)
                except socket.timeout:
                    break
                except OSError:
                    data = b''
                if not data:
                    self.closed_after = time.monotonic() - began
                    break
                self.answer += data
            s.close()
        except OSError as e:
            self.error = e


def answer_frames(data):
    """The frames of what the host said: (type, payload) each."""
    frames = []
    while len(data) >= 2:
        length = struct.unpack('>H', data[:2])[0]
        if len(data) < 2 + length or length == 0:
            break
        frames.append((data[2], data[3:2 + length]))
        data = data[2 + length:]
    return frames


class Guesser(threading.Thread):
    """Guesses the code from 127.0.0.`source` over and over until `stop` is set: a hello,
    and 64 bytes of chance for the proof. Counts the host's refusals of a wrong code and the
    calls closed before any answer (the address held back)."""

    def __init__(self, port, source, stop):
        super().__init__(daemon=True)
        self.port, self.source, self.stop = port, source, stop
        self.refused = self.turned_away = self.answered = 0

    def run(self):
        while not self.stop.is_set():
            try:
                with socket.create_connection(('127.0.0.1', self.port), timeout=2,
                                              source_address=(f'127.0.0.{self.source}', 0)) as s:
                    reader = link.WireReader(s)
                    s.sendall(hello())
                    reply = _read_frame(reader)
                    if reply is None:
                        self.turned_away += 1
                        time.sleep(0.05)
                        continue
                    self.answered += reply[0] == REPLY
                    s.sendall(frame(PROOF, os.urandom(64)))
                    refusal = _read_frame(reader)
                    self.refused += refusal is not None and refusal[0] == REFUSED and refusal[1][0] == 1
            except OSError:
                time.sleep(0.05)


def _read_frame(reader):
    """The host's next frame as (type, payload), None once it has closed."""
    try:
        data = reader.next(2)
    except (link.Closed, link.LinkError, TimeoutError):
        return None
    return data[0], data[1:]


def open_idle(port, count, source=1):
    """`count` connections that say nothing, from 127.0.0.`source`, as far as they connect."""
    idle = []
    for _ in range(count):
        s = socket.socket()
        s.setblocking(False)
        s.bind((f'127.0.0.{source}', 0))
        try:
            s.connect(('127.0.0.1', port))
        except BlockingIOError:
            pass
        idle.append(s)
    return idle


def descriptors(pid):
    """How many descriptors the process holds."""
    return len(os.listdir(f'/proc/{pid}/fd'))
