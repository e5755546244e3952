/*
 * Runs one game's connection out of a single shared state, moved on by `poll_session`: it calls
 * the host when a call is due, waits on the sockets, serves the door or the call, then the game's
 * link, and last looks at pings and silence. A connection that passed its handshake, through
 * `arrived` on the host or `serve_call` on the joiner, goes to `adopt` and becomes the game's
 * link. `read_link` opens and decodes its frames and `take` acts on them. A broken link can be
 * adopted anew, but `end_with` is final until `start_session` resets the state.
 */
#include "net/session.h"

#include <sodium.h>

#include <chrono>
#include <deque>
#include <vector>

#include "net/door.h"
#include "net/handshake.h"
#include "net/link.h"
#include "net/seal.h"

namespace net {
namespace {

// That is 500 ms against a ping every 1000 ms, so a ping that arrives early by some hundred
// milliseconds still gets its pong.
constexpr int64_t ANSWER_EVERY_MS = KEEPALIVE_MS / 2;  // pings answered at most this often

// The game's link, sealed both ways.
struct Connection {
  Sealed sealed;
  bool resume_taken = false;  // one resume a connection
  int64_t last_answer = -ANSWER_EVERY_MS;
};

// The joiner's call while its handshake runs.
struct Call {
  // Each stage names what the joiner waits for next: the connect, the host's reply, its proof,
  // then its sealed greeting.
  enum class Stage { connecting, reply, proof, greeting };
  Sealed sealed;
  Stage stage = Stage::connecting;
  Joiner joiner;
  int64_t since = 0;
};

struct State {
  Config config;
  bool active = false;
  Phase phase = Phase::waiting;
  // Where `adopt` returns to after a cut; set by `lost_link` only on leaving the lobby or play.
  Phase before_cut = Phase::lobby;
  std::string reason;
  std::string last_failure;    // why the last call of the joiner failed
  Listener listener;
  Door door;
  Call call;
  Connection conn;
  bool has_game = false;       // a connection started the game: its key proves the next ones
  // The session key of the first connection. Later connections have keys of their own and leave
  // this one as it is, since both sides prove with it that they belong to the same game.
  Key game_key{};
  std::string peer, moved_from;
  bool moved = false;
  int64_t started = 0, last_heard = 0, last_ping = 0, last_call = -CALL_AGAIN_MS;
  uint64_t ping_stamp = 0;     // of our last ping, while its pong has not come
  int64_t ping_sent = 0;
  bool ping_out = false;
  int rtt = -1;
  // The lobby.
  bool ready_sent = false;
  Frame ready;                 // ours, to send again after a reconnection
  bool peer_is_ready = false;
  std::string peer_name;
  bool name_came = false;
  std::string typed_name;
  // `start_sent` is the host's, the other two the joiner's: `start_came` makes a repeated start
  // harmless, `start_taken` hands it to the caller once.
  bool start_sent = false, start_taken = false, start_came = false;
  Start start;
  // Turns.
  std::vector<TurnFrame> sent;  // every turn of ours, for the other side to have again
  uint32_t received = 0;        // the last of theirs
  // Holds one turn at most, as `take` refuses another while one is waiting.
  std::deque<TurnFrame> inbox;
  bool gave_up = false;
};
State s;

uint8_t peer_player() { return s.config.role == Role::host ? 2 : 1; }
bool hosting() { return s.config.role == Role::host; }

// On a closed link nothing is sealed or queued. Our ready, start and turns are kept in the state,
// so those lost this way go out again after a reconnection.
void send_on(Link& link, Sealer& out, const Frame& f) {
  if (is_open(link)) send_bytes(link, seal(out, encode(f)));
}

void send_frame(const Frame& f) { send_on(s.conn.sealed.link, s.conn.sealed.out, f); }

// With reason 0 the other side reports a plain leaving and drops the text; with any other it shows
// the text, cut here to MAX_TEXT bytes.
Frame goodbye(uint8_t reason, const std::string& text) {
  Frame f;
  f.type = Type::goodbye;
  f.reason = reason;
  f.text = text.substr(0, MAX_TEXT);
  return f;
}

// A last word on a connection that is then closed.
void part(Sealed& c, uint8_t reason, const std::string& text) {
  send_on(c.link, c.out, goodbye(reason, text));
  // The goodbye is only queued so far; closing without this wait could drop it unsent.
  drain(c.link, 100);
  close_link(c.link);
}

// The first reason stands, later calls change nothing. No goodbye is said here, so a caller that
// wants one must use `part` before, while the link is still open.
void end_with(const std::string& reason) {
  if (s.phase == Phase::ended) return;
  s.phase = Phase::ended;
  s.reason = reason;
  close_link(s.conn.sealed.link);
  close_link(s.call.sealed.link);
  close_door(s.door);
  close_listener(s.listener);
}

// A frame of the other program that is not what it should be: it is told, the game ends.
void refuse(const std::string& reason) {
  part(s.conn.sealed, 3, reason);
  end_with(reason);
}

// The link broke or was dropped: the game waits for it to come back.
void lost_link(const std::string& why) {
  close_link(s.conn.sealed.link);
  s.last_failure = why;
  s.ping_out = false;
  // A second loss while already cut must not touch `before_cut`, or the game would come back into
  // `cut` instead of the lobby or play.
  if (s.phase == Phase::lobby || s.phase == Phase::playing) {
    s.before_cut = s.phase;
    s.phase = Phase::cut;
  }
}

Frame greeting(const Keys& keys) {
  Frame f;
  f.type = Type::greeting;
  f.greeting.program = s.config.program;
  f.greeting.rules = s.config.rules;
  f.greeting.has_proof = s.has_game;
  // The last argument tells whose proof it is: the joiner makes its own with true, which `arrived`
  // checks with true, and the host with false, as `serve_call` checks. One side's proof sent back
  // to it therefore does not pass as the other's.
  if (s.has_game) f.greeting.proof = game_proof(s.game_key, keys.binding, !hosting());
  return f;
}

// Another program or other data: no game can be played with it.
std::string mismatch(const Greeting& g) {
  if (g.program != s.config.program) return "the other side runs version " + g.program;
  if (g.rules != s.config.rules) return "the other side's rules or data files differ";
  return "";
}

// A connection proved and greeted becomes the game's link: the first one starts the game,
// a later one takes it up again.
void adopt(Sealed& sealed) {
  const bool again = s.has_game;
  close_link(s.conn.sealed.link);  // one that broke without our noticing
  // A fresh `Connection` also clears `resume_taken` and `last_answer`, which count for one
  // connection only.
  s.conn = Connection{};
  s.conn.sealed = std::move(sealed);
  s.last_heard = now_ms();
  const std::string& peer = s.conn.sealed.link.peer;
  if (!again) {
    s.has_game = true;
    s.game_key = s.conn.sealed.keys.session;
    s.peer = peer;
    s.phase = Phase::lobby;
    return;
  }
  if (peer != s.peer) {
    s.moved_from = s.peer;
    s.moved = true;
    s.peer = peer;
  }
  // What the other side has of ours, then ours again.
  Frame r;
  // Goes first on every later connection. The other side answers with the turns after `received`:
  // with 4 here and 5 sent there, turn 5 comes again.
  r.type = Type::resume;
  r.sequence = s.received;
  send_frame(r);
  if (s.ready_sent) send_frame(s.ready);
  // Our turns are sent again only when the other side's resume is read, so after this start. A
  // joiner that missed the first start is thus playing before a turn reaches it.
  if (s.start_sent) {
    Frame st;
    st.type = Type::start;
    st.start = s.start;
    send_frame(st);
  }
  // If the old link had not been seen to break, the phase never became `cut` and stays as it is.
  if (s.phase == Phase::cut) s.phase = s.before_cut;
}

// The host: a caller that proved the code and greeted.
void arrived(Caller& c) {
  if (s.phase == Phase::ended) return close_link(c.sealed.link);  // another came in the same wake-up
  const Greeting& g = c.greeting;
  const std::string wrong = mismatch(g);
  if (!wrong.empty()) {
    part(c.sealed, 3, wrong);
    if (!s.has_game) end_with(wrong);  // the invited player, with another program
    return;
  }
  if (!s.has_game && g.has_proof) return part(c.sealed, 3, "there is no game here to take up");
  // Holding the join code is not enough once a game runs: the caller must also prove the first
  // connection's key. The old link is closed only in `adopt`, so a caller turned away here does
  // not disturb the game.
  if (s.has_game && (!g.has_proof || !same_proof(g.proof, game_proof(s.game_key, c.sealed.keys.binding, true))))
    return part(c.sealed, 3, "the game here has its two players");
  adopt(c.sealed);
}

void take(const Frame& f) {
  const int64_t now = now_ms();
  // Any frame that opened and decoded counts as a sign of life, whatever is then made of it.
  s.last_heard = now;
  switch (f.type) {
    case Type::goodbye:
      end_with(f.reason == 0 ? "the other side left" : "the other side ended the game: " + f.text);
      return;
    case Type::greeting: return refuse("a second greeting");
    case Type::ping: {
      if (now - s.conn.last_answer < ANSWER_EVERY_MS) return;  // a flood is not answered
      s.conn.last_answer = now;
      Frame p;
      p.type = Type::pong;
      p.stamp = f.stamp;
      send_frame(p);
      return;
    }
    case Type::pong:
      // Only the latest ping's stamp is kept, so a pong that arrives after the next ping went out
      // is passed over and `rtt` keeps its last value.
      if (s.ping_out && f.stamp == s.ping_stamp) {
        s.rtt = int(now - s.ping_sent);
        s.ping_out = false;
      }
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
      if (hosting()) return refuse("a start from the joining side");
      if (f.start.host_plays != 1) return refuse("a start with the sides the wrong way round");
      if (s.start_came) return;  // again after a reconnection
      s.start_came = true;
      s.start = f.start;
      s.phase = Phase::playing;
      return;
    case Type::turn:
      if (s.phase != Phase::playing) return refuse("a turn before the game started");
      // The order of these checks matters. With `received` at 4, turn 4 is a repeat and dropped
      // without complaint, even while another waits in the inbox; turn 6 leaves a gap and ends the
      // game; turn 5 is taken if the inbox is empty.
      if (f.turn.sequence <= s.received) return;  // had already, sent again
      if (f.turn.sequence != s.received + 1) return refuse("a turn out of sequence");
      if (!s.inbox.empty()) return refuse("a turn before the last one was played");
      s.received = f.turn.sequence;
      s.inbox.push_back(f.turn);
      return;
    case Type::give_up:
      if (f.player != peer_player()) return refuse("giving up for the wrong player");
      s.gave_up = true;
      return;
    case Type::resume:
      // Each resume can set off a resend of the whole list of turns, so a connection gets one.
      if (s.conn.resume_taken) return refuse("a second resume on one connection");
      s.conn.resume_taken = true;
      if (f.sequence > s.sent.size()) return refuse("the other side has turns we never sent");
      // Sequences count from 1 and the list from 0, so the sequence the other side has is also the
      // index of the first turn it lacks: 4 starts at `sent[4]`, which is turn 5.
      for (size_t i = f.sequence; i < s.sent.size(); ++i) {
        Frame t;
        t.type = Type::turn;
        t.turn = s.sent[i];
        send_frame(t);
      }
      return;
  }
}

// Everything that came whole on the game's link.
void read_link() {
  const uint8_t* data;
  size_t size;
  std::string why;
  std::vector<uint8_t> body;
  int r;
  // Phase and link are looked at again before each frame, because `take` may have ended the
  // session or closed the link on the one before.
  while (s.phase != Phase::ended && is_open(s.conn.sealed.link) && (r = s.conn.sealed.link.reader.next(data, size, why)) != 0) {
    if (r < 0 || !open(s.conn.sealed.in, data, size, body)) {
      // Bytes that are not the other program's: anyone on the path may send them.
      return lost_link(r < 0 ? why : "a frame that is not the other side's");
    }
    Frame f;
    // This frame opened under the other side's key, so its bad form is that program's own doing:
    // the game ends, where bytes that do not open only cost the link.
    if (!decode(body.data(), body.size(), f, why)) return refuse(why);
    take(f);
  }
}

void serve_link(bool news) {
  if (!is_open(s.conn.sealed.link)) return;
  std::string why;
  const Pumped p = news ? pump(s.conn.sealed.link, now_ms(), why) : Pumped::ok;
  // Read before the pump's result is judged: a goodbye that came just ahead of the close then ends
  // the game with its own reason instead of passing for a broken link.
  read_link();
  if (s.phase == Phase::ended || !is_open(s.conn.sealed.link)) return;
  // Sends at once what `take` queued in answer, such as pongs and repeated turns, without waiting
  // for the next wake-up.
  if (p == Pumped::ok && flush(s.conn.sealed.link, why) == Pumped::ok) return;
  lost_link(why);  // the joiner calls again, the host waits for the next call
}

// The joiner: a call that failed before it became the game's link.
void call_failed(const std::string& why) {
  // The session goes on: `poll_session` calls again, and the reason is shown only if the joiner
  // runs out of time.
  close_link(s.call.sealed.link);
  s.last_failure = why;
}

// The joiner's call, one step of its handshake at a time.
void serve_call(bool news) {
  Call& call = s.call;
  Sealed& c = call.sealed;
  if (!is_open(c.link)) return;
  const int64_t now = now_ms();
  std::string why;
  const Pumped p = news ? pump(c.link, now, why) : Pumped::ok;
  if (call.stage == Call::Stage::connecting && !c.link.connecting && p == Pumped::ok) {
    send_bytes(c.link, wire(joiner_hello(call.joiner, s.config.code)));
    call.stage = Call::Stage::reply;
  }
  const uint8_t* data;
  size_t size;
  int r;
  while (is_open(c.link) && (r = c.link.reader.next(data, size, why)) != 0) {
    if (r < 0) return call_failed(why);
    std::string refusal;
    // A refusal is final, the joiner does not call again. From the greeting stage on messages are
    // sealed, so they are not looked at as a plain refusal.
    if (call.stage != Call::Stage::greeting && read_refused(data, size, refusal)) return end_with(refusal);
    switch (call.stage) {
      case Call::Stage::connecting: return call_failed("the host spoke first");
      case Call::Stage::reply: {
        std::vector<uint8_t> proof;
        if (!joiner_take_reply(call.joiner, data, size, proof, why)) return call_failed(why);
        send_bytes(c.link, wire(proof));
        call.stage = Call::Stage::proof;
        break;
      }
      case Call::Stage::proof: {
        Keys keys;
        const Heard heard = joiner_take_proof(call.joiner, data, size, keys);
        // Every further call would use the same code, so this ends the session; other failures of
        // the proof are worth another call.
        if (heard == Heard::wrong_code) return end_with("wrong join code");  // not the host we were sent to
        if (heard != Heard::ok) return call_failed("the host did not answer the handshake");
        // Must come before the greeting, which is the first frame to go out under the new keys.
        begin_sealing(c, keys, false);
        send_on(c.link, c.out, greeting(keys));
        call.stage = Call::Stage::greeting;
        break;
      }
      case Call::Stage::greeting: {
        Greeting g;
        if (!open_greeting(c.in, data, size, g)) return call_failed("the host's greeting did not come");
        const std::string wrong = mismatch(g);
        if (!wrong.empty()) {
          part(c, 3, wrong);
          return end_with(wrong);
        }
        // When calling back, the host must prove the game we were in. One that has no game, or a
        // different one, ends the session here.
        if (s.has_game && (!g.has_proof || !same_proof(g.proof, game_proof(s.game_key, c.keys.binding, false)))) {
          part(c, 3, "the host's game is not this one");
          return end_with("the host's game is not this one any more");
        }
        if (!s.has_game && g.has_proof) {
          part(c, 3, "a game is on there already");
          return end_with("the host has a game with another player");
        }
        adopt(c);
        // `c` refers into this call and was moved from by `adopt`, so after the reset nothing may
        // use it and the function returns without another turn of the loop.
        call = Call{};
        read_link();  // what came behind the greeting
        return;
      }
    }
  }
  // Looked at only after the messages are read, so a refusal sent just before the host closed is
  // still heard.
  if (p != Pumped::ok) return call_failed(why);
  if (flush(c.link, why) != Pumped::ok) return call_failed(why);
  if (now - call.since > CALLER_MS) call_failed("the host took the call but did not answer");
}

}  // namespace

// The steady clock does not jump when the system's time is set; its values serve only for
// differences.
int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool start_session(const Config& config, std::string& why) {
  // Must run before the state is replaced: links and the listener hold bare descriptors, which the
  // assignment would forget without closing.
  close_session();
  s = State{};
  if (sodium_init() < 0) {
    why = "the cryptography library cannot start";
    return false;
  }
  s.config = config;
  s.active = true;
  s.started = s.last_heard = now_ms();
  if (config.role == Role::host) {
    if (!listen_on(s.listener, config.address, config.port, why)) {
      s.active = false;
      return false;
    }
  } else {
    s.last_call = now_ms();
    s.call.since = s.last_call;
    if (!connect_to(s.call.sealed.link, config.address, config.port, why)) {
      // Rests on the wording of `connect_to`'s message; if that text changes, an unknown host is
      // called again until the time runs out.
      if (why.rfind("cannot find", 0) == 0) {  // no such host: calling again cannot help
        s.active = false;
        return false;
      }
      s.last_failure = why;  // refused, say: the host may not be up yet
    }
  }
  return true;
}

void poll_session(int wait_ms) {
  if (!s.active || s.phase == Phase::ended) return;
  int64_t now = now_ms();
  const bool calling = !hosting() && (s.phase == Phase::waiting || s.phase == Phase::cut);
  // The pause counts from the start of the last call, so one that failed after more than 500 ms is
  // followed by the next without delay.
  if (calling && !is_open(s.call.sealed.link) && !is_open(s.conn.sealed.link) && now - s.last_call >= CALL_AGAIN_MS) {
    std::string why;
    s.last_call = now;
    s.call = Call{};
    s.call.since = now;
    if (!connect_to(s.call.sealed.link, s.config.address, s.config.port, why)) s.last_failure = why;
  }
  std::vector<pollfd> fds;
  // The listener has to be the first entry, as `fds[0]` is read for it below.
  if (s.listener.fd >= 0) fds.push_back(poll_entry(s.listener));
  poll_entries(s.door, fds);
  if (is_open(s.call.sealed.link)) fds.push_back(poll_entry(s.call.sealed.link));
  if (is_open(s.conn.sealed.link)) fds.push_back(poll_entry(s.conn.sealed.link));
  wait_for(fds, wait_ms);
  now = now_ms();

  if (hosting()) {
    if (s.listener.fd >= 0 && fds[0].revents) admit(s.door, s.listener, now);
    serve(s.door, s.config.code, fds, now, greeting, arrived);
  } else {
    serve_call(has_news(fds, s.call.sealed.link.fd));
  }
  if (s.phase == Phase::ended) return;
  // A link adopted in this same pass was not among `fds`, which `has_news` reports as news, so it
  // is pumped right away.
  serve_link(has_news(fds, s.conn.sealed.link.fd));
  if (s.phase == Phase::ended) return;

  if (is_open(s.conn.sealed.link) && now - s.last_ping >= KEEPALIVE_MS) {
    Frame p;
    p.type = Type::ping;
    randombytes_buf(&p.stamp, sizeof p.stamp);
    send_frame(p);
    std::string why;
    flush(s.conn.sealed.link, why);
    s.ping_stamp = p.stamp;
    s.ping_sent = s.last_ping = now;
    s.ping_out = true;
  }
  // Runs on during a cut: the 30 s count from the last frame heard, not from the break.
  if (s.has_game && now - s.last_heard > SILENCE_MS) end_with("no word from the other side for 30 s");
  // Only the joiner gives up before a game has begun; a host goes on waiting for its player.
  if (!s.has_game && !hosting() && now - s.started > SILENCE_MS)
    end_with(s.last_failure.empty() ? "no answer for 30 s" : "no answer for 30 s (" + s.last_failure + ")");
}

void end_session(const std::string& reason) {
  if (!s.active || s.phase == Phase::ended) return;
  part(s.conn.sealed, 0, reason);
  end_with(reason);
}

void stop_session(const std::string& reason) {
  if (!s.active || s.phase == Phase::ended) return;
  refuse(reason);
}

void close_session() {
  if (s.active && s.phase != Phase::ended) end_session("the program ended");
  close_link(s.conn.sealed.link);
  close_link(s.call.sealed.link);
  close_door(s.door);
  close_listener(s.listener);
  s.active = false;
}

Phase phase() { return s.phase; }
bool active() { return s.active; }
const std::string& end_reason() { return s.reason; }
uint16_t listening_port() { return s.listener.port; }
const std::string& listening_address() { return s.config.address; }
uint32_t join_code() { return s.config.code; }
const std::string& peer_address() { return s.peer; }
int round_trip_ms() { return s.rtt; }

bool peer_moved(std::string& from) {
  if (!s.moved) return false;
  s.moved = false;
  from = s.moved_from;
  return true;
}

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
  // Keeps `sent[i]` holding turn i + 1, which the resend after a resume relies on. A turn made
  // while the link is down is stored all the same and goes out then.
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
