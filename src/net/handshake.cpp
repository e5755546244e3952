/*
 * Runs the handshake that turns a shared join code into the keys of a connection, and makes the
 * proofs that tie a connection to a game. The joiner calls joiner_hello, joiner_take_reply and
 * joiner_take_proof in that order on one Joiner; the host answers with host_take_hello and
 * host_take_proof on one Answer. Each step leaves in that struct what the next needs, so none may
 * be skipped. Once the proofs match, keys_of derives the same four keys on both sides and
 * begin_sealing assigns them to directions.
 */
#include "net/handshake.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "net/frame.h"

namespace net {
namespace {

using cpace::Bytes;
using cpace::view;

constexpr std::string_view CI_NAME = "Lumenjoust link";

const Bytes& channel() {
  static const Bytes ci = cpace::lv_cat({view(CI_NAME), view("joiner"), view("host")});
  return ci;
}

// The associated data of both shares: the link's magic and protocol, as the hello has them.
Bytes associated(uint16_t protocol) {
  return {uint8_t(MAGIC >> 24), uint8_t(MAGIC >> 16), uint8_t(MAGIC >> 8), uint8_t(MAGIC),
          uint8_t(protocol >> 8), uint8_t(protocol)};
}

// Padded to six digits, so code 42 becomes "000042" on both sides; the remainder keeps the text
// within the buffer.
std::string prs_of(uint32_t code) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%06u", unsigned(code % 1000000));
  return digits;
}

// A hash of the label, keyed with `isk`: another label gives an unrelated key, and two sides get
// the same key only from the same `isk` and label.
Key derive(const cpace::Isk& isk, std::string_view label) {
  Key out;
  crypto_generichash(out.data(), out.size(), view(label).data(), label.size(), isk.data(), isk.size());
  return out;
}

Keys keys_of(const cpace::Isk& isk) {
  Keys k;
  k.joiner_to_host = derive(isk, "lumenjoust joiner to host");
  k.host_to_joiner = derive(isk, "lumenjoust host to joiner");
  k.binding = derive(isk, "lumenjoust binding");
  k.session = derive(isk, "lumenjoust session");
  return k;
}

std::vector<uint8_t> tag_frame(const cpace::Tag& t) {
  std::vector<uint8_t> out(TAG_FRAME_BYTES);
  out[0] = uint8_t(Handshake::proof);
  std::copy(t.begin(), t.end(), out.begin() + 1);
  return out;
}

bool read_tag(const uint8_t* data, size_t size, cpace::Tag& t) {
  if (size != TAG_FRAME_BYTES || data[0] != uint8_t(Handshake::proof)) return false;
  std::memcpy(t.data(), data + 1, t.size());
  return true;
}

}  // namespace

// Fills `j` for the later steps. The body is 55 bytes: the type at 0, magic and protocol at 1..6,
// the sid at 7..22 and the share at 23..54, the offsets host_take_hello reads from.
std::vector<uint8_t> joiner_hello(Joiner& j, uint32_t code) {
  j.sid.resize(SID_BYTES);
  randombytes_buf(j.sid.data(), j.sid.size());
  j.y = cpace::sample_scalar();
  cpace::calculate_generator(prs_of(code), channel(), j.sid, j.g);
  cpace::scalar_mult(j.y, j.g, j.ya);
  const Bytes ad = associated(PROTOCOL_VERSION);
  std::vector<uint8_t> out(HELLO_BYTES);
  out[0] = uint8_t(Handshake::hello);
  auto at = std::copy(ad.begin(), ad.end(), out.begin() + 1);
  at = std::copy(j.sid.begin(), j.sid.end(), at);
  std::copy(j.ya.begin(), j.ya.end(), at);
  return out;
}

bool joiner_take_reply(Joiner& j, const uint8_t* data, size_t size, std::vector<uint8_t>& proof, std::string& why) {
  if (size != REPLY_BYTES || data[0] != uint8_t(Handshake::reply)) {
    why = "the host did not answer the handshake";
    return false;
  }
  std::memcpy(j.yb.data(), data + 1, j.yb.size());
  cpace::Point k;
  if (!cpace::scalar_mult_vfy(j.y, j.yb, k)) {
    why = "the host's share is not a point of the group";
    return false;
  }
  const Bytes ad = associated(PROTOCOL_VERSION);
  j.isk = cpace::intermediate_session_key(j.sid, k, j.ya, ad, j.yb, ad);
  // The raw shared point is wiped once `isk` is made from it; nothing later needs it.
  sodium_memzero(k.data(), k.size());
  proof = tag_frame(cpace::confirmation_tag(j.sid, j.isk, j.ya, ad));
  return true;
}

