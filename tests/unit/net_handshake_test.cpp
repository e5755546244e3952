// The link's cryptography: CPace against the draft's own vectors for ristretto255 and
// SHA-512 (draft-irtf-cfrg-cpace-21, B.3), the handshake between a joiner and a host with
// the right code, a wrong one and hostile shares, the seals of the frames after it, and
// the proof that a connection belongs to a game.
#include <gtest/gtest.h>

#include <string>

#include "net/cpace.h"
#include "net/frame.h"
#include "net/handshake.h"
#include "net/seal.h"

namespace {

using net::cpace::Bytes;

// Two digits make a byte, so "0b41" gives 0x0B, 0x41. An odd digit at the end is dropped, and text
// that does not start as a hex number makes stoi throw.
Bytes hex(const std::string& text) {
  Bytes out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

// Text shorter than N bytes is filled up with zeros: fixed<32>("11") is 0x11 and 31 zeros. The
// text may hold at most 2 * N digits, since the copy goes by the length of the text.
template <size_t N>
std::array<uint8_t, N> fixed(const std::string& text) {
  const Bytes b = hex(text);
  std::array<uint8_t, N> out{};
  std::copy(b.begin(), b.end(), out.begin());
  return out;
}

// Turns an array into the type that hex() returns, so that EXPECT_EQ can compare the two.
template <size_t N>
Bytes bytes(const std::array<uint8_t, N>& a) {
  return Bytes(a.begin(), a.end());
}

// The library has to be ready before any other call. If this assertion fails, the body of the test
// does not run; the NetSeal tests have no fixture and ask for themselves.
struct NetCpace : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(net::cpace::ready()); }
};

TEST_F(NetCpace, TheDraftsVectorsForRistretto255) {
  const Bytes ci = hex("0b415f696e69746961746f720b425f726573706f6e646572");
  const Bytes sid = hex("7e4b4791d6a8ef019b936c79fb7f2c57");
  const Bytes ada = {'A', 'D', 'a'}, adb = {'A', 'D', 'b'};
  net::cpace::Point g;
  ASSERT_TRUE(net::cpace::calculate_generator("Password", ci, sid, g));
  EXPECT_EQ(bytes(g), hex("222b6b195fe84b1652badb6f6a3ae3d24341e7306967f0b8115b40d5698c7e56"));

  // The secret scalars are given here and not drawn at random, which is what makes every later
  // value comparable with a published one.
  const auto ya = fixed<32>("da3d23700a9e5699258aef94dc060dfda5ebb61f02a5ea77fad53f4ff0976d08");
  const auto yb = fixed<32>("d2316b454718c35362d83d69df6320f38578ed5984651435e2949762d900b80d");
  net::cpace::Point share_a, share_b, k_a, k_b;
  ASSERT_TRUE(net::cpace::scalar_mult(ya, g, share_a));
  ASSERT_TRUE(net::cpace::scalar_mult(yb, g, share_b));
  EXPECT_EQ(bytes(share_a), hex("d6bac480f2c386c394efc7c47adb9925dcd2630b64f240c50f8d0eec482b9157"));
  EXPECT_EQ(bytes(share_b), hex("3ea7e0b19560d7c0b0f5734f63b955286dfa8232b5ebe63324e2d9e7433f7258"));
  // Each side multiplies the other's share by its own scalar, and both reach the same point. The
  // checking variant is used because the share comes from outside.
  ASSERT_TRUE(net::cpace::scalar_mult_vfy(ya, share_b, k_a));
  ASSERT_TRUE(net::cpace::scalar_mult_vfy(yb, share_a, k_b));
  EXPECT_EQ(bytes(k_a), hex("80b69a8a76457ab6a4d7f887a4bf6b55a2f80ac19c333f917a05fc9887c8b40f"));
  EXPECT_EQ(k_a, k_b);
  // The shares go in with the initiator's first, each followed by its own associated data. The
  // result has 64 bytes.
  EXPECT_EQ(bytes(net::cpace::intermediate_session_key(sid, k_a, share_a, ada, share_b, adb)),
            hex("b69effbf61b51d56401c0f65601abe428de8206feaaf0e32198896dcae7b35cd"
                "2b38950a39dfd5d4a79164614c2984f7daa460b588c1e80c3fa2068af7900447"));

  // B.3.10 and B.3.11: a valid product, and the two encodings scalar_mult_vfy must refuse.
  const auto s = fixed<32>("7cd0e075fa7955ba52c02759a6c90dbbfc10e6d40aea8d283e407d88cf538a05");
  net::cpace::Point out;
  ASSERT_TRUE(net::cpace::scalar_mult_vfy(
      s, fixed<32>("2c3c6b8c4f3800e7aef6864025b4ed79bd599117e427c41bd47d93d654b4a51c"), out));
  EXPECT_EQ(bytes(out), hex("7c13645fe790a468f62c39beb7388e541d8405d1ade69d1778c5fe3e7f6b600e"));
  // The valid encoding from above with its first byte lowered by one, 2c to 2b, is no longer
  // accepted.
  EXPECT_FALSE(net::cpace::scalar_mult_vfy(
      s, fixed<32>("2b3c6b8c4f3800e7aef6864025b4ed79bd599117e427c41bd47d93d654b4a51c"), out));
  EXPECT_FALSE(net::cpace::scalar_mult_vfy(s, net::cpace::Point{}, out));
}

