// A turn from the other machine held to the game's rules on the position both sides have:
// the engine's own rules, which agree with the game's.
#pragma once
#include <string>

#include "engine/board.h"
#include "engine/turns.h"
#include "net/frame.h"

namespace net {

// The turn of `t` for the player to move on `b`: true with `out` when the rules allow it,
// else false with `why`. A move or a turn in place may end with a shot whether or not the
// shot changes anything; a shot alone and a pass carry nothing else.
bool check_turn(const engine::Board& b, const TurnFrame& t, engine::Turn& out, std::string& why);

// The hash both sides compare after every turn: the squares and the player to move.
uint64_t position_hash(const engine::Board& b);

// The frame of a turn (the sequence and hash are the caller's).
TurnFrame frame_of(const engine::Turn& t);

}  // namespace net
