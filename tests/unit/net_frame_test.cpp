// The link's frames: each type comes back as it went, in whatever pieces the bytes come;
// every malformed frame is refused with its reason, a length out of range leaves the
// reader failed; a turn from the other side is held to the rules.
#include <gtest/gtest.h>

#include "engine/board.h"
#include "net/check.h"
#include "net/frame.h"

namespace {

// Other tests pick from this list by index: 4 is the start, 5 the turn and 7 the ping. A new
// sample belongs at the end, or those numbers must change with it.
std::vector<net::Frame> samples() {
  std::vector<net::Frame> out;
  net::Frame f;
  f.type = net::Type::greeting;
  f.greeting.program = "0.1";
  f.greeting.rules = 0x0123456789ABCDEFull;
  out.push_back(f);
  // f is not reset here, so this second greeting keeps the program and rules of the first and
  // differs only by its proof. Setting the first and last of the 32 bytes shows up a proof that is
  // cut short or shifted.
  f.greeting.has_proof = true;
  f.greeting.proof[0] = 9;
  f.greeting.proof[31] = 0xFF;
  out.push_back(f);
  f = {};
  f.type = net::Type::name;
  f.player = 2;
  // The two spaces in a row must survive the trip.
  f.text = "Deep  Bot";
  out.push_back(f);
  f = {};
  f.type = net::Type::ready;
  f.player = 1;
  f.text = "Ann";
  out.push_back(f);
  f = {};
  f.type = net::Type::start;
  f.start.names[0] = "Ann";
  f.start.names[1] = "Bob";
  f.start.host_plays = 2;
  // One occupied square with values in all three places, which the test of positions out of range
  // then spoils one at a time.
  f.start.position.cells[3][0] = 1;
  f.start.position.cells[3][1] = 6;
  f.start.position.cells[3][2] = 4;
  f.start.position.to_move = 2;
  out.push_back(f);
  f = {};
  f.type = net::Type::turn;
  // 70000 is above 65535, so a sequence cut to 16 bits would come back as 4464. The last number
  // has eight different bytes, which shows up any change in their order.
  f.turn = {70000, 3, 9, 11, 7, true, 0xFEDCBA9876543210ull};
  out.push_back(f);
  f = {};
  f.type = net::Type::give_up;
  f.player = 2;
  out.push_back(f);
  f = {};
  f.type = net::Type::ping;
  f.stamp = 123456789;
  out.push_back(f);
  // Not reset either: the pong carries the ping's stamp.
  f.type = net::Type::pong;
  out.push_back(f);
  f = {};
  f.type = net::Type::goodbye;
  f.reason = 3;
  f.text = "";
  out.push_back(f);
  f = {};
  f.type = net::Type::resume;
  f.sequence = 41;
  out.push_back(f);
  return out;
}

// Compares encodings, so a field that encode() leaves out would not be noticed here.
bool same(const net::Frame& a, const net::Frame& b) { return net::encode(a) == net::encode(b); }

// The frames the reader gives, decoded: 0 at the end, or -1 at the first that is wrong.
int read_all(net::Reader& reader, std::vector<net::Frame>& got, std::string& why) {
  const uint8_t* data;
  size_t size;
  int r;
  // 1 means that a frame was given, 0 that more bytes are needed. A failure of the reader and one
  // of decode() both end as -1 with the reason in `why`, and the frames before it stay in `got`.
  while ((r = reader.next(data, size, why)) == 1) {
    net::Frame f;
    if (!net::decode(data, size, f, why)) return -1;
    got.push_back(f);
  }
  return r;
}

TEST(NetFrame, EveryTypeComesBackAsItWentInAnyPieces) {
  std::vector<uint8_t> stream;
  for (const net::Frame& f : samples()) {
    const std::vector<uint8_t> bytes = net::wire(net::encode(f));
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  // Single bytes split even the two-byte length, sevens fall across the frame borders, and the
  // whole stream brings many frames in one feed.
  for (size_t piece : {size_t(1), size_t(7), stream.size()}) {
    net::Reader reader;
    std::vector<net::Frame> got;
    for (size_t at = 0; at < stream.size(); at += piece) {
      reader.feed(stream.data() + at, std::min(piece, stream.size() - at));
      std::string why;
      // Reading after every piece shows that half a frame is a reason to wait and not an error.
      ASSERT_EQ(read_all(reader, got, why), 0) << why;
      EXPECT_LT(reader.buffered(), 2 + net::MAX_WIRE) << "what was taken is let go";
    }
    // An ASSERT, as the loop below indexes a second list by the size of this one.
    ASSERT_EQ(got.size(), samples().size()) << "pieces of " << piece;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(same(got[i], samples()[i])) << i;
  }
}

TEST(NetFrame, MalformedFramesAreRefusedWithTheirReason) {
  // Puts the length before the body by hand, high byte first, so a malformed body gets a correct
  // length: 513 bytes become 0x02 0x01.
  auto framed = [](std::vector<uint8_t> body) {
    std::vector<uint8_t> out{uint8_t(body.size() >> 8), uint8_t(body.size())};
    out.insert(out.end(), body.begin(), body.end());
    return out;
  };
  // The body without its length, so offsets count from the type byte: the sequence is in 1 to 4,
  // the kind in 5, the squares in 6 and 7, the facing in 8, fire in 9, and the cursor in 18.
  const std::vector<uint8_t> good_turn = net::encode(samples()[5]);
  auto turn_with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> b = good_turn;
    b[at] = value;
    return framed(b);
  };
  // 0x0211 is 2 * 256 + 17 = 529, one above the limit. All 529 bytes are there, so the refusal is
  // for the length and not for missing data.
  std::vector<uint8_t> oversized(2 + 529, 7);
  oversized[0] = 0x02;
  oversized[1] = 0x11;
  struct Case {
    std::vector<uint8_t> bytes;
    const char* why;
  };
  // There are two limits: 529 fails the one on the length sent, while 513 passes that and fails
  // the one of 512. A name of 10 is refused with all its letters present, one of 5 with a single
  // letter for running out of bytes.
  const Case cases[] = {
      {{0x00, 0x00}, "empty frame"},
      {oversized, "frame longer than 528 bytes"},
      {{0xFF, 0xFF}, "frame longer than 528 bytes"},
      {framed(std::vector<uint8_t>(513, 6)), "frame longer than 512 bytes"},
      {framed({0}), "unknown frame type 0"},
      {framed({42}), "unknown frame type 42"},
      {framed({6}), "frame too short"},
      {framed({6, 1, 0}), "frame too long for its type"},
      {framed({6, 3}), "no such player"},
      {framed({2, 1, 10, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'}), "name of a wrong length"},
      {framed({2, 1, 0}), "name of a wrong length"},
      {framed({2, 1, 2, 'A', '\n'}), "name with a character that is not printable"},
      {framed({2, 1, 5, 'A'}), "frame too short"},
      {framed({1, 1, '1', 0, 0, 0, 0, 0, 0, 0, 0, 2}), "a greeting out of range"},
      {framed({1, 1, '1', 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}), "frame too short"},
      {turn_with(5, 4), "a turn out of range"},     // the kind
      {turn_with(6, 64), "a turn out of range"},    // from
      {turn_with(8, 8), "a turn out of range"},     // facing
      {turn_with(9, 2), "a turn out of range"},     // fire
      {turn_with(18, 64), "a turn out of range"},   // the cursor
  };
  for (const Case& c : cases) {
    // A new reader for each case, because a failed one stays failed.
    net::Reader reader;
    reader.feed(c.bytes.data(), c.bytes.size());
    std::vector<net::Frame> got;
    std::string why;
    EXPECT_EQ(read_all(reader, got, why), -1) << c.why;
    EXPECT_EQ(why, c.why);
  }
  // A length out of range leaves the reader failed: a well-formed frame after it is not taken.
  net::Reader reader;
  // Only the two length bytes are fed: they are enough for the refusal, without waiting for a
  // body.
  reader.feed(oversized.data(), 2);
  const std::vector<uint8_t> ping = net::wire(net::encode(samples()[7]));
  reader.feed(ping.data(), ping.size());
  std::vector<net::Frame> got;
  std::string why;
  EXPECT_EQ(read_all(reader, got, why), -1);
  EXPECT_TRUE(got.empty());
}

TEST(NetFrame, APositionOutOfRangeIsRefused) {
  // The square holds 1, 6, 4 before the change. Three pairs go above a range; the last puts 0 in
  // the second place while the first still says 1.
  for (auto [cell, value] : {std::pair{0, 3}, {1, 7}, {2, 8}, {1, 0}}) {
    net::Frame f = samples()[4];
    f.start.position.cells[3][cell] = uint8_t(value);
    std::vector<uint8_t> bytes = net::encode(f);
    net::Frame back;
    std::string why;
    EXPECT_FALSE(net::decode(bytes.data(), bytes.size(), back, why)) << cell << " " << value;
    EXPECT_EQ(why, "a square of the position out of range");
  }
}

TEST(NetCheck, TurnsAreHeldToTheRules) {
  const engine::Board b = engine::initial_board();  // player 1 to move, pawns on row 1
  struct Case {
    net::TurnFrame turn;
    bool legal;
  };
  // The refused turns each break something: a pawn going four rows, a piece of the other player,
  // an empty square, a rotation whose two squares differ, a shot that names a square, and a pass
  // with fire set.
  const Case cases[] = {
      {{1, engine::Turn::SHOT, 0, 0, 0, false, 0}, true},
      {{1, engine::Turn::MOVE, engine::square(3, 1), engine::square(3, 2), 3, false, 0}, true},
      {{1, engine::Turn::MOVE, engine::square(3, 1), engine::square(3, 2), 3, true, 0}, true},  // and fire
      {{1, engine::Turn::MOVE, engine::square(3, 1), engine::square(3, 5), 3, false, 0}, false},
      {{1, engine::Turn::MOVE, engine::square(3, 6), engine::square(3, 5), 1, false, 0}, false},  // not his
      {{1, engine::Turn::MOVE, engine::square(3, 2), engine::square(3, 3), 3, false, 0}, false},  // empty
      {{1, engine::Turn::ROTATE, engine::square(0, 0), engine::square(0, 0), 4, false, 0}, true},
      {{1, engine::Turn::ROTATE, engine::square(0, 0), engine::square(0, 1), 4, false, 0}, false},
      {{1, engine::Turn::SHOT, 3, 0, 0, false, 0}, false},
      {{1, engine::Turn::PASS, 0, 0, 0, true, 0}, false},
  };
  for (const Case& c : cases) {
    engine::Turn t;
    std::string why;
    EXPECT_EQ(net::check_turn(b, c.turn, t, why), c.legal)
        << int(c.turn.kind) << " " << int(c.turn.from) << "-" << int(c.turn.to) << ": " << why;
    if (!c.legal) {
      // Every refusal must come with a reason.
      EXPECT_FALSE(why.empty());
    }
  }
  engine::Board over = b;
  // The same shot is legal on the untouched board in the first case above, so it is the missing
  // king alone that makes it refused here.
  over.clear(over.firing_king(2));
  engine::Turn t;
  std::string why;
  EXPECT_FALSE(net::check_turn(over, {1, engine::Turn::SHOT, 0, 0, 0, false, 0}, t, why));
}

}  // namespace