TEST_F(NetCpace, LengthsGoBeforeTheStringsAsTheDraftHasThem) {
  // Each string follows its length: 04 and four bytes, 01 and one, 00 for the empty one, 03 and
  // three. The empty string still leaves its 00, so lists that differ only in where the strings
  // are split do not encode alike.
  EXPECT_EQ(net::cpace::lv_cat({net::cpace::view("1234"), net::cpace::view("5"), net::cpace::view(""),
                                net::cpace::view("678")}),
            hex("043132333401350003363738"));
  // 128 is the first length that needs two bytes, seven bits in each with the low ones first:
  // 0x80, 0x01. The 00 after them is the first byte of the string, and 128 + 2 makes 130.
  Bytes long_string(128);
  for (size_t i = 0; i < long_string.size(); ++i) long_string[i] = uint8_t(i);
  const Bytes encoded = net::cpace::lv_cat({long_string});
  EXPECT_EQ(Bytes(encoded.begin(), encoded.begin() + 3), hex("800100"));
  EXPECT_EQ(encoded.size(), 130u);
}

// Both sides' handshakes, in memory, with the codes given: the keys each side ends with.
struct Exchange {
  // If the host refuses the proof, joiner_proved stays false as well and joiner_keys is never
  // filled.
  bool host_proved = false, joiner_proved = false;
  net::Keys host_keys, joiner_keys;
  std::string why;
};

// Runs the four messages in their order: hello, reply, the joiner's proof, the host's proof. It
// uses EXPECT because the ASSERT macros cannot be used in a function that returns a value.
Exchange handshake(uint32_t joiner_code, uint32_t host_code) {
  Exchange run;
  net::Joiner j;
  net::Answer a;
  const std::vector<uint8_t> hello = net::joiner_hello(j, joiner_code);
  EXPECT_EQ(hello.size(), net::HELLO_BYTES);
  std::vector<uint8_t> reply, ta, tb;
  uint16_t protocol = 0;
  EXPECT_EQ(net::host_take_hello(a, host_code, hello.data(), hello.size(), reply, protocol), net::Heard::ok);
  // Expected to succeed even when the codes differ: a wrong code does not show in the reply, only
  // in the proofs.
  EXPECT_TRUE(net::joiner_take_reply(j, reply.data(), reply.size(), ta, run.why)) << run.why;
  run.host_proved = net::host_take_proof(a, ta.data(), ta.size(), tb, run.host_keys);
  if (run.host_proved)
    run.joiner_proved = net::joiner_take_proof(j, tb.data(), tb.size(), run.joiner_keys) == net::Heard::ok;
  return run;
}

