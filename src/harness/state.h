// The harness's view of the game: the state file written by the `state` script command.
#pragma once
#include <string>

namespace harness {

// The state file's one JSON object: screen, adapter and layout, board, tally, player,
// cursor, names and every request flag.
std::string state_json();

}  // namespace harness
