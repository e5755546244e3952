#include "net/session.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <vector>

#include "net/link.h"

namespace net {
namespace {

constexpr int64_t WRONG_CODE_PAUSE_MS = 1000;  // a guess at the code costs a second

struct State {
  Config config;
  bool active = false;
  Phase phase = Phase::waiting;
  Phase before_cut = Phase::lobby;
  std::string reason;
  std::string last_failure;    // why the last call of the joiner failed
  Listener listener;
  Link link;
  bool greeted = false;        // the other side's greeting came on this connection
  bool ever_greeted = false;   // on any connection: a new one is a reconnection
  int64_t last_heard = 0, last_ping = 0, last_call = -CALL_AGAIN_MS, accept_after = 0;
  int rtt = -1;
  // The lobby.
  bool ready_sent = false;
  Frame ready;                 // ours, to send again after a reconnection
  bool peer_is_ready = false;
  std::string peer_name;
  bool name_came = false;
  std::string typed_name;
  bool start_sent = false, start_taken = false, start_came = false;
  Start start;
  // Turns.
  std::vector<TurnFrame> sent;  // every turn of ours, for the other side to have again
  uint32_t received = 0;        // the last of theirs
  std::deque<TurnFrame> inbox;
  bool gave_up = false;
};
State s;

uint8_t peer_player() { return s.config.role == Role::host ? 2 : 1; }

void send_frame(const Frame& f) {
  if (is_open(s.link)) send(s.link, f);
}

void greet() {
  Frame f;
  f.type = Type::greeting;
  f.greeting.program = s.config.program;
  f.greeting.rules = s.config.rules;
  f.greeting.code = s.config.code;
  send_frame(f);
}

void say_goodbye(uint8_t reason, const std::string& text) {
  Frame f;
  f.type = Type::goodbye;
  f.reason = reason;
  f.text = text.substr(0, MAX_TEXT);
  send_frame(f);
  std::string why;
  for (int i = 0; i < 5 && is_open(s.link) && !s.link.out.empty(); ++i)
    if (pump(s.link, 20, why) != Pumped::ok) break;
}

void end_with(const std::string& reason) {
  if (s.phase == Phase::ended) return;
  s.phase = Phase::ended;
  s.reason = reason;
  close_link(s.link);
  close_listener(s.listener);
}

// A frame or a link that is not what it should be: the other side is told, the game ends.
void refuse(const std::string& reason) {
  say_goodbye(3, reason);
  end_with(reason);
}

void lost_link() {
  close_link(s.link);
  s.greeted = false;
  if (s.phase == Phase::lobby || s.phase == Phase::playing) {
    s.before_cut = s.phase;
    s.phase = Phase::cut;
  }
}

void take_greeting(const Frame& f) {
  const Greeting& g = f.greeting;
  std::string wrong;
  if (g.protocol != PROTOCOL_VERSION)
    wrong = "the other side speaks protocol " + std::to_string(g.protocol);
  else if (g.program != s.config.program)
    wrong = "the other side runs version " + g.program;
  else if (g.rules != s.config.rules)
    wrong = "the other side's rules or data files differ";
  else if (g.code != s.config.code)
    wrong = "wrong join code";
  if (!wrong.empty()) {
    if (s.config.role == Role::host && wrong == "wrong join code") {
      // A guess, or a typing error: that caller is sent away, the host waits on.
      say_goodbye(1, wrong);
      close_link(s.link);
      s.accept_after = now_ms() + WRONG_CODE_PAUSE_MS;
      return;
    }
    refuse(wrong);
    return;
  }
  s.greeted = true;
  if (!s.ever_greeted) {
    s.ever_greeted = true;
    s.phase = Phase::lobby;
    return;
  }
  // A connection taken up again: what the other side has of ours, then ours again.
  Frame r;
  r.type = Type::resume;
  r.sequence = s.received;
  send_frame(r);
  if (s.ready_sent) send_frame(s.ready);
  if (s.start_sent) {
    Frame st;
    st.type = Type::start;
    st.start = s.start;
    send_frame(st);
  }
  s.phase = s.before_cut;
}

void take(const Frame& f) {
  s.last_heard = now_ms();
  if (f.type == Type::goodbye) {
    end_with(f.reason == 0 ? "the other side left" : "the other side ended the game: " + f.text);
    return;
  }
  if (!s.greeted) {
    if (f.type != Type::greeting) return refuse("a frame before the greeting");
    return take_greeting(f);
  }
  switch (f.type) {
    case Type::greeting: return refuse("a second greeting");
    case Type::ping: {
      Frame p;
      p.type = Type::pong;
      p.stamp = f.stamp;
      send_frame(p);
      return;
    }
    case Type::pong:
      if (f.stamp <= uint64_t(now_ms())) s.rtt = int(now_ms() - int64_t(f.stamp));
      return;
    case Type::name:
      if (f.player != peer_player()) return refuse("a name for the wrong player");
      s.typed_name = f.text;
      s.name_came = true;
      return;
    case Type::ready:
      if (f.player != peer_player()) return refuse("a choice to play for the wrong player");
      if (s.start_came || s.phase == Phase::playing) return;  // said again after a reconnection
      s.peer_is_ready = true;
      s.peer_name = f.text;
      return;
    case Type::start:
      if (s.config.role == Role::host) return refuse("a start from the joining side");
      if (f.start.host_plays != 1) return refuse("a start with the sides the wrong way round");
      if (s.start_came) return;  // again after a reconnection
      s.start_came = true;
      s.start = f.start;
      s.phase = Phase::playing;
      return;
    case Type::turn:
      if (s.phase != Phase::playing) return refuse("a turn before the game started");
      if (f.turn.sequence <= s.received) return;  // had already, sent again
      if (f.turn.sequence != s.received + 1) return refuse("a turn out of sequence");
      s.received = f.turn.sequence;
      s.inbox.push_back(f.turn);
      return;
    case Type::give_up:
      if (f.player != peer_player()) return refuse("giving up for the wrong player");
      s.gave_up = true;
      return;
    case Type::resume:
      if (f.sequence > s.sent.size()) return refuse("the other side has turns we never sent");
      for (size_t i = f.sequence; i < s.sent.size(); ++i) {
        Frame t;
        t.type = Type::turn;
        t.turn = s.sent[i];
        send_frame(t);
      }
      return;
    case Type::goodbye: return;
  }
}

}  // namespace

int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool start_session(const Config& config, std::string& why) {
  close_session();
  s = State{};
  s.config = config;
  s.active = true;
  s.last_heard = now_ms();
  if (config.role == Role::host) {
    if (!listen_on(s.listener, config.port, why)) {
      s.active = false;
      return false;
    }
  } else {
    s.last_call = now_ms();
    if (connect_to(s.link, config.address, config.port, why)) {
      greet();
    } else if (why.rfind("cannot find", 0) == 0) {  // no such host: calling again cannot help
      s.active = false;
      return false;
    } else {
      s.last_failure = why;  // refused, say: the host may not be up yet
    }
  }
  return true;
}

void poll_session(int wait_ms) {
  if (!s.active || s.phase == Phase::ended) return;
  const int64_t now = now_ms();
  if (!is_open(s.link)) {
    if (s.config.role == Role::host) {
      if (now >= s.accept_after && accept_one(s.listener, s.link)) greet();
    } else if ((s.phase == Phase::cut || s.phase == Phase::waiting) && now - s.last_call >= CALL_AGAIN_MS) {
      std::string why;
      s.last_call = now;
      if (connect_to(s.link, s.config.address, s.config.port, why)) greet();
    }
  }
  if (is_open(s.link)) {
    std::string why;
    const Pumped p = pump(s.link, wait_ms, why);
    Frame f;
    int r;
    while (s.phase != Phase::ended && is_open(s.link) && (r = next_frame(s.link, f, why)) != 0) {
      if (r < 0) return refuse(why);
      take(f);
    }
    if (s.phase == Phase::ended) return;
    if (p != Pumped::ok) {
      s.last_failure = why;
      lost_link();  // the joiner calls again, the host waits for the next call
    }
  } else if (wait_ms > 0) {
    wait_idle(s.listener, wait_ms);  // a caller to come, or the time for the next call
  }
  if (s.greeted && now - s.last_ping >= KEEPALIVE_MS) {
    Frame p;
    p.type = Type::ping;
    p.stamp = uint64_t(now);
    send_frame(p);
    s.last_ping = now;
  }
  if (s.ever_greeted && now - s.last_heard > SILENCE_MS) end_with("no word from the other side for 30 s");
  if (!s.ever_greeted && s.config.role == Role::join && now - s.last_heard > SILENCE_MS)
    end_with("no answer for 30 s (" + s.last_failure + ")");
}

void end_session(const std::string& reason) {
  if (!s.active || s.phase == Phase::ended) return;
  say_goodbye(0, reason);
  end_with(reason);
}

void stop_session(const std::string& reason) {
  if (!s.active || s.phase == Phase::ended) return;
  refuse(reason);
}

void close_session() {
  if (s.active && s.phase != Phase::ended) end_session("the program ended");
  close_link(s.link);
  close_listener(s.listener);
  s.active = false;
}

Phase phase() { return s.phase; }
bool active() { return s.active; }
const std::string& end_reason() { return s.reason; }
uint16_t listening_port() { return s.listener.port; }
uint32_t join_code() { return s.config.code; }
const std::string& peer_address() { return s.link.peer; }
int round_trip_ms() { return s.rtt; }

void send_ready(uint8_t player, const std::string& name) {
  s.ready = Frame{};
  s.ready.type = Type::ready;
  s.ready.player = player;
  s.ready.text = name;
  s.ready_sent = true;
  send_frame(s.ready);
}

void send_name(uint8_t player, const std::string& name) {
  Frame f;
  f.type = Type::name;
  f.player = player;
  f.text = name;
  send_frame(f);
}

bool take_peer_name(std::string& name) {
  if (!s.name_came) return false;
  s.name_came = false;
  name = s.typed_name;
  return true;
}

bool peer_ready(std::string& name) {
  name = s.peer_name;
  return s.peer_is_ready;
}

void send_start(const Start& start) {
  s.start = start;
  s.start_sent = true;
  Frame f;
  f.type = Type::start;
  f.start = start;
  send_frame(f);
  s.phase = Phase::playing;
}

bool take_start(Start& start) {
  if (!s.start_came || s.start_taken) return false;
  s.start_taken = true;
  start = s.start;
  return true;
}

void send_turn(TurnFrame turn) {
  turn.sequence = uint32_t(s.sent.size() + 1);
  s.sent.push_back(turn);
  Frame f;
  f.type = Type::turn;
  f.turn = turn;
  send_frame(f);
}

bool take_turn(TurnFrame& turn) {
  if (s.inbox.empty()) return false;
  turn = s.inbox.front();
  s.inbox.pop_front();
  return true;
}

size_t turns_waiting() { return s.inbox.size(); }

void send_give_up(uint8_t player) {
  Frame f;
  f.type = Type::give_up;
  f.player = player;
  send_frame(f);
}

bool peer_gave_up() { return s.gave_up; }

}  // namespace net