TEST_F(NetCpace, TheRightCodeGivesBothSidesTheSameKeysAndAWrongOneNothing) {
  const Exchange right = handshake(424242, 424242);
  ASSERT_TRUE(right.host_proved && right.joiner_proved) << right.why;
  EXPECT_EQ(right.host_keys.joiner_to_host, right.joiner_keys.joiner_to_host);
  EXPECT_EQ(right.host_keys.host_to_joiner, right.joiner_keys.host_to_joiner);
  EXPECT_EQ(right.host_keys.session, right.joiner_keys.session);
  // Each direction has a key of its own, so a frame cannot be sent back to its sender as if it
  // came from the other side.
  EXPECT_NE(right.host_keys.joiner_to_host, right.host_keys.host_to_joiner);
  // Every run has keys of its own, even with the same code.
  EXPECT_NE(handshake(424242, 424242).host_keys.session, right.host_keys.session);

  // A code that is off by one is as wrong as any other.
  const Exchange wrong = handshake(424243, 424242);
  EXPECT_FALSE(wrong.host_proved);  // the host sends no proof of its own to a wrong guess
}

TEST_F(NetCpace, AJoinerRefusesAHostThatDoesNotHoldTheCode) {
  net::Joiner j;
  net::Answer a;
  const std::vector<uint8_t> hello = net::joiner_hello(j, 111111);
  std::vector<uint8_t> reply, ta, tb;
  uint16_t protocol = 0;
  // A host with another code: the joiner's proof fails there, and a proof that host
  // makes for itself fails at the joiner.
  ASSERT_EQ(net::host_take_hello(a, 222222, hello.data(), hello.size(), reply, protocol), net::Heard::ok);
  std::string why;
  ASSERT_TRUE(net::joiner_take_reply(j, reply.data(), reply.size(), ta, why));
  net::Keys keys;
  EXPECT_FALSE(net::host_take_proof(a, ta.data(), ta.size(), tb, keys));
  // The host's own key was derived from 222222, so the tag is correctly made but over a key that
  // the joiner does not share.
  const auto forged = net::cpace::confirmation_tag(a.sid, a.isk, a.yb, {'L', 'M', 'J', 'N', 0, 2});
  // Fills the whole frame with the type byte and then writes the tag from offset 1. Type and
  // length are therefore right, and the answer is wrong_code and not bad.
  tb.assign(net::TAG_FRAME_BYTES, uint8_t(net::Handshake::proof));
  std::copy(forged.begin(), forged.end(), tb.begin() + 1);
  EXPECT_EQ(net::joiner_take_proof(j, tb.data(), tb.size(), keys), net::Heard::wrong_code);
}

TEST_F(NetCpace, HostileHellosAndRepliesAreRefused) {
  net::Joiner j;
  std::vector<uint8_t> hello = net::joiner_hello(j, 123456);
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    net::Heard heard;
  };
  // The hello with `count` bytes from `at` set to `value`.
  auto with = [&](size_t at, size_t count, uint8_t value) {
    std::vector<uint8_t> b = hello;
    for (size_t i = at; i < at + count; ++i) b[i] = value;
    return b;
  };
  // The share comes after one byte of type, four of magic, two of protocol and the session id. By
  // the same count the magic starts at 1, and 6 is the low byte of the protocol.
  const size_t share_at = 1 + 4 + 2 + net::SID_BYTES;
  // One byte too many, as the length of a hello must match exactly.
  std::vector<uint8_t> longer = hello;
  longer.push_back(0);
  const Case cases[] = {
      {"identity", with(share_at, 32, 0), net::Heard::bad},
      {"no point", with(share_at, 32, 0xFF), net::Heard::bad},
      {"magic", with(1, 1, 'X'), net::Heard::bad},
      {"protocol 3", with(6, 1, 3), net::Heard::other_protocol},
      {"longer", longer, net::Heard::bad},
      {"shorter", std::vector<uint8_t>(hello.begin(), hello.end() - 1), net::Heard::bad},
      {"a proof first", std::vector<uint8_t>(net::TAG_FRAME_BYTES, uint8_t(net::Handshake::proof)), net::Heard::bad},
  };
  for (const Case& c : cases) {
    net::Answer a;
    std::vector<uint8_t> reply;
    uint16_t protocol = 0;
    // The host holds the same code as the joiner, so no refusal here can be due to the code.
    EXPECT_EQ(net::host_take_hello(a, 123456, c.bytes.data(), c.bytes.size(), reply, protocol), c.heard) << c.name;
  }
  for (const Bytes& share : {Bytes(32, 0), Bytes(32, 0xFF)}) {
    // Type and length are those of a real reply, which leaves the share as the reason for the
    // refusal. The same joiner takes both replies, so the first refusal must not change how it
    // treats the second.
    std::vector<uint8_t> reply(net::REPLY_BYTES);
    reply[0] = uint8_t(net::Handshake::reply);
    std::copy(share.begin(), share.end(), reply.begin() + 1);
    std::vector<uint8_t> proof;
    std::string why;
    EXPECT_FALSE(net::joiner_take_reply(j, reply.data(), reply.size(), proof, why));
    EXPECT_EQ(why, "the host's share is not a point of the group");
  }
  std::string why;
  const std::vector<uint8_t> wrong = net::refused(net::Refusal::wrong_code);
  ASSERT_TRUE(net::read_refused(wrong.data(), wrong.size(), why));
  EXPECT_EQ(why, "wrong join code");
}

