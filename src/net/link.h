// TCP connections to the other machine (IPv4 or IPv6), never blocking: the host listens
// and takes its callers, the joiner connects. Bytes go out through a queue and come in
// through a reader, both bounded: a peer that does not read, or floods, is cut. Nothing
// here waits but `wait_for`.
#pragma once
#include <poll.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/address.h"
#include "net/frame.h"

namespace net {

constexpr size_t OUT_LIMIT = 64 * 1024;     // queued for a peer that does not read
constexpr size_t READ_BUDGET = 64 * 1024;   // read from a connection in one wake-up
constexpr size_t FLOOD_BYTES = 128 * 1024;  // read from a connection in one second
constexpr int LISTEN_BACKLOG = 64;

struct Listener {
  int fd = -1;
  uint16_t port = 0;  // the port it listens on (the system's choice when asked for 0)
};

struct Link {
  int fd = -1;
  bool connecting = false;   // a connect still in progress
  std::vector<uint8_t> out;  // bytes not yet written, from `out_start`
  size_t out_start = 0;
  bool overfull = false;     // more was queued than OUT_LIMIT
  Reader reader;
  std::string peer;          // the other side's address, for the player
  // What was read in each tenth of the last second, for the flood bound.
  std::array<int64_t, 10> tenth{};
  std::array<size_t, 10> tenth_bytes{};
};

// Listens on `address` (numeric IPv4 or IPv6), or on every address of the machine (IPv6
// and IPv4 where the system has both) when it is empty.
bool listen_on(Listener& l, const std::string& address, uint16_t port, std::string& why);
// A connection waiting on the listener, taken into `link`; false when there is none.
bool accept_one(Listener& l, Link& link);
void close_listener(Listener& l);

// Starts a connection to HOST (a name, an IPv4 or an IPv6 address) and PORT.
bool connect_to(Link& link, const std::string& host, uint16_t port, std::string& why);

enum class Pumped { ok, closed, failed };
// Does at once what can be done: finishes a connect, writes what is queued, reads what
// has come (up to READ_BUDGET). `now_ms` counts the flood; `why` says why a link failed.
Pumped pump(Link& link, int64_t now_ms, std::string& why);
// Writes what is queued, as far as the system takes it now.
Pumped flush(Link& link, std::string& why);
void send_bytes(Link& link, const std::vector<uint8_t>& bytes);
size_t queued(const Link& link);
// Writes what is queued, waiting up to `most_ms` for the system to take it (a last word).
void drain(Link& link, int most_ms);
void close_link(Link& link);
bool is_open(const Link& link);

// What to wait for on these, as poll takes it.
pollfd poll_entry(const Link& link);
pollfd poll_entry(const Listener& l);
// Waits up to `wait_ms` for any of `fds` (a plain wait when there are none).
void wait_for(std::vector<pollfd>& fds, int wait_ms);
// Whether the wait saw anything on `fd`; true for one opened after it (its bytes may be
// there already).
bool has_news(const std::vector<pollfd>& fds, int fd);

// The machine's addresses that another machine could reach (neither loopback nor
// link-local), for the host's screen.
std::vector<std::string> own_addresses();

}  // namespace net
