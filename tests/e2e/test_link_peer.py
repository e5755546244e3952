"""Our own peer of the link (support/link.py), which the checks of the program stand on:
its CPace is the draft's (the ristretto255 vectors of draft-irtf-cfrg-cpace-21, B.3), the
libsodium calls under it give the known answers, two peers of ours agree on the keys over
loopback, and a sealed frame that is replayed, moved, changed or reflected does not open.
It does not run the program."""
import hashlib
import hmac
import socket
import threading

import pytest

from support import link, sodium

H = bytes.fromhex
# draft-irtf-cfrg-cpace-21, B.3: ristretto255 and SHA-512, initiator-responder.
PRS = b'Password'
CI = H('0b415f696e69746961746f720b425f726573706f6e646572')
SID = H('7e4b4791d6a8ef019b936c79fb7f2c57')
G = H('222b6b195fe84b1652badb6f6a3ae3d24341e7306967f0b8115b40d5698c7e56')
YA_SCALAR = H('da3d23700a9e5699258aef94dc060dfda5ebb61f02a5ea77fad53f4ff0976d08')
YA = H('d6bac480f2c386c394efc7c47adb9925dcd2630b64f240c50f8d0eec482b9157')
YB_SCALAR = H('d2316b454718c35362d83d69df6320f38578ed5984651435e2949762d900b80d')
YB = H('3ea7e0b19560d7c0b0f5734f63b955286dfa8232b5ebe63324e2d9e7433f7258')
K = H('80b69a8a76457ab6a4d7f887a4bf6b55a2f80ac19c333f917a05fc9887c8b40f')
ISK_IR = H('b69effbf61b51d56401c0f65601abe428de8206feaaf0e32198896dcae7b35cd'
           '2b38950a39dfd5d4a79164614c2984f7daa460b588c1e80c3fa2068af7900447')
CODE = '314159'


def test_cpace_gives_the_drafts_ristretto255_vectors():
    g = link.calculate_generator(PRS, CI, SID)
    assert g == G
    assert link.share(YA_SCALAR, g) == YA
    assert link.share(YB_SCALAR, g) == YB
    assert link.scalar_mult_vfy(YA_SCALAR, YB) == link.scalar_mult_vfy(YB_SCALAR, YA) == K
    assert link.intermediate_session_key(SID, K, YA, b'ADa', YB, b'ADb') == ISK_IR


@pytest.mark.parametrize('share', [bytes(32), b'\xff' * 32, b'\x01' + bytes(31)],
                         ids=['identity', 'not canonical', 'not a point'])
def test_a_share_that_is_not_a_point_or_the_identity_gives_no_key(share):
    assert link.scalar_mult_vfy(YA_SCALAR, share) is None


def test_the_libsodium_calls_give_the_known_answers():
    key, message = bytes(range(64)), b'the link between two machines'
    assert sodium.sha512(message) == hashlib.sha512(message).digest()
    assert sodium.hmac_sha512(key, message) == hmac.new(key, message, 'sha512').digest()
    for key_size in (64, 32):  # an ISK, a session key
        assert sodium.blake2b_256(key[:key_size], message) == \
            hashlib.blake2b(message, key=key[:key_size], digest_size=32).digest()
    # RFC 8439, 2.8.2: ChaCha20-Poly1305 (IETF).
    aead_key, nonce, ad = bytes(range(0x80, 0xa0)), H('070000004041424344454647'), H('50515253c0c1c2c3c4c5c6c7')
    plain = (b"Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the future, "
             b"sunscreen would be it.")
    sealed = sodium.aead_encrypt(aead_key, nonce, plain, ad)
    assert sealed[:16] == H('d31a8d34648e60db7b86afbc53ef7ec2')
    assert sealed[-16:] == H('1ae10b594f09e26a7e902ecbd0600691')
    assert sodium.aead_decrypt(aead_key, nonce, sealed, ad) == plain
    assert sodium.aead_decrypt(aead_key, nonce, sealed, ad[:-1]) is None