TEST(NetSeal, AFrameOpensOnceInItsPlaceAndNowhereElse) {
  ASSERT_TRUE(net::cpace::ready());
  // A Sealer holds a key and a count of frames. Both ends start from the same key and count, and a
  // frame opens only where the receiver's count matches its place.
  net::Sealer out, in;
  out.key = in.key = fixed<32>("0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20");
  const std::vector<uint8_t> first{7, 1, 2, 3}, second{8, 4, 5, 6};
  const std::vector<uint8_t> a = net::seal(out, first), b = net::seal(out, second);
  // On the wire: two bytes of length, the body, then the seal. The length covers body and seal but
  // not itself.
  ASSERT_EQ(a.size(), 2 + first.size() + net::SEAL_BYTES);
  EXPECT_EQ(a[0] << 8 | a[1], int(first.size() + net::SEAL_BYTES));
  std::vector<uint8_t> body;
  // Out of place: the second before the first.
  net::Sealer early = in;
  // open() is given the frame without its length, hence the 2 taken off here and below.
  EXPECT_FALSE(net::open(early, b.data() + 2, b.size() - 2, body));
  ASSERT_TRUE(net::open(in, a.data() + 2, a.size() - 2, body));
  EXPECT_EQ(body, first);
  EXPECT_FALSE(net::open(in, a.data() + 2, a.size() - 2, body));  // again: replayed
  std::vector<uint8_t> changed = b;
  // Index 4 is past the two length bytes, in the sealed part. One flipped bit must be enough for a
  // refusal.
  changed[4] ^= 1;
  EXPECT_FALSE(net::open(in, changed.data() + 2, changed.size() - 2, body));
  // The frame still opens after the replay and the changed copy were refused, so a refusal must
  // not move the count on.
  ASSERT_TRUE(net::open(in, b.data() + 2, b.size() - 2, body));
  EXPECT_EQ(body, second);
  // Under the other direction's key nothing opens.
  net::Sealer other;
  // The count is that of a new Sealer and `a` is the first frame, so the one changed bit of the
  // key is all that keeps it shut.
  other.key = in.key;
  other.key[0] ^= 1;
  EXPECT_FALSE(net::open(other, a.data() + 2, a.size() - 2, body));
}

TEST(NetSeal, AProofOfTheGameIsBoundToItsConnectionAndItsSide) {
  ASSERT_TRUE(net::cpace::ready());
  const net::Key game = fixed<32>("11"), other_game = fixed<32>("12");
  const net::Key link = fixed<32>("21"), other_link = fixed<32>("22");
  // Made from the game's key, the key of this connection and the side. The refusals below change
  // one of the three at a time, and the first check shows that the same three give the same proof
  // again.
  const auto proof = net::game_proof(game, link, true);
  EXPECT_TRUE(net::same_proof(proof, net::game_proof(game, link, true)));
  EXPECT_FALSE(net::same_proof(proof, net::game_proof(game, link, false)));
  EXPECT_FALSE(net::same_proof(proof, net::game_proof(game, other_link, true)));
  EXPECT_FALSE(net::same_proof(proof, net::game_proof(other_game, link, true)));
}

}  // namespace
