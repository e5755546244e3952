// The host's door (docs/LINK.md): every caller is taken at once and held to the
// handshake; until it has proved the join code it costs no more than a few reads. At most
// MAX_CALLERS wait at a time, each for CALLER_MS at most; one handshake at a time from an
// address; an address whose handshake ends without the proof is held back for a while.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/frame.h"
#include "net/handshake.h"
#include "net/link.h"
#include "net/seal.h"

namespace net {

constexpr size_t MAX_CALLERS = 16;
constexpr int64_t CALLER_MS = 5000;
constexpr int64_t HOLD_FIRST_MS = 1000;   // doubled with each failure...
constexpr int64_t HOLD_MOST_MS = 16000;   // ...up to this
constexpr int64_t HOLD_FORGET_MS = 60000;  // failures of an address this long ago are forgotten
constexpr size_t MAX_HOLDS = 256;

struct Caller {
  enum class Stage { hello, proof, greeting };
  Sealed sealed;      // its keys and seals after the proof
  int64_t since = 0;
  std::string group;  // what its address counts as (address_group)
  Stage stage = Stage::hello;
  Answer answer;
  Greeting greeting;  // once it has come, the caller is the session's
};

struct Door {
  struct Hold {
    std::string group;
    int failures = 0;
    int64_t until = 0, last = 0;
  };
  std::vector<Caller> callers;
  std::vector<Hold> holds;
};

// Takes every caller waiting on `l`.
void admit(Door& d, Listener& l, int64_t now);
// Reads and answers the callers whose descriptor has news (`fds` from `poll_entries`, after
// the wait), drops those past their time; a caller that proved `code` is sent the host's
// proof and `greeting`, and once its own greeting has come it is given to `arrived`, to
// take or refuse.
void serve(Door& d, uint32_t code, const std::vector<pollfd>& fds, int64_t now,
           const std::function<Frame(const Keys&)>& greeting, const std::function<void(Caller&)>& arrived);
void poll_entries(const Door& d, std::vector<pollfd>& fds);
void close_door(Door& d);
// Whether calls from `group` are turned away now.
bool held(const Door& d, const std::string& group, int64_t now);

}  // namespace net