def handshake(joiner=lambda sock: link.join(sock, CODE), host_code=CODE):
    """A joiner and a host of ours over loopback: (joiner's result, host's result), each a
    Connection or the exception its handshake ended with."""
    results = {}
    with socket.create_server(('127.0.0.1', 0)) as server:
        server.settimeout(5)

        def host():
            sock, _ = server.accept()
            try:
                results['host'] = link.answer(sock, host_code)
            except (link.LinkError, link.Closed) as e:
                results['host'] = e
                sock.close()

        thread = threading.Thread(target=host)
        thread.start()
        sock = link.dial(server.getsockname()[1])
        try:
            results['joiner'] = joiner(sock)
        except (link.LinkError, link.Closed) as e:
            results['joiner'] = e
        thread.join(10)
    return results['joiner'], results['host']


@pytest.fixture
def pair():
    joiner, host = handshake()
    yield joiner, host
    joiner.close()
    host.close()


def test_both_sides_of_a_handshake_hold_the_same_keys_and_frames_open_both_ways(pair):
    joiner, host = pair
    assert joiner.keys == host.keys
    assert len(set(joiner.keys)) == 4, 'the four keys of a connection must differ'
    joiner.greet('1.0', 7)
    host.greet('1.0', 7, game_key=b'\x05' * 32)
    got = host.receive_frame()
    assert (got.name, got.version, got.rules, got.proof) == ('greeting', '1.0', 7, None)
    got = joiner.receive_frame()
    assert got.proof == joiner.peer_proof(b'\x05' * 32) != joiner.proof(b'\x05' * 32)
    for sequence in (1, 2, 3):
        joiner.send(link.turn(sequence, 3, 8, 9, 2, 1, 0x1122334455667788, 9))
        assert host.receive_frame().sequence == sequence


def spoil_replayed(joiner, first, second):
    joiner.send_raw(first + first)


def spoil_moved(joiner, first, second):
    joiner.send_raw(second + first)


def spoil_changed(joiner, first, second):
    joiner.send_raw(first[:5] + bytes([first[5] ^ 1]) + first[6:])


SPOILS = [('replayed', spoil_replayed, 1), ('moved', spoil_moved, 0), ('changed', spoil_changed, 0)]


@pytest.mark.parametrize('spoil,opened', [s[1:] for s in SPOILS], ids=[s[0] for s in SPOILS])
def test_a_sealed_frame_replayed_moved_or_changed_does_not_open(pair, spoil, opened):
    joiner, host = pair
    first, second = joiner.outgoing.seal(link.ping(b'A' * 8)), joiner.outgoing.seal(link.ping(b'B' * 8))
    spoil(joiner, first, second)
    for _ in range(opened):
        assert host.receive_frame().stamp == b'A' * 8
    with pytest.raises(link.LinkError, match='does not open'):
        host.receive()


def test_a_frame_sent_back_to_its_sender_does_not_open(pair):
    joiner, host = pair
    # Each direction has its own key: a host's frame reflected to the host is not the joiner's.
    host.send_raw(host.outgoing.seal(link.ping(b'C' * 8)))
    reflected = joiner.reader.next(5)
    joiner.send_raw(len(reflected).to_bytes(2, 'big') + reflected)
    with pytest.raises(link.LinkError, match='does not open'):
        host.receive()


def join_with_another_protocol(sock):
    hs = link.JoinerHandshake(sock, CODE)
    link.send_wire(sock, link.hello(hs.sid, hs.ya, protocol=3))
    hs.take_reply()


@pytest.mark.parametrize('joiner,reason,host_says', [
    (lambda sock: link.join(sock, '000000'), link.WRONG_CODE, 'join code'),
    (join_with_another_protocol, link.OTHER_PROTOCOL, 'protocol 3'),
], ids=['wrong code', 'another protocol'])
def test_a_caller_without_the_code_or_of_another_protocol_is_refused_with_the_reason(joiner, reason, host_says):
    joiner, host = handshake(joiner)
    assert isinstance(joiner, link.Refused) and (joiner.reason, joiner.protocol) == (reason, link.PROTOCOL)
    assert isinstance(host, link.LinkError) and host_says in str(host)
