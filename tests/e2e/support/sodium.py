"""The few libsodium calls the link needs (libsodium.so.23, through ctypes): SHA-512,
HMAC-SHA-512, keyed BLAKE2b, the ristretto255 group and ChaCha20-Poly1305 (IETF). Bytes in,
bytes out; where libsodium refuses (a share that is not a point, a frame that does not
open) the call gives None, for the caller to treat as the protocol says."""
import ctypes
import ctypes.util

_lib = ctypes.CDLL(ctypes.util.find_library('sodium') or 'libsodium.so.23')

POINT_BYTES = 32    # crypto_core_ristretto255_BYTES
SCALAR_BYTES = 32   # crypto_core_ristretto255_SCALARBYTES
HASH_BYTES = 64     # crypto_core_ristretto255_HASHBYTES, crypto_hash_sha512_BYTES
KEY_BYTES = 32      # crypto_aead_chacha20poly1305_ietf_KEYBYTES
NONCE_BYTES = 12    # crypto_aead_chacha20poly1305_ietf_NPUBBYTES
TAG_BYTES = 16      # crypto_aead_chacha20poly1305_ietf_ABYTES

_u8p = ctypes.c_char_p
_ull = ctypes.c_ulonglong
_size = ctypes.c_size_t


def _declare(name, restype, *argtypes):
    function = getattr(_lib, name)
    function.restype = restype
    function.argtypes = list(argtypes)
    return function


_init = _declare('sodium_init', ctypes.c_int)
_randombytes_buf = _declare('randombytes_buf', None, ctypes.c_void_p, _size)
_sha512 = _declare('crypto_hash_sha512', ctypes.c_int, ctypes.c_void_p, _u8p, _ull)
_hmac_statebytes = _declare('crypto_auth_hmacsha512_statebytes', _size)
_hmac_init = _declare('crypto_auth_hmacsha512_init', ctypes.c_int, ctypes.c_void_p, _u8p, _size)
_hmac_update = _declare('crypto_auth_hmacsha512_update', ctypes.c_int, ctypes.c_void_p, _u8p, _ull)
_hmac_final = _declare('crypto_auth_hmacsha512_final', ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_generichash = _declare('crypto_generichash', ctypes.c_int, ctypes.c_void_p, _size, _u8p, _ull, _u8p, _size)
_from_hash = _declare('crypto_core_ristretto255_from_hash', ctypes.c_int, ctypes.c_void_p, _u8p)
_scalar_random = _declare('crypto_core_ristretto255_scalar_random', None, ctypes.c_void_p)
_scalarmult = _declare('crypto_scalarmult_ristretto255', ctypes.c_int, ctypes.c_void_p, _u8p, _u8p)
_aead_encrypt = _declare('crypto_aead_chacha20poly1305_ietf_encrypt', ctypes.c_int, ctypes.c_void_p,
                         ctypes.POINTER(_ull), _u8p, _ull, _u8p, _ull, ctypes.c_void_p, _u8p, _u8p)
_aead_decrypt = _declare('crypto_aead_chacha20poly1305_ietf_decrypt', ctypes.c_int, ctypes.c_void_p,
                         ctypes.POINTER(_ull), ctypes.c_void_p, _u8p, _ull, _u8p, _ull, _u8p, _u8p)

if _init() < 0:
    raise RuntimeError('libsodium could not start')


def _sized(name, data, size):
    if len(data) != size:
        raise ValueError(f'{name} must be {size} bytes, not {len(data)}')
    return bytes(data)


def random_bytes(size):
    out = ctypes.create_string_buffer(size)
    _randombytes_buf(out, size)
    return out.raw


def sha512(data):
    out = ctypes.create_string_buffer(HASH_BYTES)
    _sha512(out, bytes(data), len(data))
    return out.raw


def hmac_sha512(key, message):
    """HMAC-SHA-512 of `message` under a 64-byte `key` (init, update, final: libsodium
    hashes a key of any other length first)."""
    key = _sized('an HMAC key', key, HASH_BYTES)
    state = ctypes.create_string_buffer(_hmac_statebytes())
    out = ctypes.create_string_buffer(HASH_BYTES)
    _hmac_init(state, key, len(key))
    _hmac_update(state, bytes(message), len(message))
    _hmac_final(state, out)
    return out.raw


def blake2b_256(key, message):
    """crypto_generichash: 32 bytes of BLAKE2b over `message`, keyed with 16 to 64 bytes
    (the ISK's 64 for the keys of a connection, a session key's 32 for a proof)."""
    if not 16 <= len(key) <= 64:
        raise ValueError(f'a BLAKE2b key must be 16 to 64 bytes, not {len(key)}')
    key = bytes(key)
    out = ctypes.create_string_buffer(32)
    if _generichash(out, 32, bytes(message), len(message), key, len(key)) != 0:
        raise RuntimeError('crypto_generichash failed')
    return out.raw


def ristretto255_from_hash(digest):
    """The group element for 64 bytes of hash."""
    out = ctypes.create_string_buffer(POINT_BYTES)
    if _from_hash(out, _sized('a hash', digest, HASH_BYTES)) != 0:
        raise RuntimeError('crypto_core_ristretto255_from_hash failed')
    return out.raw


def ristretto255_scalar_random():
    out = ctypes.create_string_buffer(SCALAR_BYTES)
    _scalar_random(out)
    return out.raw


def ristretto255_scalarmult(scalar, point):
    """scalar·point, or None when `point` is not the encoding of a group element or the
    product is the identity."""
    out = ctypes.create_string_buffer(POINT_BYTES)
    if _scalarmult(out, _sized('a scalar', scalar, SCALAR_BYTES), _sized('a point', point, POINT_BYTES)) != 0:
        return None
    return out.raw


def aead_encrypt(key, nonce, message, associated):
    """`message` sealed under `key` and `nonce`, the 16-byte tag at its end."""
    out = ctypes.create_string_buffer(len(message) + TAG_BYTES)
    written = _ull(0)
    _aead_encrypt(out, ctypes.byref(written), bytes(message), len(message), bytes(associated), len(associated),
                  None, _sized('a nonce', nonce, NONCE_BYTES), _sized('a key', key, KEY_BYTES))
    return out.raw[:written.value]


def aead_decrypt(key, nonce, sealed, associated):
    """What `sealed` holds, or None when it does not open under `key`, `nonce` and
    `associated`."""
    if len(sealed) < TAG_BYTES:
        return None
    out = ctypes.create_string_buffer(max(1, len(sealed) - TAG_BYTES))
    read = _ull(0)
    if _aead_decrypt(out, ctypes.byref(read), None, bytes(sealed), len(sealed), bytes(associated), len(associated),
                     _sized('a nonce', nonce, NONCE_BYTES), _sized('a key', key, KEY_BYTES)) != 0:
        return None
    return out.raw[:read.value]
