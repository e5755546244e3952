// The session of a host on 127.0.0.1, with the test as the joining side over a real socket:
// the handshake on the join code and the greetings, the lobby and the start, turns in
// sequence, keep-alives, a link taken up again only with the game's proof, the frames
// that end a game and the bytes that only drop a connection, and the bounds on what a peer
// can make the host do.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include "net/frame.h"
#include "net/handshake.h"
#include "net/link.h"
#include "net/seal.h"
#include "net/session.h"

namespace {

constexpr uint32_t CODE = 424242;

net::Config host_config() {
  net::Config c;
  c.role = net::Role::host;
  c.address = "127.0.0.1";
  c.port = 0;
  c.code = CODE;
  c.program = "test";
  c.rules = 77;
  return c;
}

// The joining side, by hand: its handshake, then sealed frames both ways.
struct Peer {
  enum class Stage { calling, reply, proof, greeting, playing };
  net::Link link;
  Stage stage = Stage::calling;
  uint32_t code = CODE;
  std::string program = "test";
  uint64_t rules = 77;
  net::Joiner joiner;
  net::Keys keys;
  net::Sealer in, out;
  std::string refusal;       // what the host refused the call with
  bool closed = false;       // the host closed the connection
  bool greeted = false;      // the host's greeting came
  net::Greeting host_greeting;
  std::vector<net::Frame> got;
  // The game this joiner belongs to: its connections after the first prove it.
  bool has_game = false;
  net::Key game_key{};

  bool call(uint16_t port, const char* from = "127.0.0.1") {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, from, &a.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    a.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) return false;
    link = net::Link{};
    link.fd = fd;
    link.connecting = true;
    stage = Stage::calling;
    closed = greeted = false;
    return true;
  }
  void send(const net::Frame& f) { net::send_bytes(link, net::seal(out, net::encode(f))); }
  void raw(const std::vector<uint8_t>& bytes) { net::send_bytes(link, bytes); }
  void hang_up() { net::close_link(link); }

  // Whatever can be done now: the next steps of the handshake, the frames that came.
  void serve() {
    if (!net::is_open(link)) return;
    std::string why;
    const net::Pumped p = net::pump(link, net::now_ms(), why);
    if (stage == Stage::calling && !link.connecting && p == net::Pumped::ok) {
      net::send_bytes(link, net::wire(net::joiner_hello(joiner, code)));
      stage = Stage::reply;
    }
    const uint8_t* data;
    size_t size;
    while (net::is_open(link) && link.reader.next(data, size, why) == 1) {
      if (stage == Stage::reply || stage == Stage::proof) {
        if (net::read_refused(data, size, refusal)) continue;
      }
      std::vector<uint8_t> body;
      switch (stage) {
        case Stage::calling: break;
        case Stage::reply:
          if (net::joiner_take_reply(joiner, data, size, body, why)) {
            net::send_bytes(link, net::wire(body));
            stage = Stage::proof;
          }
          break;
        case Stage::proof:
          if (net::joiner_take_proof(joiner, data, size, keys) == net::Heard::ok) {
            in.key = keys.host_to_joiner;
            out.key = keys.joiner_to_host;
            in.count = out.count = 0;
            net::Frame g;
            g.type = net::Type::greeting;
            g.greeting.program = program;
            g.greeting.rules = rules;
            g.greeting.has_proof = has_game;
            if (has_game) g.greeting.proof = net::game_proof(game_key, keys.binding, true);
            send(g);
            stage = Stage::greeting;
          }
          break;
        case Stage::greeting:
        case Stage::playing: {
          net::Frame f;
          if (!net::open(in, data, size, body) || !net::decode(body.data(), body.size(), f, why)) break;
          if (f.type == net::Type::greeting) {
            greeted = true;
            host_greeting = f.greeting;
            stage = Stage::playing;
          }
          got.push_back(f);
          break;
        }
      }
    }
    if (p != net::Pumped::ok) {
      closed = true;
      net::close_link(link);
      return;
    }
    net::flush(link, why);
  }
  // Runs both sides until `done` or 3 s.
  bool until(const std::function<bool()>& done) {
    const int64_t end = net::now_ms() + 3000;
    while (net::now_ms() < end) {
      net::poll_session(2);
      serve();
      if (done()) return true;
    }
    return false;
  }
  bool has(net::Type type) const {
    for (const net::Frame& f : got)
      if (f.type == type) return true;
    return false;
  }
};

net::Start a_start() {
  net::Start start;
  start.names[0] = "Ann";
  start.names[1] = "Bob";
  return start;
}

