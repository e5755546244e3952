// The session of a host on 127.0.0.1, with the test as the joining side over a real socket:
// the greeting and its join code, the lobby and the start, turns in sequence, keep-alives,
// a link taken up again with the missed turns sent anew, and the frames that end a game.
#include <gtest/gtest.h>

#include <functional>

#include "net/link.h"
#include "net/session.h"

namespace {

constexpr uint32_t CODE = 424242;

net::Config host_config() {
  net::Config c;
  c.role = net::Role::host;
  c.port = 0;
  c.code = CODE;
  c.program = "test";
  c.rules = 77;
  return c;
}

// The joining side, by hand.
struct Peer {
  net::Link link;

  bool call(uint16_t port) {
    std::string why;
    return net::connect_to(link, "127.0.0.1", port, why);
  }
  void greet(uint32_t code = CODE, const std::string& program = "test", uint64_t rules = 77) {
    net::Frame f;
    f.type = net::Type::greeting;
    f.greeting.program = program;
    f.greeting.rules = rules;
    f.greeting.code = code;
    net::send(link, f);
  }
  void send(const net::Frame& f) { net::send(link, f); }
  void raw(const std::vector<uint8_t>& bytes) { link.out.insert(link.out.end(), bytes.begin(), bytes.end()); }
  // Runs both sides until `done` or 3 s; the frames the peer took go to `got`.
  bool until(const std::function<bool()>& done, std::vector<net::Frame>* got = nullptr) {
    const int64_t end = net::now_ms() + 3000;
    while (net::now_ms() < end) {
      net::poll_session(2);
      std::string why;
      if (net::is_open(link)) net::pump(link, 2, why);
      net::Frame f;
      while (net::is_open(link) && net::next_frame(link, f, why) == 1)
        if (got) got->push_back(f);
      if (done()) return true;
    }
    return false;
  }
};

bool has(const std::vector<net::Frame>& frames, net::Type type) {
  for (const net::Frame& f : frames)
    if (f.type == type) return true;
  return false;
}

net::Start a_start() {
  net::Start start;
  start.names[0] = "Ann";
  start.names[1] = "Bob";
  return start;
}

net::Frame turn_frame(uint32_t sequence) {
  net::Frame f;
  f.type = net::Type::turn;
  f.turn.sequence = sequence;
  f.turn.kind = 0;
  return f;
}

struct NetSession : ::testing::Test {
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(net::start_session(host_config(), why)) << why;
    ASSERT_NE(net::listening_port(), 0);
  }
  void TearDown() override { net::close_session(); }
  // A joiner in the lobby.
  void join(Peer& p) {
    ASSERT_TRUE(p.call(net::listening_port()));
    p.greet();
    std::vector<net::Frame> got;
    ASSERT_TRUE(p.until([&] { return net::phase() == net::Phase::lobby && has(got, net::Type::greeting); }, &got));
    EXPECT_EQ(got[0].type, net::Type::greeting);
    EXPECT_EQ(got[0].greeting.code, CODE);
  }
};

TEST_F(NetSession, AGameIsGreetedStartedAndPlayedInSequence) {
  Peer p;
  join(p);
  net::Frame ready;
  ready.type = net::Type::ready;
  ready.player = 2;
  ready.text = "Bob";
  p.send(ready);
  std::string name;
  ASSERT_TRUE(p.until([&] { return net::peer_ready(name); }));
  EXPECT_EQ(name, "Bob");
  EXPECT_EQ(net::peer_address(), "127.0.0.1");

  net::Start start;
  start.names[0] = "Ann";
  start.names[1] = "Bob";
  net::send_start(start);
  net::TurnFrame ours;
  ours.kind = 0;
  net::send_turn(ours);
  std::vector<net::Frame> got;
  ASSERT_TRUE(p.until([&] { return has(got, net::Type::turn); }, &got)) << got.size();
  EXPECT_TRUE(has(got, net::Type::start));
  EXPECT_EQ(got.back().turn.sequence, 1u);

  p.send(turn_frame(1));
  p.send(turn_frame(1));  // once more, as after a reconnection: not taken twice
  p.send(turn_frame(2));
  std::vector<uint32_t> taken;
  ASSERT_TRUE(p.until([&] {
    net::TurnFrame t;
    while (net::take_turn(t)) taken.push_back(t.sequence);
    return taken.size() >= 2;
  }));
  EXPECT_EQ(taken, (std::vector<uint32_t>{1, 2}));

  // The keep-alive: the host's ping answered, its round trip measured.
  ASSERT_TRUE(p.until([&] {
    for (const net::Frame& f : got)
      if (f.type == net::Type::ping) {
        net::Frame pong = f;
        pong.type = net::Type::pong;
        p.send(pong);
      }
    got.clear();
    return net::round_trip_ms() >= 0;
  }, &got));
  EXPECT_LT(net::round_trip_ms(), 1000);
}

