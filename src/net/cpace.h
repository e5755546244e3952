// CPace, the balanced password-authenticated key exchange of the CFRG's draft
// (draft-irtf-cfrg-cpace-21), over ristretto255 and SHA-512 with initiator-responder
// transcripts, and the draft's explicit key confirmation. Every group operation and hash
// is libsodium's; this file only strings them together as the draft says.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace net::cpace {

using Bytes = std::vector<uint8_t>;
using Point = std::array<uint8_t, 32>;   // a group element, encoded
using Scalar = std::array<uint8_t, 32>;
using Isk = std::array<uint8_t, 64>;     // the intermediate session key
using Tag = std::array<uint8_t, 64>;

// libsodium ready for use; false when it cannot start (no randomness).
bool ready();

// prepend_len and lv_cat: each string after its length in LEB128.
void prepend_len(Bytes& out, const uint8_t* data, size_t size);
using View = std::span<const uint8_t>;
Bytes lv_cat(std::initializer_list<View> parts);
inline View view(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// The generator for PRS, CI and sid; false only if libsodium refuses the hash.
bool calculate_generator(std::string_view prs, const Bytes& ci, const Bytes& sid, Point& g);
Scalar sample_scalar();
// Y = y·g; false when g is not a point or the product is the identity.
bool scalar_mult(const Scalar& y, const Point& g, Point& out);
// K = y·X for a share X from the other side: false (the draft's G.I) when X does not
// decode or the product is the identity. The handshake ends there.
inline bool scalar_mult_vfy(const Scalar& y, const Point& x, Point& out) { return scalar_mult(y, x, out); }

// ISK = SHA-512(lv_cat(DSI_ISK, sid, K) || lv_cat(Ya, ADa) || lv_cat(Yb, ADb)).
Isk intermediate_session_key(const Bytes& sid, const Point& k, const Point& ya, const Bytes& ada, const Point& yb,
                             const Bytes& adb);
// Ta or Tb: HMAC-SHA-512 under SHA-512("CPaceMac" || sid || ISK) of lv_cat(Y, AD).
Tag confirmation_tag(const Bytes& sid, const Isk& isk, const Point& y, const Bytes& ad);
// A tag compared in constant time.
bool same_tag(const Tag& a, const Tag& b);

}  // namespace net::cpace
