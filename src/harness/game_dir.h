// The directory the game runs in. The program finds its files in the current directory
// and writes its saved games there, so an installed copy, whose files are read-only, runs
// in a directory of the player's own, made from the installed set on first start.
#pragma once
#include <string>

#include "harness/options.h"

namespace harness {

// The installed set beside the program (PREFIX/share/lumenjoust for PREFIX/bin/lumenjoust),
// or "" when the program is not installed.
std::string installed_set();

// The player's own game directory: $XDG_DATA_HOME/lumenjoust, else
// ~/.local/share/lumenjoust; "" when neither variable is set.
std::string player_game_dir();

// Goes to the game directory: --game-dir when given; else the current directory when it
// holds any of the game's files; else, for an installed program, the player's own. A
// chosen directory is made when missing, and the installed set's files it lacks are copied
// in (never over a file it has). File names of the command line keep meaning what they
// meant where the program was started. Returns 0, or 2 with a message on standard error.
int enter_game_dir(Options& options);

}  // namespace harness
