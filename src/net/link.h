// One TCP connection to the other machine (IPv4 or IPv6), never blocking: the host listens
// and takes one connection, the joiner connects; frames go out through a queue and come in
// through a reader. Everything is polled: `pump` does what can be done at once, waiting at
// most the time it is given.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/frame.h"

namespace net {

struct Listener {
  int fd = -1;
  uint16_t port = 0;  // the port it listens on (the system's choice when asked for 0)
};

struct Link {
  int fd = -1;
  bool connecting = false;      // a connect still in progress
  std::vector<uint8_t> out;     // bytes not yet written
  Reader reader;
  std::string peer;             // the other side's address, for the player
};

// Listens on every address of the machine (IPv6 and IPv4 where the system has both).
bool listen_on(Listener& l, uint16_t port, std::string& why);
// A connection waiting on the listener, taken into `link`; false when there is none.
bool accept_one(Listener& l, Link& link);
void close_listener(Listener& l);
// Waits up to `wait_ms` for a caller on the listener (a plain wait when it is closed).
void wait_idle(const Listener& l, int wait_ms);

// Starts a connection to HOST (a name, an IPv4 or an IPv6 address) and PORT.
bool connect_to(Link& link, const std::string& host, uint16_t port, std::string& why);

enum class Pumped { ok, closed, failed };
// Finishes a connect, writes what is queued, reads what has come; waits up to
// `wait_ms` for anything to happen (0: not at all). `why` says why a link failed.
Pumped pump(Link& link, int wait_ms, std::string& why);
void send(Link& link, const Frame& f);
// The next frame that came whole: as Reader::next.
int next_frame(Link& link, Frame& f, std::string& why);
void close_link(Link& link);
bool is_open(const Link& link);

// The machine's addresses that another machine could reach, for the host's screen.
std::vector<std::string> own_addresses();
// "HOST:PORT", "[V6]:PORT" or "HOST" into its parts; false when the port is not 1..65535.
bool split_address(const std::string& text, uint16_t default_port, std::string& host, uint16_t& port);

}  // namespace net
