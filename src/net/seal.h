// Frames sealed for one direction of one connection: ChaCha20-Poly1305 (libsodium's IETF
// construction) under that direction's key, the nonce the count of frames sealed before,
// the frame's length bytes as associated data. A frame dropped, replayed or moved on the
// way fails to open, since the counts no longer agree.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/frame.h"

namespace net {

using Key = std::array<uint8_t, 32>;

struct Sealer {
  Key key{};
  uint64_t count = 0;  // frames sealed (or opened) so far
};

// `body` (at most MAX_FRAME bytes) sealed, as it goes on the wire: its length first.
std::vector<uint8_t> seal(Sealer& s, const std::vector<uint8_t>& body);
// The `size` bytes that followed a length on the wire, opened into `body`; false when
// they do not open under this key and count.
bool open(Sealer& s, const uint8_t* data, size_t size, std::vector<uint8_t>& body);

// The first frame after a connection's handshake opened: the other side's greeting, or
// false when it is not one.
bool open_greeting(Sealer& s, const uint8_t* data, size_t size, Greeting& greeting);

}  // namespace net