TEST_F(NetSession, AWrongCodeIsSentAwayAndTheHostWaitsOn) {
  Peer wrong;
  ASSERT_TRUE(wrong.call(net::listening_port()));
  wrong.greet(CODE + 1);
  std::vector<net::Frame> got;
  ASSERT_TRUE(wrong.until([&] { return has(got, net::Type::goodbye); }, &got));
  EXPECT_EQ(got.back().text, "wrong join code");
  EXPECT_EQ(net::phase(), net::Phase::waiting);
  Peer right;
  join(right);
}

TEST_F(NetSession, AReconnectionTakesTheGameUpWithTheMissedTurns) {
  Peer p;
  join(p);
  net::send_start(a_start());
  net::send_turn(net::TurnFrame{});
  net::close_link(p.link);
  ASSERT_TRUE(p.until([] { return net::phase() == net::Phase::cut; }));
  net::send_turn(net::TurnFrame{});  // made while the link was down

  Peer again;
  ASSERT_TRUE(again.call(net::listening_port()));
  again.greet();
  net::Frame resume;
  resume.type = net::Type::resume;
  resume.sequence = 1;  // the first turn came through before the cut
  again.send(resume);
  std::vector<net::Frame> got;
  ASSERT_TRUE(again.until([&] { return has(got, net::Type::turn); }, &got));
  EXPECT_EQ(net::phase(), net::Phase::playing);
  for (const net::Frame& f : got)
    if (f.type == net::Type::turn) {
      EXPECT_EQ(f.turn.sequence, 2u);
    }
}

TEST_F(NetSession, WhatIsWrongEndsTheGameAndSaysWhat) {
  struct Case {
    std::function<void(Peer&)> send;
    const char* reason;
  };
  const Case cases[] = {
      {[](Peer& p) { p.send(turn_frame(2)); }, "a turn out of sequence"},
      {[](Peer& p) {
         std::vector<uint8_t> big(2 + 600, 0);
         big[0] = 600 >> 8;
         big[1] = 600 & 0xFF;
         p.raw(big);
       },
       "frame longer than 512 bytes"},
      {[](Peer& p) { p.greet(); }, "a second greeting"},
      {[](Peer& p) {
         net::Frame f;
         f.type = net::Type::ready;
         f.player = 1;
         f.text = "Me";
         p.send(f);
       },
       "a choice to play for the wrong player"},
      {[](Peer& p) {
         net::Frame f;
         f.type = net::Type::start;
         f.start = a_start();
         p.send(f);
       },
       "a start from the joining side"},
  };
  for (const Case& c : cases) {
    std::string why;
    net::close_session();
    ASSERT_TRUE(net::start_session(host_config(), why)) << why;
    Peer p;
    join(p);
    net::send_start(a_start());
    c.send(p);
    std::vector<net::Frame> got;
    ASSERT_TRUE(p.until([] { return net::phase() == net::Phase::ended; }, &got)) << c.reason;
    EXPECT_EQ(net::end_reason(), c.reason);
    EXPECT_TRUE(has(got, net::Type::goodbye)) << c.reason;  // the other side is told
  }
}

TEST_F(NetSession, TheJoinerIsRefusedForOtherRulesOrAnotherVersion) {
  for (auto [program, rules, reason] :
       {std::tuple{"test", 78, "the other side's rules or data files differ"},
        std::tuple{"0.9", 77, "the other side runs version 0.9"}}) {
    std::string why;
    net::close_session();
    ASSERT_TRUE(net::start_session(host_config(), why)) << why;
    Peer p;
    ASSERT_TRUE(p.call(net::listening_port()));
    p.greet(CODE, program, uint64_t(rules));
    ASSERT_TRUE(p.until([] { return net::phase() == net::Phase::ended; })) << reason;
    EXPECT_EQ(net::end_reason(), reason);
  }
}

}  // namespace
