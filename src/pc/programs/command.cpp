#include "pc/programs/command.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include <vterm.h>

#include "pc/machine/devices/clock.h"
#include "pc/machine/seam/host_processes.h"
#include "pc/machine/seam/input.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/video.h"
#include "pc/programs/shell_process.h"
#include "pc/programs/terminal_guard.h"
#include "pc/programs/terminal_keys.h"
#include "pc/programs/terminal_screen.h"

namespace programs {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto QUIET = std::chrono::milliseconds(SHELL_QUIET_MS);
constexpr auto BUSY_LIMIT = std::chrono::milliseconds(SHELL_BUSY_MS);
constexpr int BUSY_RECHECK_MS = 5;
// A shell that writes nothing at all (no prompt) is taken as ready after this.
constexpr auto FIRST_WORDS_LIMIT = std::chrono::seconds(2);

// What the terminal sends (keys, answers to the shell's queries), until the shell takes it.
// A program that asks and asks without reading the answers fills no more than this.
constexpr size_t MAX_PENDING = 64 * 1024;
void queue_output(const char* bytes, size_t length, void* pending) {
  std::string& queue = *static_cast<std::string*>(pending);
  if (queue.size() + length <= MAX_PENDING) queue.append(bytes, length);
}

void send_pending(int master, std::string& pending) {
  while (!pending.empty()) {
    const ssize_t n = write(master, pending.data(), pending.size());
    if (n <= 0) return;  // the shell is not reading now; the rest goes later
    pending.erase(0, size_t(n));
  }
}

// Reads what the shell wrote, 64 KB at most, so that keys are still looked at while it
// floods the terminal. False once the terminal is closed.
bool read_output(int master, TerminalGuard& guard, VTerm* vt, std::string& pending,
                 bool& got_any) {
  char buffer[4096];
  for (int burst = 0; burst < 16; ++burst) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) {
      guarded_input_write(guard, vt, buffer, size_t(n), {queue_output, &pending});
      got_any = true;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    return false;  // end of file, or EIO: no process has the terminal open any more
  }
  return true;
}

}  // namespace

int COMMAND_COM(std::string_view) {
  ShellProcess shell;
  if (const int error = start_shell(user_shell(), shell)) return error;

  VTerm* vt = vterm_new(machine::TEXT_ROWS, machine::TEXT_COLUMNS);
  vterm_set_utf8(vt, 1);
  std::string pending;
  vterm_output_set_callback(vt, queue_output, &pending);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_enable_altscreen(screen, 1);
  vterm_screen_reset(screen, 1);
  // The shell carries on below the text already on the screen.
  TerminalGuard guard;
  const std::string seed = screen_as_terminal_output();
  guarded_input_write(guard, vt, seed.data(), seed.size(), {queue_output, &pending});
  show_terminal(vt);

  machine::set_input_fd(shell.master);  // the host's wait for a key wakes for the shell's output too
  const Clock::time_point started = Clock::now();
  Clock::time_point last_activity = started;
  bool idle = false;  // quiet, and nothing of the shell's running, since the last activity
  // Keys typed before the shell's first prompt can be lost as its line editor sets up the
  // terminal: the first input point waits for the shell to have written something.
  bool spoken = false;
  bool open = true;
  while (open) {
    machine::input_pump();
    if (machine::key_waiting()) {
      while (machine::key_waiting()) send_key(vt, machine::key_pop());
      machine::input_found();
      last_activity = Clock::now();
      idle = false;
    }
    send_pending(shell.master, pending);

    // Wait for output until the quiet time is over; then look again now and then whether
    // the shell is still at work; once it is idle, the host does the waiting.
    const auto left = QUIET - (Clock::now() - last_activity);
    int timeout = idle ? 0 : BUSY_RECHECK_MS;
    if (left.count() > 0) timeout = int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    pollfd p{shell.master, POLLIN, 0};
    if (poll(&p, 1, timeout) < 0 && errno != EINTR) break;
    bool got_output = false;
    if (p.revents) open = read_output(shell.master, guard, vt, pending, got_output);
    if (shell_has_ended(shell)) {
      read_output(shell.master, guard, vt, pending, got_output);  // its last words
      open = false;
    }
    if (got_output) {
      spoken = true;
      show_terminal(vt);
      last_activity = Clock::now();
      idle = false;
      // A window shows the screen while the output goes on (at most at the monitor's rate).
      if (!machine::clock_is_virtual()) machine::wait_until_us(machine::now_us() + 1000);
    }

    const auto quiet_for = Clock::now() - last_activity;
    const bool ready = spoken || Clock::now() - started >= FIRST_WORDS_LIMIT;
    if (open && ready && !machine::key_waiting() && quiet_for >= QUIET) {
      if (!idle) idle = quiet_for >= BUSY_LIMIT || !machine::session_busy(shell.pid);
      if (idle) machine::input_found_nothing(false);
    }
  }

  machine::set_input_fd(-1);
  finish_shell(shell);
  vterm_free(vt);
  return 0;
}

}  // namespace programs
