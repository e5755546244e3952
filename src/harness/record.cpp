#include "harness/record.h"

#include <cstdio>
#include <deque>

#include "harness/script.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/mouse.h"

namespace harness {
namespace {

struct Input {
  bool key;
  uint16_t word;    // key
  uint8_t button;   // press or release
  bool down;
};

std::FILE* file = nullptr;
std::deque<Input> queue;
bool pointer_pending = false;
int pointer_x = 0, pointer_y = 0;
// Where the next `wait` is counted from: the input point at which the script runner would
// start it. After an input is handed over that is the next input point (-1 until then).
int64_t wait_from_us = -1;
int64_t carried_us = 0;  // time left out of the last wait by rounding to milliseconds

const char* button_name(uint8_t button) {
  switch (button) {
    case machine::MOUSE_LEFT: return "left";
    case machine::MOUSE_RIGHT: return "right";
    default: return "middle";
  }
}

// The time since the wait began, as a whole `wait` line.
void write_wait(int64_t now) {
  const int64_t us = now - wait_from_us + carried_us;
  const int64_t ms = us / 1000;
  carried_us = us - ms * 1000;
  if (ms > 0) std::fprintf(file, "wait %lld\n", static_cast<long long>(ms));
}

}  // namespace

bool record_input_to(const std::string& path) {
  file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  std::fputs("# input recorded by lumenjoust --record-input; play back with --script\n", file);
  return true;
}

bool recording_input() { return file != nullptr; }

void record_key(uint16_t word) { queue.push_back({true, word, 0, false}); }

void record_button(uint8_t button, bool down) {
  if (button) queue.push_back({false, 0, button, down});
}

void record_pointer(int x, int y) {
  pointer_pending = true;
  pointer_x = x;
  pointer_y = y;
}

void record_pointer_placed() { pointer_pending = false; }

void record_opening_name(int player, const std::string& name) {
  if (file) std::fprintf(file, "name %d %s\n", player, name.c_str());
}

void record_typed_key(uint16_t word) {
  if (!file) return;
  const int64_t now = machine::now_us();
  if (wait_from_us < 0) wait_from_us = now;
  write_wait(now);
  std::fprintf(file, "key %s\n", key_spec(word).c_str());
  std::fflush(file);
  wait_from_us = -1;
}

bool record_input_point() {
  const int64_t now = machine::now_us();
  if (wait_from_us < 0) wait_from_us = now;
  machine::HostMouse& mouse = machine::host_mouse();
  bool handed = false;
  if (pointer_pending) {
    pointer_pending = false;
    if (mouse.x != pointer_x || mouse.y != pointer_y) {
      write_wait(now);
      std::fprintf(file, "mouse %d %d\n", pointer_x, pointer_y);
      mouse.x = pointer_x;
      mouse.y = pointer_y;
      mouse.moved = true;
      wait_from_us = now;  // `mouse` is no input: the runner goes on at this point
      handed = true;
    }
  }
  while (!queue.empty()) {
    const Input in = queue.front();
    queue.pop_front();
    if (in.key) {
      const std::string spec = key_spec(in.word);
      if (spec.empty()) {
        std::fprintf(stderr, "lumenjoust: key %04X has no name in scripts: not recorded\n",
                     in.word);
        continue;
      }
      write_wait(now);
      std::fprintf(file, "key %s\n", spec.c_str());
      machine::key_push(in.word);
    } else {
      const bool held = mouse.buttons & in.button;
      if (held == in.down) continue;  // nothing changes for the program
      write_wait(now);
      std::fprintf(file, "%s %s\n", in.down ? "press" : "release", button_name(in.button));
      mouse.buttons = uint8_t(in.down ? mouse.buttons | in.button : mouse.buttons & ~in.button);
      mouse.moved = true;
    }
    wait_from_us = -1;
    handed = true;
    break;
  }
  std::fflush(file);
  return handed;
}

void finish_input_record() {
  if (!file) return;
  std::fclose(file);
  file = nullptr;
  queue.clear();
}

}  // namespace harness
