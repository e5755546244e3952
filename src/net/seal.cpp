/*
 * Turns a frame's body into its sealed wire form and back. Both directions build the nonce from
 * the count in their own `Sealer`, so the two ends agree only while frames are opened in the order
 * they were sealed. `open_greeting` puts the decoding and a check of the type on top of `open`.
 */
#include "net/seal.h"

#include <sodium.h>

#include "net/frame.h"

namespace net {
namespace {

std::array<uint8_t, crypto_aead_chacha20poly1305_IETF_NPUBBYTES> nonce_of(uint64_t count) {
  std::array<uint8_t, crypto_aead_chacha20poly1305_IETF_NPUBBYTES> n{};
  // Big-endian in the last 8 bytes, the first 4 staying zero: count 258 ends in 01 02.
  for (int i = 0; i < 8; ++i) n[n.size() - 1 - size_t(i)] = uint8_t(count >> (8 * i));
  return n;
}

}  // namespace

static_assert(crypto_aead_chacha20poly1305_IETF_ABYTES == SEAL_BYTES);

std::vector<uint8_t> seal(Sealer& s, const std::vector<uint8_t>& body) {
  const size_t length = body.size() + SEAL_BYTES;
  std::vector<uint8_t> out(2 + length);
  out[0] = uint8_t(length >> 8);
  out[1] = uint8_t(length);
  const auto n = nonce_of(s.count++);
  unsigned long long written = 0;
  crypto_aead_chacha20poly1305_ietf_encrypt(out.data() + 2, &written, body.data(), body.size(), out.data(), 2,
                                            nullptr, n.data(), s.key.data());
  return out;
}

bool open(Sealer& s, const uint8_t* data, size_t size, std::vector<uint8_t>& body) {
  if (size < SEAL_BYTES) return false;
  const uint8_t length[2] = {uint8_t(size >> 8), uint8_t(size)};
  body.resize(size - SEAL_BYTES);
  const auto n = nonce_of(s.count);
  unsigned long long read = 0;
  if (crypto_aead_chacha20poly1305_ietf_decrypt(body.data(), &read, nullptr, data, size, length, 2, n.data(),
                                                s.key.data()) != 0)
    return false;
  // A frame that failed leaves the count alone; only an opened one moves it on to the next nonce.
  ++s.count;
  return true;
}

bool open_greeting(Sealer& s, const uint8_t* data, size_t size, Greeting& greeting) {
  std::vector<uint8_t> body;
  Frame f;
  std::string why;
  if (!open(s, data, size, body) || !decode(body.data(), body.size(), f, why) || f.type != Type::greeting) return false;
  greeting = f.greeting;
  return true;
}

}  // namespace net
