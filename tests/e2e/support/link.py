"""The link between two machines as the program speaks it (docs/LINK.md), for a test peer
of ours: the CPace handshake on the join code, the keys it gives, frames sealed with
counter nonces, the inner frames of the game and the proofs that take a game up again.

    sock = dial(port)
    conn = join(sock, '314159')               # or answer(sock, code) on an accepted socket
    conn.greet('version', rules)               # the first sealed frame each way
    frame = decode(conn.receive())

Every group operation, hash and cipher is libsodium's (support.sodium). A test that means
harm takes the handshake a step at a time (JoinerHandshake, HostHandshake), stops where it
likes, or writes raw bytes (send_wire, Connection.send_raw)."""
import hmac
import select
import socket
import struct
import threading
import time
from collections import namedtuple
from types import SimpleNamespace

from . import sodium

MAGIC = b'LMJN'
PROTOCOL = 2
MAX_INNER = 512                         # an inner frame: type and payload
MAX_WIRE = MAX_INNER + sodium.TAG_BYTES  # the most a length on the wire may say
SID_BYTES = 16
HANDSHAKE_TIMEOUT = 5.0                 # the host drops a caller 5 s after it came
SEND_TIMEOUT = 5.0                      # a peer that does not read for that long is given up

JOINER, HOST = 'joiner', 'host'

# Handshake frames, in the clear; each of one size.
HELLO, REPLY, PROOF, REFUSED = 16, 17, 18, 19
HANDSHAKE_SIZES = {HELLO: 1 + 4 + 2 + SID_BYTES + 32, REPLY: 1 + 32, PROOF: 1 + 64, REFUSED: 1 + 1 + 2}
WRONG_CODE, OTHER_PROTOCOL = 1, 2       # a refusal's reasons

# Inner frames, sealed.
GREETING, NAME, READY, START, TURN, GIVE_UP, PING, PONG, GOODBYE, RESUME = range(1, 11)
NAMES = {GREETING: 'greeting', NAME: 'name', READY: 'ready', START: 'start', TURN: 'turn', GIVE_UP: 'give_up',
         PING: 'ping', PONG: 'pong', GOODBYE: 'goodbye', RESUME: 'resume'}
LEFT, FAULT = 0, 3                      # a goodbye's reasons

DSI = b'CPaceRistretto255'
DSI_ISK = DSI + b'_ISK'
HASH_BLOCK = 128                        # SHA-512's input block, which PRS and its padding fill


class Closed(Exception):
    """The other side closed the connection."""


class LinkError(Exception):
    """Bytes that are not what this step of the link expects: the connection is done for."""


class Refused(LinkError):
    """The host refused the handshake (`reason`: WRONG_CODE or OTHER_PROTOCOL; `protocol`: the host's)."""

    def __init__(self, reason, protocol):
        super().__init__(f'refused: reason {reason}, protocol {protocol}')
        self.reason, self.protocol = reason, protocol


# CPace (draft-irtf-cfrg-cpace-21) over ristretto255 and SHA-512.

def prepend_len(data):
    """`data` after its length in LEB128."""
    length, out = len(data), bytearray()
    while True:
        low, length = length & 0x7F, length >> 7
        out.append(low | 0x80 if length else low)
        if not length:
            return bytes(out) + bytes(data)


def lv_cat(*parts):
    return b''.join(prepend_len(p) for p in parts)


CI = lv_cat(b'Lumenjoust link', b'joiner', b'host')


def associated_data(protocol=PROTOCOL):
    """ADa and ADb alike: the magic and the protocol, as the hello carries them."""
    return MAGIC + struct.pack('>H', protocol)


def generator_string(prs, ci, sid):
    zpad = max(0, HASH_BLOCK - 1 - len(prepend_len(prs)) - len(prepend_len(DSI)))
    return lv_cat(DSI, prs, bytes(zpad), ci, sid)


def calculate_generator(prs, ci, sid):
    return sodium.ristretto255_from_hash(sodium.sha512(generator_string(prs, ci, sid)))


def scalar_mult_vfy(scalar, point):
    """scalar·point, or None for a point that does not decode or a product that is the
    identity: the handshake ends there."""
    return sodium.ristretto255_scalarmult(scalar, point)


def share(scalar, generator):
    y = scalar_mult_vfy(scalar, generator)
    if y is None:
        raise ValueError('no share: the scalar is zero or the generator is no point')
    return y


def intermediate_session_key(sid, k, ya, ada, yb, adb):
    return sodium.sha512(lv_cat(DSI_ISK, sid, k) + lv_cat(ya, ada) + lv_cat(yb, adb))


def confirmation_tag(sid, isk, y, ad):
    """Ta (with Ya, ADa) or Tb (with Yb, ADb)."""
    mac_key = sodium.sha512(b'CPaceMac' + sid + isk)
    return sodium.hmac_sha512(mac_key, lv_cat(y, ad))