Heard joiner_take_proof(const Joiner& j, const uint8_t* data, size_t size, Keys& keys) {
  cpace::Tag tb;
  if (!read_tag(data, size, tb)) return Heard::bad;
  // The host's tag is made over its own share, yb, where the joiner's is made over ya, so a tag
  // merely echoed back does not pass.
  if (!cpace::same_tag(tb, cpace::confirmation_tag(j.sid, j.isk, j.yb, associated(PROTOCOL_VERSION))))
    return Heard::wrong_code;
  keys = keys_of(j.isk);
  return Heard::ok;
}

Heard host_take_hello(Answer& a, uint32_t code, const uint8_t* data, size_t size, std::vector<uint8_t>& reply,
                      uint16_t& protocol) {
  // The magic and the protocol first: a hello of another version may be of another size.
  if (size < 7 || data[0] != uint8_t(Handshake::hello)) return Heard::bad;
  const uint32_t magic = uint32_t(data[1]) << 24 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 8 | data[4];
  if (magic != MAGIC) return Heard::bad;
  // Set before the comparison, so the caller knows the other version when other_protocol is
  // returned; `a` is still untouched then.
  protocol = uint16_t(data[5] << 8 | data[6]);
  if (protocol != PROTOCOL_VERSION) return Heard::other_protocol;
  if (size != HELLO_BYTES) return Heard::bad;
  a.sid.assign(data + 7, data + 7 + SID_BYTES);
  std::memcpy(a.ya.data(), data + 7 + SID_BYTES, a.ya.size());
  a.y = cpace::sample_scalar();
  cpace::Point k;
  // The order matters: the generator comes from the code and the caller's sid, yb from that
  // generator, and k from the caller's share with the same scalar.
  if (!cpace::calculate_generator(prs_of(code), channel(), a.sid, a.g) || !cpace::scalar_mult(a.y, a.g, a.yb) ||
      !cpace::scalar_mult_vfy(a.y, a.ya, k))
    return Heard::bad;  // the caller's share is not a point, or a small one
  const Bytes ad = associated(PROTOCOL_VERSION);
  a.isk = cpace::intermediate_session_key(a.sid, k, a.ya, ad, a.yb, ad);
  sodium_memzero(k.data(), k.size());
  reply.assign(REPLY_BYTES, uint8_t(Handshake::reply));
  std::copy(a.yb.begin(), a.yb.end(), reply.begin() + 1);
  return Heard::ok;
}

// The host's own proof is made only after the caller's has matched, so a caller with a wrong code
// gets no tag from the host. On false `proof` and `keys` stay as they were.
bool host_take_proof(const Answer& a, const uint8_t* data, size_t size, std::vector<uint8_t>& proof, Keys& keys) {
  cpace::Tag ta;
  const Bytes ad = associated(PROTOCOL_VERSION);
  if (!read_tag(data, size, ta) || !cpace::same_tag(ta, cpace::confirmation_tag(a.sid, a.isk, a.ya, ad)))
    return false;
  proof = tag_frame(cpace::confirmation_tag(a.sid, a.isk, a.yb, ad));
  keys = keys_of(a.isk);
  return true;
}

void begin_sealing(Sealed& s, const Keys& keys, bool host) {
  s.keys = keys;
  // Crosswise, so that one side's `out` has the key of the other side's `in`. s.link is left
  // alone.
  s.in = Sealer{host ? keys.joiner_to_host : keys.host_to_joiner, 0};
  s.out = Sealer{host ? keys.host_to_joiner : keys.joiner_to_host, 0};
}

std::vector<uint8_t> refused(Refusal why) {
  return {uint8_t(Handshake::refused), uint8_t(why), uint8_t(PROTOCOL_VERSION >> 8), uint8_t(PROTOCOL_VERSION)};
}

bool read_refused(const uint8_t* data, size_t size, std::string& why) {
  if (size != REFUSED_BYTES || data[0] != uint8_t(Handshake::refused)) return false;
  // A reason not known here gives false with `why` untouched, as if the frame were no refusal.
  if (data[1] == uint8_t(Refusal::wrong_code))
    why = "wrong join code";
  else if (data[1] == uint8_t(Refusal::protocol))
    why = "the other side speaks protocol " + std::to_string(data[2] << 8 | data[3]);
  else
    return false;
  return true;
}

std::array<uint8_t, 32> game_proof(const Key& session, const Key& binding, bool from_joiner) {
  const std::string_view label = from_joiner ? "joiner resume" : "host resume";
  const cpace::View text = view(label);
  // The binding belongs to one connection, so a proof made on another does not match here; the
  // label keeps the joiner's proof from passing as the host's.
  Bytes message(text.begin(), text.end());
  message.insert(message.end(), binding.begin(), binding.end());
  std::array<uint8_t, 32> out;
  crypto_generichash(out.data(), out.size(), message.data(), message.size(), session.data(), session.size());
  return out;
}

bool same_proof(const std::array<uint8_t, 32>& a, const std::array<uint8_t, 32>& b) {
  // crypto_verify_32 gives 0 for equal and takes the same time wherever the bytes differ.
  return crypto_verify_32(a.data(), b.data()) == 0;
}

}  // namespace net