net::Frame frame_of(net::Type type) {
  net::Frame f;
  f.type = type;
  return f;
}

net::Frame turn_frame(uint32_t sequence) {
  net::Frame f = frame_of(net::Type::turn);
  f.turn.sequence = sequence;
  f.turn.kind = 0;
  return f;
}

struct NetSession : ::testing::Test {
  void SetUp() override { start(); }
  void TearDown() override { net::close_session(); }
  void start(net::Config config = host_config()) {
    std::string why;
    net::close_session();
    ASSERT_TRUE(net::start_session(config, why)) << why;
    ASSERT_NE(net::listening_port(), 0);
  }
  // A joiner in the lobby.
  void join(Peer& p) {
    ASSERT_TRUE(p.call(net::listening_port()));
    ASSERT_TRUE(p.until([&] { return net::phase() == net::Phase::lobby && p.greeted; })) << p.refusal;
    EXPECT_FALSE(p.host_greeting.has_proof);  // a new game
    EXPECT_EQ(p.host_greeting.program, "test");
    p.has_game = true;
    p.game_key = p.keys.session;
  }
  // The game started and the link cut after the host's first turn.
  void cut_after_a_turn(Peer& p) {
    join(p);
    net::send_start(a_start());
    net::send_turn(net::TurnFrame{});
    ASSERT_TRUE(p.until([&] { return p.has(net::Type::turn); }));
    p.hang_up();
    ASSERT_TRUE(p.until([] { return net::phase() == net::Phase::cut; }));
  }
};

TEST_F(NetSession, AGameIsGreetedStartedAndPlayedInSequence) {
  Peer p;
  join(p);
  net::Frame ready = frame_of(net::Type::ready);
  ready.player = 2;
  ready.text = "Bob";
  p.send(ready);
  std::string name;
  ASSERT_TRUE(p.until([&] { return net::peer_ready(name); }));
  EXPECT_EQ(name, "Bob");
  EXPECT_EQ(net::peer_address(), "127.0.0.1");

  net::send_start(a_start());
  net::send_turn(net::TurnFrame{});
  ASSERT_TRUE(p.until([&] { return p.has(net::Type::turn); }));
  EXPECT_TRUE(p.has(net::Type::start));
  EXPECT_EQ(p.got.back().turn.sequence, 1u);

  p.send(turn_frame(1));
  p.send(turn_frame(1));  // once more, as after a reconnection: not taken twice
  std::vector<uint32_t> taken;
  auto take = [&] {
    net::TurnFrame t;
    while (net::take_turn(t)) taken.push_back(t.sequence);
    return !taken.empty();
  };
  ASSERT_TRUE(p.until(take));
  p.send(turn_frame(2));
  ASSERT_TRUE(p.until([&] { return take() && taken.size() == 2; }));
  EXPECT_EQ(taken, (std::vector<uint32_t>{1, 2}));

  // The keep-alive: the host's ping answered, its round trip measured.
  ASSERT_TRUE(p.until([&] {
    for (const net::Frame& f : p.got)
      if (f.type == net::Type::ping) {
        net::Frame pong = f;
        pong.type = net::Type::pong;
        p.send(pong);
      }
    p.got.clear();
    return net::round_trip_ms() >= 0;
  }));
  EXPECT_LT(net::round_trip_ms(), 1000);
}

TEST_F(NetSession, AWrongCodeIsRefusedAndItsAddressWaitsWhileTheHostWaitsOn) {
  Peer wrong;
  wrong.code = CODE + 1;
  ASSERT_TRUE(wrong.call(net::listening_port(), "127.0.0.2"));
  ASSERT_TRUE(wrong.until([&] { return wrong.closed; }));
  EXPECT_EQ(wrong.refusal, "wrong join code");
  EXPECT_EQ(net::phase(), net::Phase::waiting);
  // Its address is held back: even the right code is turned away at once, unheard.
  Peer again;
  ASSERT_TRUE(again.call(net::listening_port(), "127.0.0.2"));
  ASSERT_TRUE(again.until([&] { return again.closed; }));
  EXPECT_TRUE(again.refusal.empty());
  EXPECT_NE(again.stage, Peer::Stage::proof) << "its hello was answered";
  // Another address is not.
  Peer right;
  join(right);
}