# What a connection's handshake gives both sides.

Keys = namedtuple('Keys', 'joiner_to_host host_to_joiner binding session')


def derive_keys(isk):
    def derive(label):
        return sodium.blake2b_256(isk, label)
    return Keys(derive(b'lumenjoust joiner to host'), derive(b'lumenjoust host to joiner'),
                derive(b'lumenjoust binding'), derive(b'lumenjoust session'))


def resume_proof(session, binding, from_joiner):
    """That the connection of `binding` belongs to the game of `session`, as one side says it."""
    return sodium.blake2b_256(session, (b'joiner resume' if from_joiner else b'host resume') + binding)


def nonce(count):
    return bytes(4) + struct.pack('>Q', count)


class Sealer:
    """One direction of one connection: its key and the count of frames sealed (or opened) so far."""

    def __init__(self, key):
        self.key, self.count = key, 0

    def seal(self, body):
        """`body` as it goes on the wire: the length, then the sealed bytes."""
        length = struct.pack('>H', len(body) + sodium.TAG_BYTES)
        sealed = sodium.aead_encrypt(self.key, nonce(self.count), body, length)
        self.count += 1
        return length + sealed

    def open(self, sealed):
        """The body of the `sealed` bytes that followed a length, or None; the count moves
        on only for a frame that opens."""
        body = sodium.aead_decrypt(self.key, nonce(self.count), sealed, struct.pack('>H', len(sealed)))
        if body is not None:
            self.count += 1
        return body


# Handshake frames.

def hello(sid, ya, protocol=PROTOCOL, magic=MAGIC):
    return bytes([HELLO]) + magic + struct.pack('>H', protocol) + sid + ya


def reply(yb):
    return bytes([REPLY]) + yb


def proof(tag):
    return bytes([PROOF]) + tag


def refused(reason, protocol=PROTOCOL):
    return bytes([REFUSED, reason]) + struct.pack('>H', protocol)


# Inner frames: each encoder gives the type byte and its payload.

def text(value):
    data = value.encode('ascii') if isinstance(value, str) else bytes(value)
    return bytes([len(data)]) + data


def greeting(version, rules, proof_=None):
    flag = b'\x00' if proof_ is None else b'\x01' + proof_
    return bytes([GREETING]) + text(version) + struct.pack('>Q', rules) + flag


def name(player, name_):
    return bytes([NAME, player]) + text(name_)


def ready(player, name_):
    return bytes([READY, player]) + text(name_)


def start(names, host_plays, cells, to_move):
    """`cells`: the 64 squares' (owner, kind, facing), column by column."""
    return (bytes([START]) + text(names[0]) + text(names[1]) + bytes([host_plays])
            + bytes(b for cell in cells for b in cell) + bytes([to_move]))


def turn(sequence, kind, source, target, facing, fire, hash_, cursor=0):
    return bytes([TURN]) + struct.pack('>IBBBBBQB', sequence, kind, source, target, facing, fire, hash_, cursor)


def give_up(player):
    return bytes([GIVE_UP, player])


def ping(stamp):
    return bytes([PING]) + stamp


def pong(stamp):
    return bytes([PONG]) + stamp


def goodbye(reason, text_=''):
    return bytes([GOODBYE, reason]) + text(text_)


def resume(last):
    return bytes([RESUME]) + struct.pack('>I', last)


class _Fields:
    """A payload read front to back; ValueError at a read past its end."""

    def __init__(self, payload):
        self.data, self.at = payload, 0

    def take(self, size):
        if self.at + size > len(self.data):
            raise ValueError('frame too short')
        part = self.data[self.at:self.at + size]
        self.at += size
        return part

    def u8(self):
        return self.take(1)[0]

    def number(self, fmt):
        return struct.unpack(fmt, self.take(struct.calcsize(fmt)))[0]

    def text(self):
        return self.take(self.u8()).decode('ascii', errors='replace')

    def end(self):
        if self.at != len(self.data):
            raise ValueError('frame too long for its type')


