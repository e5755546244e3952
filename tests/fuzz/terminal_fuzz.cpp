// The road from the shell's pseudo-terminal to the text screen, on any output: the guard,
// the terminal library (built from its source with the sanitizers when `make fuzz` could
// fetch it), the copy to the text screen in code page 437. The terminal is set up as the
// shell's is. Byte 0 of the input chooses how the rest arrives: in one write, or in
// writes of 1 to 255 bytes as a pseudo-terminal may cut it. Nothing may crash, overflow
// or hang, and the cursor stays on the screen.
//
// Built with -DUNGUARDED, the bytes go to the library as they come: that target finds
// the library's own faults, which the guard is there for.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <vterm.h>

#include "pc/machine/devices/video.h"
#include "pc/programs/terminal_guard.h"
#include "pc/programs/terminal_screen.h"

namespace machine {
void note_activity() {}  // the input wait's bookkeeping, which the target has none of
}  // namespace machine

namespace {

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "terminal: %s\n", what);
    std::abort();
  }
}

void collect(const char* bytes, size_t length, void* answers) {
  static_cast<std::string*>(answers)->append(bytes, length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = data[0] == 0 ? size : data[0];
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const size_t length = size - 1;

  machine::set_text_mode();
  VTerm* vt = vterm_new(machine::TEXT_ROWS, machine::TEXT_COLUMNS);
  vterm_set_utf8(vt, 1);
  std::string answers;
  vterm_output_set_callback(vt, collect, &answers);
  vterm_screen_enable_altscreen(vterm_obtain_screen(vt), 1);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);
  programs::TerminalGuard guard;
  for (size_t at = 0; at < length; at += piece) {
    const size_t n = length - at < piece ? length - at : piece;
#ifdef UNGUARDED
    vterm_input_write(vt, bytes + at, n);
#else
    programs::guarded_input_write(guard, vt, bytes + at, n, {collect, &answers});
#endif
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
    require(cursor.row >= 0 && cursor.row < machine::TEXT_ROWS && cursor.col >= 0 &&
                cursor.col < machine::TEXT_COLUMNS,
            "the cursor left the screen");
  }
  programs::show_terminal(vt);
  vterm_free(vt);
  return 0;
}
