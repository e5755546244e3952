#include "harness/seats.h"

#include <random>
#include <string>

#include "engine/levels.h"
#include "harness/record.h"
#include "lummenu/newgame.h"
#include "harness/script.h"
#include "seat/computer.h"
#include "seat/hints.h"
#include "seat/seat.h"

namespace harness {

void install_seats(const Options& o) {
  const int level = o.level ? o.level : engine::DEFAULT_LEVEL;
  if (o.hints) {
    seat::start_hints(level, !o.headless, uint8_t(o.computer));
    set_script_key_taker(seat::hints_take_script_key);
  }
  if (!o.computer) return;
  // Headless the computer thinks by node counts with a fixed seed: the same run every
  // time. In the window by time, and each run its own gentle choices.
  const bool window = !o.headless;
  const uint64_t seed = window ? (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}() : 0;
  for (uint8_t player = 1; player <= 2; ++player) {
    if (!(o.computer & player)) continue;
    // The game wants two names that differ.
    const std::string name = o.computer == 3 ? "Computer" + std::to_string(player) : "Computer";
    SETSTARTNAME(player, name);
    record_opening_name(player, name);
    seat::take_seat(player, seat::computer(level, window, seed + player), window);
  }
  if (recording_input()) seat::on_typed(record_typed_key);
}

}  // namespace harness
