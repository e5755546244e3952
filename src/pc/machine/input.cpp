#include "pc/machine/input.h"

#include "pc/host/host.h"
#include "pc/machine/clock.h"

namespace machine {
namespace {
// Empty tests in a row with nothing read between them.
int empty_tests = 0;
}  // namespace

void input_found() { empty_tests = 0; }
void note_activity() { empty_tests = 0; }

void input_found_nothing(bool blocking) {
  // A single empty test is the program looking (emptying the buffer, say); a second one
  // in a row, or a read that must wait, is the program waiting.
  if (!blocking && ++empty_tests < 2) return;
  empty_tests = 0;
  clock_break_chain();
  host::driver().wait_for_input(blocking);
}

void input_pump() { host::driver().pump(); }

}  // namespace machine
