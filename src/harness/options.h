// The command line of the harness: it sets up the emulated PC and the harness around the
// game; the game itself reads no option.
#pragma once
#include <string>
#include <vector>

#include "pc/machine/devices/config.h"

namespace harness {

struct Options {
  bool headless = false;
  std::string script;      // "-" = standard input
  std::string snap_dir;
  std::string record_audio;
  std::string record_input;  // the player's input as a script
  std::string game_dir;      // empty: chosen at start (see game_dir.h)
  std::string start_dir;     // the directory the program was started in, when it moved
  double timeout_seconds = 0;  // 0 = none
  int scale = 0;
  bool fullscreen = false;
  int computer = 0;  // the players the computer plays: bit 1 player 1, bit 2 player 2
  int level = 0;     // the computer's level; 0: not given (the engine's default)
  bool hints = false;  // F2 asks the computer for a hint in the person's turn
  // Analysis of a saved game instead of a game: the file ("-" for standard input),
  // thought about by the level's node count or for `seconds` (0: not given).
  bool analyse = false;
  std::string analyse_file;
  double seconds = 0;
  // A game between two machines: this one hosts it (on `port`, 0 for the default, of
  // `host_address` only when given) or joins the host at `join` ("HOST[:PORT]") with the
  // host's code.
  bool host = false;
  uint16_t port = 0;
  std::string host_address;
  std::string join;
  int code = -1;     // -1: not given
  bool help = false, version = false;
  machine::Config machine;
};

// False with a one-line message naming the option when the command line is wrong.
bool parse_options(int argc, char** argv, Options& options, std::string& error);

// The options as --help and the manual page show them: `text` may run over several lines.
struct OptionDoc {
  const char* name;
  const char* arg;  // "" for none
  const char* text;
};
const std::vector<OptionDoc>& option_docs();

const char* usage();

}  // namespace harness