TEST_F(NetSession, AGameIsTakenUpAgainOnlyWithItsProof) {
  Peer p;
  cut_after_a_turn(p);
  net::send_turn(net::TurnFrame{});  // made while the link was down

  // Callers that hold the code but not the game: sent away, the game waits on.
  for (bool with_proof : {false, true}) {
    Peer stranger;
    stranger.has_game = with_proof;
    stranger.game_key[0] = 1;  // a game of its own
    ASSERT_TRUE(stranger.call(net::listening_port()));
    ASSERT_TRUE(stranger.until([&] { return stranger.closed; }));
    EXPECT_TRUE(stranger.greeted);
    EXPECT_TRUE(stranger.host_greeting.has_proof);
    ASSERT_TRUE(stranger.has(net::Type::goodbye));
    EXPECT_EQ(stranger.got.back().text, "the game here has its two players");
    EXPECT_FALSE(stranger.has(net::Type::turn)) << "a turn reached a stranger";
    EXPECT_EQ(net::phase(), net::Phase::cut);
  }

  ASSERT_TRUE(p.call(net::listening_port()));
  p.got.clear();
  ASSERT_TRUE(p.until([&] { return p.greeted; }));
  ASSERT_TRUE(p.host_greeting.has_proof);
  EXPECT_TRUE(net::same_proof(p.host_greeting.proof, net::game_proof(p.game_key, p.keys.binding, false)))
      << "the host proves it is the game's too";
  net::Frame resume = frame_of(net::Type::resume);
  resume.sequence = 1;  // the first turn came through before the cut
  p.send(resume);
  ASSERT_TRUE(p.until([&] { return p.has(net::Type::turn); }));
  EXPECT_EQ(net::phase(), net::Phase::playing);
  for (const net::Frame& f : p.got)
    if (f.type == net::Type::turn) {
      EXPECT_EQ(f.turn.sequence, 2u);
    }
}

TEST_F(NetSession, BytesThatAreNotThePeersDropTheConnectionAndNeverTheGame) {
  const std::vector<std::vector<uint8_t>> faults = {
      {0x00, 0x00},                      // an empty frame
      {0x02, 0x11},                      // longer than a sealed frame can be
      [] {                               // a frame that does not open
        std::vector<uint8_t> f(2 + 38, 0x00);
        f[1] = 38;
        return f;
      }(),
  };
  for (const std::vector<uint8_t>& fault : faults) {
    start();
    Peer p;
    join(p);
    net::send_start(a_start());
    p.raw(fault);
    ASSERT_TRUE(p.until([&] { return p.closed; })) << int(fault[1]);
    EXPECT_EQ(net::phase(), net::Phase::cut) << int(fault[1]);
  }
  // A sealed frame replayed: it does not open at its new place.
  start();
  Peer p;
  join(p);
  net::Sealer before = p.out;
  p.send(frame_of(net::Type::ping));
  p.out = before;
  p.send(frame_of(net::Type::ping));
  ASSERT_TRUE(p.until([&] { return p.closed; }));
  EXPECT_EQ(net::phase(), net::Phase::cut);
}

TEST_F(NetSession, WhatThePeerSaysWronglyEndsTheGameAndSaysWhat) {
  struct Case {
    std::function<void(Peer&)> send;
    const char* reason;
  };
  const Case cases[] = {
      {[](Peer& p) { p.send(turn_frame(2)); }, "a turn out of sequence"},
      {[](Peer& p) {
         p.send(turn_frame(1));
         p.send(turn_frame(2));
       },
       "a turn before the last one was played"},
      {[](Peer& p) {
         net::Frame f = frame_of(net::Type::greeting);
         f.greeting.program = "test";
         p.send(f);
       },
       "a second greeting"},
      {[](Peer& p) {
         p.send(frame_of(net::Type::resume));
         p.send(frame_of(net::Type::resume));
       },
       "a second resume on one connection"},
      {[](Peer& p) {
         net::Frame f = frame_of(net::Type::ready);
         f.player = 1;
         f.text = "Me";
         p.send(f);
       },
       "a choice to play for the wrong player"},
      {[](Peer& p) {
         net::Frame f = frame_of(net::Type::start);
         f.start = a_start();
         p.send(f);
       },
       "a start from the joining side"},
      {[](Peer& p) { net::send_bytes(p.link, net::seal(p.out, {42})); }, "unknown frame type 42"},
  };
  for (const Case& c : cases) {
    start();
    Peer p;
    join(p);
    net::send_start(a_start());
    c.send(p);
    ASSERT_TRUE(p.until([] { return net::phase() == net::Phase::ended; })) << c.reason;
    EXPECT_EQ(net::end_reason(), c.reason);
    ASSERT_TRUE(p.until([&] { return p.has(net::Type::goodbye); })) << c.reason;  // the other side is told
  }
}

