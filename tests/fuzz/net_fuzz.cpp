// The link's frame reader and the turn check on any bytes from a peer: the first byte
// cuts the rest into pieces of 1 to 16 bytes as they would come from the link, the
// second picks a position of a random game to hold turns against. Every frame taken must
// encode back to the very bytes it came from and decode again; a turn the check allows must be
// one the engine can make; nothing may crash or grow without bound.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <random>
#include <vector>

#include "engine/board.h"
#include "engine/turns.h"
#include "net/check.h"
#include "net/frame.h"
#include "../common/random_game.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t piece = 1 + data[0] % 16;
  const engine::Board& board = positions()[data[1] % positions().size()];
  data += 2;
  size -= 2;
  net::Reader reader;
  size_t taken = 0;  // where the next frame starts in the stream
  for (size_t at = 0; at < size; at += piece) {
    reader.feed(data + at, std::min(piece, size - at));
    net::Frame f;
    std::string why;
    int r;
    while ((r = reader.next(f, why)) == 1) {
      const std::vector<uint8_t> bytes = net::encode(f);
      require(bytes.size() >= 3 && bytes.size() <= net::MAX_FRAME + 2, "an encoded frame out of bounds");
      require(taken + bytes.size() <= size && std::equal(bytes.begin(), bytes.end(), data + taken),
              "a frame taken is not the bytes it came from");
      taken += bytes.size();
      net::Frame again;
      std::string why_again;
      require(net::decode(bytes.data() + 2, bytes.size() - 2, again, why_again), "a frame taken does not decode again");
      require(net::encode(again) == bytes, "a frame does not come back as it went");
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
    if (r < 0) {
      require(!why.empty(), "a bad frame without a reason");
      break;
    }
  }
  return 0;
}
