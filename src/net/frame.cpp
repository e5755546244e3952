/*
 * Turns a Frame into the bytes of its type and payload and back, and cuts a received byte stream
 * into frames. Outgoing data passes encode and then wire; incoming data passes Reader::feed,
 * Reader::next and then decode. encode and decode must go through the fields of a type in the same
 * order and widths, since nothing in the bytes marks a field. decode draws the payload through a
 * Cursor that remembers its first failure, so the verdict is taken once, at the end.
 */
#include "net/frame.h"

namespace net {
namespace {

void put8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, uint16_t(v >> 16));
  put16(out, uint16_t(v));
}
void put64(std::vector<uint8_t>& out, uint64_t v) {
  put32(out, uint32_t(v >> 32));
  put32(out, uint32_t(v));
}
// The length takes one byte, so a text must stay under 256 characters: one of 256 would be
// announced as 0 with its bytes still following. The limits decode holds texts to, 9 and 64, are
// far below that.
void put_text(std::vector<uint8_t>& out, const std::string& s) {
  put8(out, uint8_t(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Reads a payload front to back; any read past its end or any value out of range leaves
// it failed with the first reason.
struct Cursor {
  const uint8_t* p;
  size_t left;
  std::string why;

  // Emptying `left` stops the reading for good, and the first reason is kept because later ones
  // only follow from it. The false lets a caller fail and return in one statement.
  bool fail(const std::string& reason) {
    if (why.empty()) why = reason;
    left = 0;
    return false;
  }
  uint64_t get(int bytes) {
    // A failed cursor gives 0 without moving, which lets decode read on through the remaining
    // fields with no test after each.
    if (!why.empty()) return 0;
    if (left < size_t(bytes)) {
      fail("frame too short");
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | *p++;
    left -= size_t(bytes);
    return v;
  }
  uint8_t u8() { return uint8_t(get(1)); }
  uint16_t u16() { return uint16_t(get(2)); }
  uint32_t u32() { return uint32_t(get(4)); }
  uint64_t u64() { return get(8); }
  // A length-prefixed text of printable ASCII, 1..limit characters (0 allowed if `empty`).
  std::string text(size_t limit, bool empty, const char* what) {
    const size_t n = u8();
    if (!why.empty()) return {};
    if ((n == 0 && !empty) || n > limit) {
      fail(std::string(what) + " of a wrong length");
      return {};
    }
    if (left < n) {
      fail("frame too short");
      return {};
    }
    std::string s(reinterpret_cast<const char*>(p), n);
    p += n;
    left -= n;
    // A byte of 0x80 or more is refused whether char is signed (it is then below ' ') or not
    // (above '~').
    for (char c : s)
      if (c < ' ' || c > '~') {
        fail(std::string(what) + " with a character that is not printable");
        return {};
      }
    return s;
  }
  bool player(uint8_t& out) {
    out = u8();
    if (why.empty() && out != 1 && out != 2) return fail("no such player");
    return why.empty();
  }
  bool end() {
    if (why.empty() && left != 0) return fail("frame too long for its type");
    return why.empty();
  }
};

}  // namespace

std::vector<uint8_t> encode(const Frame& f) {
  std::vector<uint8_t> out;
  out.reserve(MAX_FRAME);
  put8(out, uint8_t(f.type));
  switch (f.type) {
    case Type::greeting:
      put_text(out, f.greeting.program);
      put64(out, f.greeting.rules);
      put8(out, f.greeting.has_proof ? 1 : 0);
      if (f.greeting.has_proof) out.insert(out.end(), f.greeting.proof.begin(), f.greeting.proof.end());
      break;
    case Type::name:
    case Type::ready:
      put8(out, f.player);
      put_text(out, f.text);
      break;
    case Type::give_up:
      put8(out, f.player);
      break;
    case Type::start:
      put_text(out, f.start.names[0]);
      put_text(out, f.start.names[1]);
      put8(out, f.start.host_plays);
      // 64 cells of 3 bytes make 192; with two names of 9 the whole frame is 1 + 20 + 1 + 192 + 1
      // = 215 bytes, well within MAX_FRAME.
      for (const auto& cell : f.start.position.cells)
        for (uint8_t b : cell) put8(out, b);
      put8(out, f.start.position.to_move);
      break;
    case Type::turn:
      put32(out, f.turn.sequence);
      put8(out, f.turn.kind);
      put8(out, f.turn.from);
      put8(out, f.turn.to);
      put8(out, f.turn.facing);
      put8(out, f.turn.fire ? 1 : 0);
      put64(out, f.turn.hash);
      put8(out, f.turn.cursor);
      break;
    case Type::ping:
    case Type::pong:
      put64(out, f.stamp);
      break;
    case Type::goodbye:
      put8(out, f.reason);
      put_text(out, f.text);
      break;
    case Type::resume:
      put32(out, f.sequence);
      break;
  }
  return out;
}

std::vector<uint8_t> wire(const std::vector<uint8_t>& body) {
  std::vector<uint8_t> out;
  out.reserve(body.size() + 2);
  // The length leaves out its own two bytes. The largest sealed body, 528 bytes, is announced as
  // 02 10.
  put16(out, uint16_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// `f` is reset first and then filled as the fields come, so after a false it may hold half a frame
// and must not be used.
bool decode(const uint8_t* data, size_t size, Frame& f, std::string& why) {
  f = Frame{};
  if (size == 0 || size > MAX_FRAME) {
    why = size == 0 ? "empty frame" : "frame longer than 512 bytes";
    return false;
  }
  Cursor c{data + 1, size - 1, {}};
  const uint8_t type = data[0];
  // Checked before the cast, as the switch has no default. The handshake's types, 16 to 19, lie
  // outside 1..10 and are refused here.
  if (type < uint8_t(Type::greeting) || type > uint8_t(Type::resume)) {
    why = "unknown frame type " + std::to_string(type);
    return false;
  }
  f.type = Type(type);
  switch (f.type) {
    case Type::greeting: {
      f.greeting.program = c.text(MAX_TEXT, false, "program version");
      f.greeting.rules = c.u64();
      const uint8_t flag = c.u8();
      if (c.why.empty() && flag > 1) c.fail("a greeting out of range");
      f.greeting.has_proof = flag == 1;
      if (f.greeting.has_proof)
        for (uint8_t& b : f.greeting.proof) b = c.u8();
      break;
    }
    case Type::name:
    case Type::ready:
      c.player(f.player);
      f.text = c.text(MAX_NAME, false, "name");
      break;
    case Type::give_up:
      c.player(f.player);
      break;
    case Type::start: {
      f.start.names[0] = c.text(MAX_NAME, false, "name");
      f.start.names[1] = c.text(MAX_NAME, false, "name");
      f.start.host_plays = c.u8();
      if (c.why.empty() && f.start.host_plays != 1 && f.start.host_plays != 2) c.fail("no such player");
      for (auto& cell : f.start.position.cells) {
        cell[0] = c.u8();
        cell[1] = c.u8();
        cell[2] = c.u8();
        // Owner and kind are both zero or both set: {0, 3, 0} is refused, and so is {1, 0, 0}. An
        // empty square may carry any facing up to 7.
        if (c.why.empty() && (cell[0] > 2 || cell[1] > 6 || cell[2] > 7 || (cell[0] == 0) != (cell[1] == 0)))
          c.fail("a square of the position out of range");
      }
      f.start.position.to_move = c.u8();
      if (c.why.empty() && f.start.position.to_move != 1 && f.start.position.to_move != 2)
        c.fail("no such player");
      break;
    }
    case Type::turn:
      f.turn.sequence = c.u32();
      f.turn.kind = c.u8();
      f.turn.from = c.u8();
      f.turn.to = c.u8();
      f.turn.facing = c.u8();
      {
        // The braces end the scope of `fire` before the next case label; a jump past its
        // initialization would not compile.
        const uint8_t fire = c.u8();
        f.turn.fire = fire == 1;
        if (c.why.empty() && (f.turn.kind > 3 || f.turn.from > 63 || f.turn.to > 63 || f.turn.facing > 7 || fire > 1))
          c.fail("a turn out of range");
      }
      f.turn.hash = c.u64();
      f.turn.cursor = c.u8();
      if (c.why.empty() && f.turn.cursor > 63) c.fail("a turn out of range");
      break;
    case Type::ping:
    case Type::pong:
      f.stamp = c.u64();
      break;
    case Type::goodbye:
      f.reason = c.u8();
      f.text = c.text(MAX_TEXT, true, "reason");
      break;
    case Type::resume:
      f.sequence = c.u32();
      break;
  }
  c.end();
  if (!c.why.empty()) {
    why = c.why;
    return false;
  }
  return true;
}

void Reader::feed(const uint8_t* data, size_t size) {
  if (failed_) return;
  if (start_ > 0) {  // the frames taken since the last feed
    buffer_.erase(buffer_.begin(), buffer_.begin() + long(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), data, data + size);
}

int Reader::next(const uint8_t*& data, size_t& size, std::string& why) {
  if (failed_) {
    why = failure_;
    return -1;
  }
  const size_t have = buffer_.size() - start_;
  if (have < 2) return 0;
  const size_t length = size_t(buffer_[start_]) << 8 | buffer_[start_ + 1];
  if (length == 0 || length > MAX_WIRE) {
    // After a wrong length there is no telling where the next frame begins, so the stream cannot
    // be picked up again.
    failed_ = true;
    failure_ = why = length == 0 ? "empty frame" : "frame longer than " + std::to_string(MAX_WIRE) + " bytes";
    return -1;
  }
  // start_ stays put, and the same length is read again once more bytes have come: with 100 bytes
  // of an announced 528 in, the answer is 0.
  if (have < 2 + length) return 0;
  data = buffer_.data() + start_ + 2;
  size = length;
  start_ += 2 + length;
  return 1;
}

}  // namespace net
