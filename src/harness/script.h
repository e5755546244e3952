// Input scripts of the harness: parsed before the program starts, then run one step at
// every input point.
#pragma once
#include <string>
#include <vector>

#include "pc/host/host.h"

namespace harness {

struct ScriptCommand {
  enum Kind { key, type, mouse, click, press, release, wait, disk, snap, state, player_name } kind;
  int line = 0;
  std::string text;              // the command as written (for the unused-command list)
  std::vector<uint16_t> keys;    // key: BIOS words; type: one word per character
  int x = 0, y = 0;              // mouse, click
  uint8_t buttons = 0;           // click, press, release
  long ms = 0;                   // wait
  int drive = 0, disk_number = 0;  // disk: 0 A:, 1 B:; the disk of its set, 0 none
  int player = 0;                // name: 1 or 2
  std::string name;              // snap, state: the file; name: the player's name
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Parses a whole script. On a bad line returns false with the line and the reason. A
// `disk` line must name a disk of the drive's set as machine::config() holds it.
bool parse_script(const std::string& text, std::vector<ScriptCommand>& commands,
                  ScriptError& error);

// The key SPEC that gives a BIOS word (the plainest one), or "" when none does.
std::string key_spec(uint16_t word);

// The running script (the harness loads one before the program starts).
void script_load(std::vector<ScriptCommand> commands);
void set_snap_dir(std::string dir);
bool script_active();
void script_unload();  // no script, as before one was loaded (the unit tests reset with it)

// Runs the non-input commands that come next, then delivers the next input: delivered;
// or a `wait` is running, the point finds nothing and time passes until script_wait_end()
// at the most: waiting; or no command is left: exhausted. Never none.
host::InputStep script_input_point();
// The machine moment the running `wait` ends, or -1 when none runs.
int64_t script_wait_end();
// A script's key goes to `taker` first, and to the program only when it is not taken.
void set_script_key_taker(bool (*taker)(uint16_t bios_word));
// Commands not yet used, as written, for the end of the run.
std::vector<std::string> script_unused();
const std::string& snap_dir();

// Writes NAME.png (and NAME.txt, NAME.attr in text mode) into the snap directory.
void write_snapshot(const std::string& name);
// Writes NAME.json.
void write_state_file(const std::string& name);

}  // namespace harness