def decode(body):
    """An inner frame's type (`type`, `name`) and fields; ValueError when it is not one.
    Sizes are checked, not the ranges the game itself checks."""
    if not body or body[0] not in NAMES:
        raise ValueError(f'no inner frame: {body[:1].hex() or "empty"}')
    kind, f = body[0], _Fields(body[1:])
    out = SimpleNamespace(type=kind, name=NAMES[kind])
    if kind == GREETING:
        out.version, out.rules = f.text(), f.number('>Q')
        out.proof = f.take(32) if f.u8() else None
    elif kind in (NAME, READY):
        out.player, out.text = f.u8(), f.text()
    elif kind == START:
        out.names = [f.text(), f.text()]
        out.host_plays = f.u8()
        out.cells = [tuple(f.take(3)) for _ in range(64)]
        out.to_move = f.u8()
    elif kind == TURN:
        (out.sequence, out.kind, out.source, out.target, out.facing, out.fire, out.hash,
         out.cursor) = struct.unpack('>IBBBBBQB', f.take(18))
    elif kind == GIVE_UP:
        out.player = f.u8()
    elif kind in (PING, PONG):
        out.stamp = f.take(8)
    elif kind == GOODBYE:
        out.reason, out.text = f.u8(), f.text()
    elif kind == RESUME:
        out.last = f.number('>I')
    f.end()
    return out


# Frames on a socket.

def dial(port, address='127.0.0.1', source=None, timeout=HANDSHAKE_TIMEOUT):
    """A connection to `port` on loopback, from the address `source` if given (another
    127.0.0.x counts as another caller)."""
    sock = socket.create_connection((address, port), timeout=timeout,
                                    source_address=(source, 0) if source else None)
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return sock


def with_length(body):
    """`body` as the wire has it: its length first."""
    return struct.pack('>H', len(body)) + body


def frame(kind, payload=b''):
    """A frame of `kind` in the clear, its length first."""
    return with_length(bytes([kind]) + payload)


def send_wire(sock, body):
    """`body` in the clear, after its length (the handshake's frames)."""
    sock.sendall(with_length(body))


class WireReader:
    """Whole frames from a socket, the bytes of one cut short by a timeout kept for the next.
    Reads wait in select, so that the socket's own timeout, which bounds every send (from
    any thread), stays as it is."""

    def __init__(self, sock):
        self.sock, self.buffer = sock, b''
        sock.settimeout(SEND_TIMEOUT)

    def next(self, timeout):
        """The next frame's bytes (what follows its length). TimeoutError when none is whole
        in `timeout` s, Closed at the end of the stream, LinkError for a length out of range."""
        deadline = time.monotonic() + timeout
        while True:
            if len(self.buffer) >= 2:
                length = struct.unpack('>H', self.buffer[:2])[0]
                if not 1 <= length <= MAX_WIRE:
                    raise LinkError(f'a length out of range: {length}')
                if len(self.buffer) >= 2 + length:
                    data, self.buffer = self.buffer[2:2 + length], self.buffer[2 + length:]
                    return data
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError('no whole frame in time')
            try:
                if not select.select([self.sock], [], [], left)[0]:
                    continue
                data = self.sock.recv(4096)
            except (OSError, ValueError) as e:  # ValueError: closed under us, no descriptor left
                raise Closed(str(e)) from None
            if not data:
                raise Closed('the other side closed the connection')
            self.buffer += data


def _handshake_frame(data, expected):
    """A handshake frame of type `expected`; a refusal raises Refused."""
    if len(data) == HANDSHAKE_SIZES[REFUSED] and data[0] == REFUSED:
        raise Refused(data[1], struct.unpack('>H', data[2:4])[0])
    if data[0] != expected or len(data) != HANDSHAKE_SIZES[expected]:
        raise LinkError(f'not a handshake frame of type {expected}: {data[:8].hex()}, {len(data)} bytes')
    return data[1:]


class JoinerHandshake:
    """The joiner's handshake on `sock`, a step at a time: send_hello, take_reply,
    send_proof, take_proof (which gives the Connection). `scalar` and `sid` may be given."""

    def __init__(self, sock, code, scalar=None, sid=None, timeout=HANDSHAKE_TIMEOUT):
        self.sock, self.reader, self.timeout = sock, WireReader(sock), timeout
        self.sid = sid or sodium.random_bytes(SID_BYTES)
        self.y = scalar or sodium.ristretto255_scalar_random()
        self.ad = associated_data()
        self.g = calculate_generator(code.encode('ascii'), CI, self.sid)
        self.ya = share(self.y, self.g)
        self.yb = self.isk = None

    def send_hello(self):
        send_wire(self.sock, hello(self.sid, self.ya))

    def take_reply(self):
        self.yb = _handshake_frame(self.reader.next(self.timeout), REPLY)
        k = scalar_mult_vfy(self.y, self.yb)
        if k is None:
            raise LinkError("the host's share is not a point of the group")
        self.isk = intermediate_session_key(self.sid, k, self.ya, self.ad, self.yb, self.ad)

    def send_proof(self):
        send_wire(self.sock, proof(confirmation_tag(self.sid, self.isk, self.ya, self.ad)))

    def take_proof(self):
        tb = _handshake_frame(self.reader.next(self.timeout), PROOF)
        if not hmac.compare_digest(tb, confirmation_tag(self.sid, self.isk, self.yb, self.ad)):
            raise LinkError('the host does not hold this join code')
        return Connection(self.sock, JOINER, derive_keys(self.isk), self.reader)


