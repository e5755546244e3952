// The link's road from the other side's bytes, under any bytes a peer can send: the first
// byte picks the road and cuts the rest into pieces of 1 to 16 bytes as they would come
// from the link, the second picks a position of a random game to hold turns against.
//
// - frames: every frame taken must encode back to the very bytes it came from and decode
//   again; a turn the check allows must be one the engine can make.
// - sealed: the same frames sealed under a connection's key and opened again come back
//   whole, and the bytes of any frame opened under the wrong count do not.
// - handshake: the frames as a caller's hello and proof at the host, and as the host's
//   reply and proof at a joiner: a share that is no point or a small one is refused, a
//   proof is taken only from one that holds the code, and nothing crashes.
// Nothing may crash or grow without bound.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <random>
#include <vector>

#include "engine/board.h"
#include "engine/turns.h"
#include "net/check.h"
#include "net/cpace.h"
#include "net/frame.h"
#include "net/handshake.h"
#include "net/seal.h"
#include "../common/random_game.h"

namespace {

constexpr uint32_t CODE = 123456;

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "net: %s\n", what);
    std::abort();
  }
}

const std::vector<engine::Board>& positions() {
  static const std::vector<engine::Board> boards = [] {
    std::vector<engine::Board> out;
    std::mt19937 random(3);
    while (out.size() < 64) {
      const int length = int(random() % 60);
      out.push_back(random_game(random, length));  // an ended game too: no turn may pass it
    }
    return out;
  }();
  return boards;
}

void take_frame(const uint8_t* body, size_t size, const engine::Board& board) {
  net::Frame f;
  std::string why;
  if (!net::decode(body, size, f, why)) {
    require(!why.empty(), "a bad frame without a reason");
    return;
  }
  const std::vector<uint8_t> bytes = net::encode(f);
  require(bytes.size() >= 1 && bytes.size() <= net::MAX_FRAME, "an encoded frame out of bounds");
  require(bytes.size() == size && std::equal(bytes.begin(), bytes.end(), body), "a frame taken is not its bytes");
  if (f.type == net::Type::turn) {
    engine::Turn t;
    std::string refused;
    if (net::check_turn(board, f.turn, t, refused)) {
      engine::Board after = board;
      engine::make(after, t);
      require(after.side != board.side, "a turn allowed that does not pass the turn");
    } else {
      require(!refused.empty(), "a turn refused without a reason");
    }
  }
}

void sealed(const uint8_t* body, size_t size, const engine::Board& board) {
  if (size > net::MAX_FRAME) return;
  net::Sealer out, in, late;
  out.key[0] = in.key[0] = late.key[0] = 7;
  late.count = 1;
  const std::vector<uint8_t> plain(body, body + size);
  const std::vector<uint8_t> wire = net::seal(out, plain);
  require(wire.size() == 2 + size + net::SEAL_BYTES, "a sealed frame of the wrong size");
  std::vector<uint8_t> opened;
  require(!net::open(late, wire.data() + 2, wire.size() - 2, opened), "a frame opened under the wrong count");
  require(net::open(in, wire.data() + 2, wire.size() - 2, opened) && opened == plain, "a sealed frame lost");
  take_frame(opened.data(), opened.size(), board);
  // The same bytes as a forged frame: they do not open.
  require(!net::open(in, body, size, opened), "forged bytes opened");
}

// The frames of the stream, in turn, at each step of both sides' handshakes.
struct Handshakes {
  net::Answer host;
  int host_step = 0;
  net::Joiner joiner;
  int joiner_step = 0;

  void take(const uint8_t* body, size_t size) {
    std::vector<uint8_t> out;
    net::Keys keys;
    std::string why;
    uint16_t protocol = 0;
    if (host_step == 0) {
      if (net::host_take_hello(host, CODE, body, size, out, protocol) == net::Heard::ok) {
        require(out.size() == net::REPLY_BYTES, "a reply of the wrong size");
        host_step = 1;
      }
    } else {
      // The proof of a caller that holds the code would need its secret scalar: none here.
      require(!net::host_take_proof(host, body, size, out, keys), "a proof taken from a stranger");
    }
    if (joiner_step == 0) {
      net::joiner_hello(joiner, CODE);
      joiner_step = 1;
    }
    if (joiner_step == 1) {
      if (net::joiner_take_reply(joiner, body, size, out, why)) {
        require(out.size() == net::TAG_FRAME_BYTES, "a proof of the wrong size");
        joiner_step = 2;
      } else {
        require(!why.empty(), "a reply refused without a reason");
      }
    } else {
      require(net::joiner_take_proof(joiner, body, size, keys) != net::Heard::ok, "a host's proof taken from a stranger");
    }
    net::read_refused(body, size, why);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = net::cpace::ready();
  require(ready, "libsodium does not start");
  if (size < 2) return 0;
  const int road = data[0] / 16 % 3;
  const size_t piece = 1 + data[0] % 16;
  const engine::Board& board = positions()[data[1] % positions().size()];
  data += 2;
  size -= 2;
  net::Reader reader;
  Handshakes handshakes;
  for (size_t at = 0; at < size; at += piece) {
    reader.feed(data + at, std::min(piece, size - at));
    require(reader.buffered() <= net::MAX_WIRE + 2 + piece, "the reader holds more than a frame");
    const uint8_t* body;
    size_t length;
    std::string why;
    int r;
    while ((r = reader.next(body, length, why)) == 1) {
      require(length >= 1 && length <= net::MAX_WIRE, "a frame of a length out of range");
      if (road == 0) take_frame(body, length, board);
      if (road == 1) sealed(body, length, board);
      if (road == 2) handshakes.take(body, length);
    }
    if (r < 0) {
      require(!why.empty(), "a bad length without a reason");
      break;
    }
  }
  return 0;
}
