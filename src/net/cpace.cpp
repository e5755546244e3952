/*
 * Assembles the byte strings of the key exchange and hands them to libsodium. Each step feeds the
 * next: the shared secret gives a generator, a random scalar times it gives a share, and that
 * scalar times the other side's share gives the point hashed into the session key. The
 * confirmation tags are then keyed from that session key. ready must succeed before the rest is
 * used.
 */
#include "net/cpace.h"

#include <sodium.h>

namespace net::cpace {
namespace {

constexpr std::string_view DSI = "CPaceRistretto255";
constexpr std::string_view DSI_ISK = "CPaceRistretto255_ISK";
constexpr size_t SHA512_BLOCK = 128;  // the hash's input block: PRS fills the first

void sha512(const Bytes& in, uint8_t out[64]) { crypto_hash_sha512(out, in.data(), in.size()); }

}  // namespace

bool ready() { return sodium_init() >= 0; }

void prepend_len(Bytes& out, const uint8_t* data, size_t size) {
  // Seven bits go into each byte, lowest first, with the top bit set while more follow: 200
  // becomes 0xC8 0x01. The do-while makes a size of 0 still write one zero byte.
  size_t length = size;
  do {
    const uint8_t low = uint8_t(length & 0x7F);
    length >>= 7;
    out.push_back(length ? uint8_t(low | 0x80) : low);
  } while (length);
  out.insert(out.end(), data, data + size);
}

Bytes lv_cat(std::initializer_list<View> parts) {
  Bytes out;
  for (const auto& p : parts) prepend_len(out, p.data(), p.size());
  return out;
}

bool calculate_generator(std::string_view prs, const Bytes& ci, const Bytes& sid, Point& g) {
  Bytes with_len;
  prepend_len(with_len, view(prs).data(), prs.size());
  const size_t dsi_len = DSI.size() + 1;  // both are short: one length byte
  // The last 1 is the padding's own length byte. An 8-byte secret gives 9 + 18 + 1 = 28, hence 100
  // zeros, and `ci` starts exactly at byte 128.
  const size_t used = with_len.size() + dsi_len + 1;
  const Bytes zpad(used < SHA512_BLOCK ? SHA512_BLOCK - used : 0, 0);
  const Bytes generator_string = lv_cat({view(DSI), view(prs), zpad, ci, sid});
  uint8_t hash[64];
  sha512(generator_string, hash);
  return crypto_core_ristretto255_from_hash(g.data(), hash) == 0;
}

Scalar sample_scalar() {
  Scalar y;
  crypto_core_ristretto255_scalar_random(y.data());
  return y;
}

bool scalar_mult(const Scalar& y, const Point& g, Point& out) {
  return crypto_scalarmult_ristretto255(out.data(), y.data(), g.data()) == 0;
}

Isk intermediate_session_key(const Bytes& sid, const Point& k, const Point& ya, const Bytes& ada, const Point& yb,
                             const Bytes& adb) {
  Bytes in = lv_cat({view(DSI_ISK), sid, k});
  // The shares are joined in the order given, not sorted, so both sides must pass the same one as
  // `ya` or their keys differ.
  const Bytes a = lv_cat({ya, ada}), b = lv_cat({yb, adb});
  in.insert(in.end(), a.begin(), a.end());
  in.insert(in.end(), b.begin(), b.end());
  Isk isk;
  sha512(in, isk.data());
  return isk;
}

Tag confirmation_tag(const Bytes& sid, const Isk& isk, const Point& y, const Bytes& ad) {
  const View label = view("CPaceMac");
  // Label, sid and key are joined here without lengths, unlike the message below.
  Bytes key_in(label.begin(), label.end());
  key_in.insert(key_in.end(), sid.begin(), sid.end());
  key_in.insert(key_in.end(), isk.begin(), isk.end());
  uint8_t mac_key[64];
  sha512(key_in, mac_key);
  const Bytes message = lv_cat({y, ad});
  crypto_auth_hmacsha512_state state;
  crypto_auth_hmacsha512_init(&state, mac_key, sizeof mac_key);
  crypto_auth_hmacsha512_update(&state, message.data(), message.size());
  Tag tag;
  crypto_auth_hmacsha512_final(&state, tag.data());
  sodium_memzero(mac_key, sizeof mac_key);
  return tag;
}

bool same_tag(const Tag& a, const Tag& b) { return crypto_verify_64(a.data(), b.data()) == 0; }

}  // namespace net::cpace
