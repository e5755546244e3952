// A game between two machines (--host, --join): the session is started with the machine,
// the wait for the other side is a text screen of its own before the game, and the link is
// closed at every way out.
#pragma once
#include "harness/options.h"

namespace harness {

// The last screen of a wait for the other side that the player called off.
constexpr const char* CALLED_OFF = "The game between two machines was called off.";

// Starts the session for --host or --join; a status to end with when it cannot start.
int install_network(const Options& o);
// The text screen of the wait for the other side (Esc calls it off); returns when the two
// machines have greeted each other.
void await_peer();
void end_network();

}  // namespace harness