class HostHandshake:
    """The host's handshake with a caller on `sock`, a step at a time: take_hello,
    send_reply, take_proof (a wrong one is refused, then LinkError), send_proof (which
    gives the Connection)."""

    def __init__(self, sock, code, scalar=None, timeout=HANDSHAKE_TIMEOUT):
        self.sock, self.reader, self.timeout = sock, WireReader(sock), timeout
        self.code = code.encode('ascii')
        self.y = scalar or sodium.ristretto255_scalar_random()
        self.ad = associated_data()
        self.sid = self.ya = self.yb = self.isk = None

    def take_hello(self):
        data = self.reader.next(self.timeout)
        # The magic and the protocol first: a hello of another version may be of another size.
        if len(data) >= 7 and data[0] == HELLO and data[1:5] == MAGIC:
            protocol = struct.unpack('>H', data[5:7])[0]
            if protocol != PROTOCOL:
                send_wire(self.sock, refused(OTHER_PROTOCOL))
                raise LinkError(f'a hello of protocol {protocol}')
        payload = _handshake_frame(data, HELLO)
        if payload[:4] != MAGIC:
            raise LinkError('a hello without the magic')
        self.sid, self.ya = payload[6:6 + SID_BYTES], payload[6 + SID_BYTES:]
        g = calculate_generator(self.code, CI, self.sid)
        self.yb = share(self.y, g)
        k = scalar_mult_vfy(self.y, self.ya)
        if k is None:
            raise LinkError("the caller's share is not a point of the group")
        self.isk = intermediate_session_key(self.sid, k, self.ya, self.ad, self.yb, self.ad)

    def send_reply(self):
        send_wire(self.sock, reply(self.yb))

    def take_proof(self):
        ta = _handshake_frame(self.reader.next(self.timeout), PROOF)
        if not hmac.compare_digest(ta, confirmation_tag(self.sid, self.isk, self.ya, self.ad)):
            send_wire(self.sock, refused(WRONG_CODE))
            raise LinkError('the caller does not hold the join code')

    def send_proof(self):
        send_wire(self.sock, proof(confirmation_tag(self.sid, self.isk, self.yb, self.ad)))
        return Connection(self.sock, HOST, derive_keys(self.isk), self.reader)


def join(sock, code, **options):
    """The joiner's whole handshake: the Connection, or Refused / LinkError / Closed."""
    hs = JoinerHandshake(sock, code, **options)
    hs.send_hello()
    hs.take_reply()
    hs.send_proof()
    return hs.take_proof()


def answer(sock, code, **options):
    """The host's whole handshake with the caller on `sock`: the Connection, or LinkError / Closed."""
    hs = HostHandshake(sock, code, **options)
    hs.take_hello()
    hs.send_reply()
    hs.take_proof()
    return hs.send_proof()


class Connection:
    """A connection after its handshake: sealed frames both ways under this side's
    (`role`) keys; `binding` and `session` for a game taken up again."""

    def __init__(self, sock, role, keys, reader=None):
        self.sock, self.role, self.keys = sock, role, keys
        self.reader = reader or WireReader(sock)
        to_host, to_joiner = Sealer(keys.joiner_to_host), Sealer(keys.host_to_joiner)
        self.outgoing, self.incoming = (to_host, to_joiner) if role == JOINER else (to_joiner, to_host)
        self._sending = threading.Lock()

    @property
    def binding(self):
        return self.keys.binding

    @property
    def session(self):
        """The game's key, when this connection starts the game."""
        return self.keys.session

    def proof(self, game_key):
        """This side's proof that the connection belongs to the game of `game_key`."""
        return resume_proof(game_key, self.binding, self.role == JOINER)

    def peer_proof(self, game_key):
        """The proof the other side must give for the game of `game_key`."""
        return resume_proof(game_key, self.binding, self.role != JOINER)

    def send(self, body):
        """An inner frame (type and payload) sealed and sent."""
        with self._sending:
            self.sock.sendall(self.outgoing.seal(body))

    def send_raw(self, data):
        """Bytes on the wire as they are, below the seal."""
        with self._sending:
            self.sock.sendall(data)

    def greet(self, version, rules, game_key=None):
        """The greeting, with the proof for `game_key` when the connection takes a game up again."""
        self.send(greeting(version, rules, None if game_key is None else self.proof(game_key)))

    def receive(self, timeout=5.0):
        """The next inner frame, opened; LinkError when it does not open."""
        body = self.incoming.open(self.reader.next(timeout))
        if body is None:
            raise LinkError('a frame that does not open')
        return body

    def receive_frame(self, timeout=5.0):
        return decode(self.receive(timeout))

    def close(self):
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()
