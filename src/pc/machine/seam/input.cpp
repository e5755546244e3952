#include "pc/machine/seam/input.h"

#include "pc/machine/seam/host_link.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/seam/halt.h"
#include "pc/machine/bios/mouse_driver.h"

namespace machine {
namespace {
// Empty tests in a row with nothing read between them.
int empty_tests = 0;
// An input point was passed over once for the mouse news that is waiting now.
bool held_for_mouse = false;
int watched_fd = -1;
}  // namespace

void set_input_fd(int fd) { watched_fd = fd; }
int input_fd() { return watched_fd; }

void input_found() {
  empty_tests = 0;
  held_for_mouse = false;  // what comes next is news again
}
void note_activity() { empty_tests = 0; }

void input_found_nothing(bool blocking) {
  // A single empty test is the program looking (emptying the buffer, say); a second one
  // in a row, or a read that must wait, is the program waiting.
  if (!blocking && ++empty_tests < 2) return;
  empty_tests = 0;
  // The release of a click (or any change of the mouse) that the program has not polled
  // yet is input still pending: two key tests in a row do not make it wait then. Only
  // once for the same news, for a program that does not look at the mouse at all.
  if (!blocking && mouse_news_waiting()) {
    if (!held_for_mouse) {
      held_for_mouse = true;
      return;
    }
  } else {
    held_for_mouse = false;
  }
  clock_break_chain();
  halt_if_requested();
  host_link().wait_for_input(blocking);
  halt_if_requested();
}

void input_pump() {
  host_link().pump();
  halt_if_requested();
}

void input_reset() {
  empty_tests = 0;
  held_for_mouse = false;
  watched_fd = -1;
}

}  // namespace machine
