// The handshake of a connection (docs/LINK.md): the joiner and the host run CPace on the
// join code and prove to each other that they hold it; the keys of the connection come
// out of it. Its frames go in the clear, each of one size; the code itself never does.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/cpace.h"
#include "net/link.h"
#include "net/seal.h"

namespace net {

enum class Handshake : uint8_t { hello = 16, reply = 17, proof = 18, refused = 19 };
enum class Refusal : uint8_t { wrong_code = 1, protocol = 2 };

constexpr size_t SID_BYTES = 16;
constexpr size_t HELLO_BYTES = 1 + 4 + 2 + SID_BYTES + 32;
constexpr size_t REPLY_BYTES = 1 + 32;
constexpr size_t TAG_FRAME_BYTES = 1 + 64;
constexpr size_t REFUSED_BYTES = 1 + 1 + 2;

// What a connection's handshake gives both sides.
struct Keys {
  Key joiner_to_host{}, host_to_joiner{};
  Key binding{};  // this connection's own: what a proof of the game is bound to
  Key session{};  // the game's, when this connection starts it
};

// A connection and what its handshake gave it: the keys, and each direction's seal.
struct Sealed {
  Link link;
  Keys keys;
  Sealer in, out;
};
// The seals of `keys` set for the side that speaks them (the host or the joiner).
void begin_sealing(Sealed& s, const Keys& keys, bool host);

// The joiner's side, step by step.
struct Joiner {
  cpace::Bytes sid;
  cpace::Scalar y{};
  cpace::Point g{}, ya{}, yb{};
  cpace::Isk isk{};
};
// The hello's frame body.
std::vector<uint8_t> joiner_hello(Joiner& j, uint32_t code);
// The host's reply taken: the proof (Ta) to send; false with `why`.
bool joiner_take_reply(Joiner& j, const uint8_t* data, size_t size, std::vector<uint8_t>& proof, std::string& why);
enum class Heard { ok, other_protocol, wrong_code, bad };
// The host's proof (Tb) taken: `ok` with the keys; `wrong_code` when the host does not hold
// the code; `bad` when it is no proof.
Heard joiner_take_proof(const Joiner& j, const uint8_t* data, size_t size, Keys& keys);

// The host's side for one caller.
struct Answer {
  cpace::Bytes sid;
  cpace::Scalar y{};
  cpace::Point g{}, ya{}, yb{};
  cpace::Isk isk{};
};
// A caller's hello taken: the reply (Yb) to send. `other_protocol`: a hello of another
// version of the link (refuse it with `refused`); `bad`: anything else that is not a hello.
Heard host_take_hello(Answer& a, uint32_t code, const uint8_t* data, size_t size, std::vector<uint8_t>& reply,
                      uint16_t& protocol);
// The caller's proof (Ta) taken: true when it proves the code, with the host's proof (Tb)
// to send and the keys.
bool host_take_proof(const Answer& a, const uint8_t* data, size_t size, std::vector<uint8_t>& proof, Keys& keys);

std::vector<uint8_t> refused(Refusal why);
// A refusal taken by the joiner: what it says, for the player; false when it is none.
bool read_refused(const uint8_t* data, size_t size, std::string& why);

// That this connection (its binding) belongs to the game of `session`, as one side says it.
std::array<uint8_t, 32> game_proof(const Key& session, const Key& binding, bool from_joiner);
bool same_proof(const std::array<uint8_t, 32>& a, const std::array<uint8_t, 32>& b);

}  // namespace net
