// The frames two machines exchange for a game between them (docs/LINK.md): a type byte
// and its payload, sealed on the wire after the handshake (net/seal.h). On the wire every
// frame is a 16-bit length (big-endian) and that many bytes. Every field is checked here
// for its size and range; what the game must check (turn order, legality, the state's
// hash) is the session's.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace net {

constexpr size_t MAX_FRAME = 512;          // type and payload
constexpr size_t SEAL_BYTES = 16;          // what sealing adds: the tag
constexpr size_t MAX_WIRE = MAX_FRAME + SEAL_BYTES;  // the most a length may say
constexpr uint32_t MAGIC = 0x4C4D4A4E;     // "LMJN"
constexpr uint16_t PROTOCOL_VERSION = 2;
constexpr size_t PROOF_BYTES = 32;         // a greeting's proof that a link is the game's
constexpr size_t MAX_NAME = 9;             // a player's name, as the game allows it
constexpr size_t MAX_TEXT = 64;            // a version string, a reason
constexpr uint32_t MAX_CODE = 999999;      // join codes are six digits

enum class Type : uint8_t {
  greeting = 1,  // both ways, first after the handshake: the program, its rules, the game
  name = 2,      // a player's name as typed in the new-game menu
  ready = 3,     // the player chose to play, under this name
  start = 4,     // host to joiner: the game begins (names, sides, the position)
  turn = 5,
  give_up = 6,
  ping = 7,      // keep-alive; answered by pong with the same stamp
  pong = 8,
  goodbye = 9,   // the link is closed on purpose, with the reason
  resume = 10,   // after a connection taken up again: the last turn this side has of the other's
};

struct Greeting {
  std::string program;   // the program's version
  uint64_t rules = 0;    // a hash of the rules and data files
  bool has_proof = false;
  std::array<uint8_t, PROOF_BYTES> proof{};  // that this connection is the game's, taken up again
};

// A position as the saved game holds it: 64 cells of owner, kind, facing (column by
// column, each from the top) and the player to move.
struct Position {
  uint8_t cells[64][3] = {};
  uint8_t to_move = 1;
};

struct Start {
  std::string names[2];  // player 1's, player 2's
  uint8_t host_plays = 1;
  Position position;
};

struct TurnFrame {
  uint32_t sequence = 0;  // 1 for the game's first turn, and on by one
  uint8_t kind = 0;       // 0 shot, 1 pass, 2 turn in place, 3 move
  uint8_t from = 0, to = 0;  // squares 0..63 (x * 8 + y)
  uint8_t facing = 0;     // 0..7, the piece's facing byte after the turn
  bool fire = false;
  uint64_t hash = 0;      // of the game's state after the turn
  uint8_t cursor = 0;     // the square of the cursor when the turn was done
};

struct Frame {
  Type type = Type::ping;
  Greeting greeting;
  uint8_t player = 0;     // name, ready, give_up: the player (1 or 2)
  std::string text;       // name, ready: the name; goodbye: the reason
  Start start;
  TurnFrame turn;
  uint64_t stamp = 0;     // ping, pong: random
  uint8_t reason = 0;     // goodbye
  uint32_t sequence = 0;  // resume
};

// The frame's type and payload. Fields out of range are not checked here: only
// well-formed frames are ever built.
std::vector<uint8_t> encode(const Frame& f);

// The frame of `size` bytes of type and payload, or false with `why`.
bool decode(const uint8_t* data, size_t size, Frame& f, std::string& why);

// `body` on the wire: its length, then itself.
std::vector<uint8_t> wire(const std::vector<uint8_t>& body);

// Bytes from the link in any pieces, frames' bytes out whole (without their length).
// What has been taken is let go at the next feed, once for all the frames of a read.
// After an error the reader stays failed.
class Reader {
 public:
  void feed(const uint8_t* data, size_t size);
  // The next whole frame: 1 with its `size` bytes at `data` (valid until the next feed), 0
  // when none is complete yet, -1 on a length out of range (`why` says what).
  int next(const uint8_t*& data, size_t& size, std::string& why);
  size_t buffered() const { return buffer_.size() - start_; }

 private:
  std::vector<uint8_t> buffer_;
  size_t start_ = 0;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace net
