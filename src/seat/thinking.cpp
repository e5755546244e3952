#include "seat/thinking.h"

#include "pc/machine/devices/clock.h"

namespace seat {
namespace {

// Plain slots, with nothing to destroy at exit: a computer left seated is given up late.
struct Thinker {
  const void* who;
  int64_t since_us;
};
constexpr int MOST_THINKERS = 4;  // a computer on each side and a hint
Thinker thinkers[MOST_THINKERS];

}  // namespace

void thinking_began(const void* who) {
  thinking_ended(who);
  for (Thinker& t : thinkers)
    if (!t.who) {
      t = {who, machine::now_us()};
      return;
    }
}

void thinking_ended(const void* who) {
  for (Thinker& t : thinkers)
    if (t.who == who) t = {};
}

int64_t thinking_since_us() {
  int64_t since = -1;
  for (const Thinker& t : thinkers)
    if (t.who && (since < 0 || t.since_us < since)) since = t.since_us;
  return since;
}

}  // namespace seat
