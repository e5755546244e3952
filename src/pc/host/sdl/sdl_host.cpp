// The window host's driver: events, waits in real time, and the end of the run.
#include "pc/host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "pc/host/common/snapshot.h"
#include "pc/host/host.h"
#include "pc/host/sdl/audio_out.h"
#include "pc/host/sdl/fd_watch.h"
#include "pc/host/sdl/key_input.h"
#include "pc/host/sdl/mouse_input.h"
#include "pc/host/sdl/window.h"
#include "pc/host/sdl/x11_direct.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/devices/timer.h"
#include "pc/machine/seam/halt.h"
#include "pc/machine/seam/host_processes.h"
#include "pc/machine/seam/input.h"
#include "pc/machine/devices/video.h"

namespace host::sdl {
namespace {

Window window;
AudioOut audio;
FdWatch fd_watch;
bool closed = false;  // the player closed the window
MouseInput mouse;
int64_t last_present_us = -1;
int64_t present_cost_us = 0;  // how long the last presents took, in real time
int idle_polls = 0;           // polls in a row that found nothing and changed nothing

// Busy stretches (tones, animation) show at most this often, like the monitor.
constexpr int64_t PRESENT_INTERVAL_US = 1000000 / 70;
// A program that polls for input without needing it is held this long per poll, and
// longer (up to POLL_WAIT_MS << POLL_BACKOFF_STEPS) while nothing at all happens; any
// event still ends the wait at once.
constexpr Uint32 POLL_WAIT_MS = 5;
constexpr int POLL_BACKOFF_STEPS = 4;
constexpr int POLLS_PER_STEP = 20;
// A program that waits for a key wakes this often even when nothing blinks.
constexpr Uint32 LONGEST_WAIT_MS = 1000;
// Sleeps end this early; the rest is spun, since a sleep can overshoot.
constexpr int64_t SPIN_US = 500;

// Ctrl+F4: the next disk of drive A:'s set, or of B:'s when only B: has several.
void change_disk() {
  const machine::Config& c = machine::config();
  const int drive = c.floppy[0].disks.size() < 2 && c.floppy[1].disks.size() >= 2 ? 1 : 0;
  const int n = machine::next_disk(drive);
  const std::string letter(1, char('A' + drive));
  const size_t count = c.floppy[drive].disks.size();
  window.show_note(n == 0 ? "no disks for drive " + letter + ":"
                          : "disk " + std::to_string(n) + " of " + std::to_string(count) +
                                " in drive " + letter + ":",
                   machine::now_us());
}

void handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed = true;
      machine::halt(0);  // the window was closed: the program ends as if it had quit
    case SDL_KEYDOWN:
      switch (on_key_down(event.key)) {
        case HostKey::toggle_fullscreen: window.toggle_fullscreen(); break;
        case HostKey::next_disk: change_disk(); break;
        case HostKey::none: break;
      }
      break;
    case SDL_MOUSEMOTION:
      mouse.on_motion(window, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouse.on_motion(window, event.button.x, event.button.y);
      mouse.on_button(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          window.mark_dirty();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          mouse.release_all();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// True when there were any.
bool take_events() {
  SDL_Event event;
  bool any = false;
  while (x11_worth_asking() && SDL_PollEvent(&event)) {
    handle(event);
    any = true;
  }
  window.expire_note(machine::now_us());
  return any;
}

void present_if_needed(bool rate_limited) {
  const int64_t now = machine::now_us();
  if (!window.needs_present(now)) return;
  if (rate_limited && last_present_us >= 0 && now - last_present_us < PRESENT_INTERVAL_US) return;
  const auto start = std::chrono::steady_clock::now();
  window.present(now);
  mouse.refresh(window);
  last_present_us = now;
  const int64_t took = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - start).count();
  present_cost_us = std::max(took, present_cost_us * 7 / 8);
}

Uint32 poll_wait_ms() {
  return POLL_WAIT_MS << std::min(idle_polls / POLLS_PER_STEP, POLL_BACKOFF_STEPS);
}

// Nothing changes on its own: no sound plays or fades out, no timer work has anything due
// (a song that plays would wake a resting audio device), no host session writes between
// the program's looks but through the descriptor that is watched. A program that only
// polls for a key then needs no wake-up before an event, a blink or the end of a note.
bool nothing_moves() {
  if (!audio.quiet() || machine::timer_next_due() != machine::TIMER_IDLE) return false;
  return machine::input_fd() >= 0 || !machine::session_running();
}

// How long a wait for input may last at most.
Uint32 longest_wait_ms(bool blocking) {
  return blocking || nothing_moves() ? LONGEST_WAIT_MS : poll_wait_ms();
}

// Milliseconds to wait for an event: until the next blink flip (or, while the X server
// blinks the cursor, until it is to be told more phases) or the end of a note in the
// title, at most `longest`.
Uint32 wait_ms(Uint32 longest) {
  const int64_t now = machine::now_us();
  int64_t flip = window.next_blink_us(now);
  const int64_t note_end = window.note_end_us();
  if (note_end >= 0 && (flip < 0 || note_end < flip)) flip = note_end;
  if (flip < 0) return longest;
  const int64_t ms = (flip - now + 999) / 1000;
  return Uint32(std::clamp<int64_t>(ms, 0, longest));
}

// A wait for an event that the watched descriptor ends too (the shell's output ends it
// as a key does): on X11 one poll of both, elsewhere SDL's wait, which the watch's thread
// wakes.
Woken wait_event(SDL_Event& event, Uint32 ms) {
  const int fd = machine::input_fd();
  if (x11_waits()) return x11_wait(event, int(ms), fd);
  if (fd >= 0) fd_watch.arm(fd);
  return SDL_WaitEventTimeout(&event, int(ms)) ? Woken::event : Woken::nothing;
}

void pump() {
  take_events();
  audio.tend();
}

// A wait of the outside (a script's `wait`) is real time here: the program finds nothing
// at this input point, and sleeps in the window system as a waiting program does, no
// longer than the wait.
void wait_outside(bool blocking) {
  const int64_t left_us = outside_wait_end() - machine::now_us();
  const Uint32 left_ms = Uint32(std::max<int64_t>((left_us + 999) / 1000, 0));
  const Uint32 ms = std::min(wait_ms(longest_wait_ms(blocking)), left_ms);
  SDL_Event event;
  if (wait_event(event, ms) == Woken::event) {
    handle(event);
    take_events();
  }
  present_if_needed(!blocking);
}

void wait_for_input(bool blocking) {
  outside_program_waits();
  audio.tend();
  // Events that came since the program last looked (the second of two keys pressed
  // together, say) end the wait as one that comes during it does: the program looks again.
  const bool came = take_events();
  static uint64_t generation_seen = 0;  // the program drew something: it is at work
  if (machine::video().generation != generation_seen) idle_polls = 0;
  generation_seen = machine::video().generation;
  present_if_needed(!blocking);
  mouse.follow_driver(window);
  switch (outside_input_point()) {
    case InputStep::delivered:
      return;
    case InputStep::exhausted:
      machine::halt(EXIT_SCRIPT_RAN_OUT);
    case InputStep::waiting:
      wait_outside(blocking);
      return;
    case InputStep::none:
      break;
  }
  if (came) {
    idle_polls = 0;
    return;
  }
  // SDL sleeps in the window system here, so a program waiting for a key costs no
  // processor time; only blink phases the window shows itself wake it.
  for (;;) {
    SDL_Event event;
    const Woken woken = wait_event(event, wait_ms(longest_wait_ms(blocking)));
    if (woken != Woken::nothing) {
      idle_polls = 0;
      if (woken == Woken::event) handle(event);
      take_events();
      return;
    }
    if (!blocking) {
      ++idle_polls;
      return;
    }
    audio.tend();
    window.expire_note(machine::now_us());
    present_if_needed(false);
  }
}

void sleep_until(int64_t deadline_us) {
  outside_program_waits();
  audio.tend();
  idle_polls = 0;
  for (int64_t left = deadline_us - machine::now_us(); left > 0;
       left = deadline_us - machine::now_us()) {
    if (left <= SPIN_US) continue;
    take_events();
    audio.tend();
    // A picture is shown only where it cannot make the wait late.
    if (left > 2 * present_cost_us + SPIN_US) present_if_needed(true);
    left = deadline_us - machine::now_us();
    if (left > SPIN_US)
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::min(left - SPIN_US, PRESENT_INTERVAL_US)));
  }
}

// The last screen stays until a key or the window's close; a time limit that runs out
// meanwhile ends it too, with its status (else -1).
int keep_last_screen(const std::string& note) {
  window.keep_note(note);
  window.mark_dirty();
  present_if_needed(false);
  for (;;) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 250)) {
      if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN) return -1;
      if (event.type == SDL_WINDOWEVENT) {
        window.mark_dirty();
        present_if_needed(false);
      }
    }
    if (machine::halt_request() >= 0) return machine::halt_request();
  }
}

int finish(int status) {
  fd_watch.stop();
  audio.close();
  int process_status = outside_run_ends(status);
  std::string note;
  if (!closed && !machine::video().graphics && outside_keeps_last_screen(note)) {
    const int cut_off = keep_last_screen(note);
    if (cut_off >= 0) process_status = cut_off;
  }
  window.close();
  SDL_Quit();
  // The window is gone with the last screen: a text screen stays readable in the terminal.
  if (!machine::video().graphics) std::fputs(console_text().c_str(), stdout);
  return process_status;
}

}  // namespace

void show_busy(bool busy) {
  static bool shown = false;
  if (!window.is_open() || busy == shown) return;
  shown = busy;
  window.set_busy(busy);
  mouse.show_busy(busy);
}

bool install(const Options& options, std::string& error) {
  // Ctrl+C in the terminal stops the process as usual instead of becoming a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (!window.open(options, error)) {
    SDL_Quit();
    return false;
  }
  // Keys come from key presses; the text input machinery (IME) is not wanted.
  SDL_StopTextInput();
  machine::clock_set_virtual(false);  // before the audio thread reads the clock
  audio.open();
  host::install(Driver{pump, wait_for_input, sleep_until, finish});
  return true;
}

}  // namespace host::sdl