TEST_F(NetSession, TheJoinerIsRefusedForOtherRulesOrAnotherVersion) {
  for (auto [program, rules, reason] :
       {std::tuple{"test", 78, "the other side's rules or data files differ"},
        std::tuple{"0.9", 77, "the other side runs version 0.9"}}) {
    start();
    Peer p;
    p.program = program;
    p.rules = uint64_t(rules);
    ASSERT_TRUE(p.call(net::listening_port()));
    ASSERT_TRUE(p.until([] { return net::phase() == net::Phase::ended; })) << reason;
    EXPECT_EQ(net::end_reason(), reason);
  }
}

TEST_F(NetSession, APeerCannotMakeTheHostAnswerMoreThanAKeepAliveDoes) {
  Peer p;
  join(p);
  // Pings by the hundred: answered twice a second at most. Pongs of its own choosing: no
  // round trip from them.
  for (int i = 0; i < 300; ++i) {
    net::Frame ping = frame_of(net::Type::ping);
    ping.stamp = uint64_t(i);
    p.send(ping);
    net::Frame pong = frame_of(net::Type::pong);
    pong.stamp = uint64_t(i);
    p.send(pong);
  }
  const int64_t began = net::now_ms();
  p.got.clear();
  p.until([&] { return net::now_ms() - began > 1200; });
  int pongs = 0;
  for (const net::Frame& f : p.got) pongs += f.type == net::Type::pong;
  EXPECT_GE(pongs, 1);
  EXPECT_LE(pongs, 3);
  EXPECT_EQ(net::round_trip_ms(), -1);
  EXPECT_EQ(net::phase(), net::Phase::lobby);
}

TEST_F(NetSession, APeerThatFloodsIsCutAndTheGameWaits) {
  Peer p;
  join(p);
  net::send_start(a_start());
  // More than a game ever sends in a second, as well-sealed frames, as fast as they go.
  ASSERT_TRUE(p.until([&] {
    while (net::is_open(p.link) && net::queued(p.link) < 16 * 1024) p.send(frame_of(net::Type::ping));
    return p.closed;
  }));
  EXPECT_EQ(net::phase(), net::Phase::cut);
}

TEST(NetLink, APeerThatDoesNotReadIsCut) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair), 0);
  net::Link link;
  link.fd = pair[0];
  std::string why;
  const std::vector<uint8_t> piece(1000, 7);
  net::Pumped p = net::Pumped::ok;
  for (int i = 0; i < 1000 && p == net::Pumped::ok; ++i) {
    net::send_bytes(link, piece);
    p = net::pump(link, net::now_ms(), why);
  }
  EXPECT_EQ(p, net::Pumped::failed);
  EXPECT_EQ(why, "the other side does not read what is sent");
  EXPECT_LE(net::queued(link), net::OUT_LIMIT);
  net::close_link(link);
  close(pair[1]);
}

TEST(NetLink, NoSecondReadsMoreThanTheFloodBound) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair), 0);
  net::Link link;
  link.fd = pair[0];
  const std::vector<uint8_t> piece(60 * 1024, 7);
  // (when, bytes the peer sent just before): the last three fall within one second, across
  // any boundary a count by whole seconds would have; then a quiet second, and more is fine.
  const int64_t t0 = 1'000'000'000;
  struct Step {
    int64_t at;
    size_t bytes;
    net::Pumped expected;
  };
  for (const Step& step : {Step{t0, 1, net::Pumped::ok}, Step{t0 + 950, piece.size(), net::Pumped::ok},
                           Step{t0 + 1050, piece.size(), net::Pumped::ok},
                           Step{t0 + 1100, piece.size(), net::Pumped::failed}}) {
    ASSERT_EQ(write(pair[1], piece.data(), step.bytes), ssize_t(step.bytes));
    std::string why;
    EXPECT_EQ(net::pump(link, step.at, why), step.expected) << step.at - t0 << " ms: " << why;
    if (step.expected == net::Pumped::failed) {
      EXPECT_EQ(why, "the other side sends more than a game does");
    }
  }
  net::Link calm;
  calm.fd = link.fd;
  link.fd = -1;
  for (int64_t at : {t0 + 3000, t0 + 3500, t0 + 4000}) {  // 120 KB a second, evenly: under the bound
    ASSERT_EQ(write(pair[1], piece.data(), piece.size()), ssize_t(piece.size()));
    std::string why;
    EXPECT_EQ(net::pump(calm, at, why), net::Pumped::ok) << at - t0 << " ms: " << why;
  }
  net::close_link(calm);
  close(pair[1]);
}

}  // namespace
