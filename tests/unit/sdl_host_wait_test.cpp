// The window host's wait for input, with SDL's dummy video and audio drivers: events that
// arrived before the wait (the second of two keys pressed together, which reaches the
// host while it still looks at the first) end it as events during it do; the program is
// not left waiting for another event with its key in the buffer. The watched descriptor
// ends it too (on X11 the wait polls it itself: tests/window).
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "pc/host/sdl/sdl_host.h"
#include "pc/machine/seam/host_link.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/seam/input.h"

namespace {

SDL_Event key_down(SDL_Scancode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  return e;
}

// The window host on SDL's dummy drivers.
void install_dummy_host() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  ASSERT_TRUE(host::sdl::install(host::sdl::Options{1, false}, error)) << error;
}

// A blocking wait for input, as the program's; `meanwhile` runs on another thread as it
// begins. Should the wait not end by itself within 5 s, an event from outside ends it.
// True when it ended by itself.
bool blocking_wait_ends_by_itself(const std::function<void()>& meanwhile) {
  std::mutex m;
  std::condition_variable returned;
  bool done = false;
  std::atomic<bool> woken_from_outside{false};
  std::thread outside([&] {
    meanwhile();
    std::unique_lock<std::mutex> lock(m);
    if (!returned.wait_for(lock, std::chrono::seconds(5), [&] { return done; })) {
      woken_from_outside = true;
      SDL_Event e{};
      e.type = SDL_USEREVENT;
      SDL_PushEvent(&e);
    }
  });
  machine::host_link().wait_for_input(true);
  {
    std::lock_guard<std::mutex> lock(m);
    done = true;
  }
  returned.notify_one();
  outside.join();
  return !woken_from_outside;
}

TEST(SdlHostWait, AKeyThatCameBeforeTheWaitEndsIt) {
  install_dummy_host();
  SDL_Event first = key_down(SDL_SCANCODE_X), second = key_down(SDL_SCANCODE_Y);
  SDL_PushEvent(&first);
  SDL_PushEvent(&second);
  EXPECT_TRUE(blocking_wait_ends_by_itself([] {})) << "the wait went on with both keys in the buffer";
  ASSERT_TRUE(machine::key_waiting());
  EXPECT_EQ(machine::key_pop() & 0xFF, 'x');
  ASSERT_TRUE(machine::key_waiting());
  EXPECT_EQ(machine::key_pop() & 0xFF, 'y');
  machine::host_link().finish(0);
}

// The shell's terminal, say: output on the watched descriptor ends a wait for a key.
TEST(SdlHostWait, TheWatchedDescriptorEndsIt) {
  install_dummy_host();
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  machine::set_input_fd(p[0]);
  machine::host_link().pump();  // the new window's own events are taken: they would end the wait
  EXPECT_TRUE(blocking_wait_ends_by_itself([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const char c = 'x';
    EXPECT_EQ(write(p[1], &c, 1), 1);
  })) << "the wait did not wake for the descriptor";
  machine::set_input_fd(-1);
  machine::host_link().finish(0);
  close(p[0]);
  close(p[1]);
}

}  // namespace
