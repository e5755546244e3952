// A game between two machines, as the link sees it (docs/LINK.md): the host waits for the
// joiner behind its door, the two prove to each other that they hold the join code and
// seal everything after that, greet each other (the same program, rules and data), say
// when their players chose to play, and then exchange turns by sequence number.
// Keep-alives go both ways every second and measure the round trip; a link that breaks is
// taken up again (the joiner calls back by itself and proves that it is the game's, the
// host takes the new connection) and the turns the other side missed are sent again; a
// link silent for 30 s ends the game. The joiner calls until the host answers, for 30 s
// at most. Whatever comes in is checked here for its form and its order; whether a turn
// is legal and leaves the same state is the caller's to check. One session at a time.
#pragma once
#include <cstdint>
#include <string>

#include "net/frame.h"

namespace net {

enum class Role { host, join };

struct Config {
  Role role = Role::host;
  std::string address;  // the joiner: where the host is; the host: where to listen (empty: every address)
  uint16_t port = 0;    // the host: where to listen (0: any); the joiner: the host's port
  uint32_t code = 0;    // the host's join code, or the code the joiner was given
  std::string program;  // the program's version
  uint64_t rules = 0;   // a hash of the rules and data files
};

enum class Phase {
  waiting,   // the host waits for the joiner, or the joiner for the host's greeting
  lobby,     // greeted: names and the choice to play
  playing,   // the game is on
  cut,       // the link broke during the game: waiting for it to come back
  ended,     // for good; `end_reason` says why
};

constexpr int64_t SILENCE_MS = 30000;     // nothing heard for this long ends the game
constexpr int64_t KEEPALIVE_MS = 1000;
constexpr int64_t CALL_AGAIN_MS = 500;    // the joiner's pause between attempts

bool start_session(const Config& config, std::string& why);
// Does what the link allows at once, waiting at most `wait_ms` for it.
void poll_session(int wait_ms);
void end_session(const std::string& reason);  // says goodbye and closes
void stop_session(const std::string& reason);  // the same for a fault: the other side is told why
void close_session();                          // at the program's end

Phase phase();
bool active();                 // a session was started
const std::string& end_reason();
uint16_t listening_port();
const std::string& listening_address();  // empty: every address of the machine
uint32_t join_code();
const std::string& peer_address();
// True once when the other machine came back from another address than before, with
// that earlier address.
bool peer_moved(std::string& from);
int round_trip_ms();           // -1 until measured

// The lobby: the names as they are typed, our player's choice, and the other's.
void send_name(uint8_t player, const std::string& name);
bool take_peer_name(std::string& name);  // true once for each name that came
void send_ready(uint8_t player, const std::string& name);
bool peer_ready(std::string& name);
// The host starts the game for both; the joiner takes it.
void send_start(const Start& start);
bool take_start(Start& start);

// Turns: ours numbered on from 1, theirs taken in order.
void send_turn(TurnFrame turn);  // the sequence is set here
bool take_turn(TurnFrame& turn);
size_t turns_waiting();
void send_give_up(uint8_t player);
bool peer_gave_up();

// The real time in milliseconds that the session counts in.
int64_t now_ms();

}  // namespace net
