// Running the input script at the program's input points.
#include <cstdio>
#include <fstream>

#include "harness/script.h"
#include "harness/state.h"
#include "lummenu/newgame.h"
#include "pc/host/common/snapshot.h"
#include "pc/host/host.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/mouse.h"
#include "pc/machine/bios/mouse_driver.h"
#include "pc/machine/devices/video.h"

namespace harness {
namespace {

std::vector<ScriptCommand> commands;
size_t next = 0;       // the next command
size_t next_key = 0;   // within a `type` command: the next character
// Stays true after the last command has run, so that finish_run still checks for leftovers; an
// empty script that was loaded also counts as active.
bool loaded = false;
int64_t wait_end = -1;  // the running `wait` ends at this machine moment
std::string directory = ".";
bool (*key_taker)(uint16_t) = nullptr;

// A key the taker keeps is not pushed to the machine, yet script_input_point still uses up the
// command and reports it as delivered.
void push_key(uint16_t word) {
  if (!key_taker || !key_taker(word)) machine::key_push(word);
}

std::string path_of(const std::string& name, const char* extension) {
  return directory + "/" + name + extension;
}

bool write_text_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return bool(out);
}

void move_mouse(int x, int y) {
  machine::HostMouse& m = machine::host_mouse();
  m.x = x;
  m.y = y;
  m.moved = true;
}

}  // namespace

void script_load(std::vector<ScriptCommand> script) {
  commands = std::move(script);
  next = next_key = 0;
  wait_end = -1;
  loaded = true;
}

// An empty directory becomes "." because path_of would otherwise build "/exit.png", in the root.
void set_snap_dir(std::string dir) { directory = dir.empty() ? "." : std::move(dir); }

bool script_active() { return loaded; }

void script_unload() {
  commands.clear();
  next = next_key = 0;
  wait_end = -1;
  loaded = false;
}
const std::string& snap_dir() { return directory; }

int64_t script_wait_end() { return wait_end; }

void set_script_key_taker(bool (*taker)(uint16_t)) { key_taker = taker; }

host::InputStep script_input_point() {
  // Inside a wait the player does nothing: the program runs on and finds no input.
  if (wait_end >= 0) {
    // Nothing is consumed before the deadline; once it is reached, the same call goes on to the
    // next command.
    if (machine::now_us() < wait_end) return host::InputStep::waiting;
    wait_end = -1;
  }
  while (next < commands.size()) {
    const ScriptCommand& cmd = commands[next];
    machine::HostMouse& mouse = machine::host_mouse();
    switch (cmd.kind) {
      case ScriptCommand::snap:
        write_snapshot(cmd.name);
        ++next;
        break;
      case ScriptCommand::state:
        write_state_file(cmd.name);
        ++next;
        break;
      case ScriptCommand::mouse:
        // Moving the pointer does not end the input point: "mouse 10 20" followed by "key a" takes
        // effect at one point.
        move_mouse(cmd.x, cmd.y);
        ++next;
        break;
      case ScriptCommand::player_name:  // the new-game menu opens with it from now on
        SETSTARTNAME(uint8_t(cmd.player), cmd.name);
        ++next;
        break;
      case ScriptCommand::disk:  // the player changes floppies, then goes on
        machine::insert_disk(cmd.drive, cmd.disk_number);
        ++next;
        break;
      case ScriptCommand::wait:
        // The wait counts as used when it starts, so a run that ends inside it does not list it as
        // unused. A zero wait goes straight on to the next command.
        ++next;
        if (cmd.ms <= 0) break;
        // Milliseconds become microseconds: "wait 250" begun at 1000000 ends at 1250000.
        wait_end = machine::now_us() + cmd.ms * 1000;
        return host::InputStep::waiting;
      case ScriptCommand::key:
        // All keys of one key command go in at one input point, whereas type hands over one
        // character per point.
        for (uint16_t word : cmd.keys) push_key(word);
        ++next;
        return host::InputStep::delivered;
      case ScriptCommand::type:
        push_key(cmd.keys[next_key]);
        // "type abc" therefore takes three input points; next moves on only after the last
        // character, and next_key must return to 0 for a later type.
        if (++next_key == cmd.keys.size()) next_key = 0, ++next;
        return host::InputStep::delivered;
      case ScriptCommand::click:
        move_mouse(cmd.x, cmd.y);
        // The buttons go down as with press, and the same bits are marked for release, so a click
        // needs no release command after it.
        mouse.buttons |= cmd.buttons;
        mouse.release_at_next_poll |= cmd.buttons;
        ++next;
        return host::InputStep::delivered;
      case ScriptCommand::press:
        mouse.buttons |= cmd.buttons;
        mouse.moved = true;
        ++next;
        return host::InputStep::delivered;
      case ScriptCommand::release:
        mouse.buttons &= uint8_t(~cmd.buttons);
        mouse.moved = true;
        ++next;
        return host::InputStep::delivered;
    }
  }
  return host::InputStep::exhausted;
}

std::vector<std::string> script_unused() {
  std::vector<std::string> unused;
  for (size_t i = next; i < commands.size(); ++i) {
    const ScriptCommand& cmd = commands[i];
    if (i == next && next_key > 0) {
      // next_key counts from 0 and the message from 1: when two characters of "type hello" have
      // been typed, it says "from character 3".
      unused.push_back("line " + std::to_string(cmd.line) + ": " + cmd.text + " (from character " +
                       std::to_string(next_key + 1) + ")");
      continue;
    }
    unused.push_back("line " + std::to_string(cmd.line) + ": " + cmd.text);
  }
  return unused;
}

// A picture that cannot be written is reported on standard error and the run goes on.
void write_snapshot(const std::string& name) {
  const host::Picture picture = host::render_screen();
  if (!host::write_png(path_of(name, ".png"), picture))
    std::fprintf(stderr, "lumenjoust: cannot write %s\n", path_of(name, ".png").c_str());
  if (!machine::video().graphics) {
    write_text_file(path_of(name, ".txt"), host::screen_text());
    write_text_file(path_of(name, ".attr"), host::screen_attributes());
  }
}

void write_state_file(const std::string& name) {
  if (!write_text_file(path_of(name, ".json"), state_json() + "\n"))
    std::fprintf(stderr, "lumenjoust: cannot write %s\n", path_of(name, ".json").c_str());
}

}  // namespace harness
