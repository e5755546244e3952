// The window host's wait for input, with SDL's dummy video and audio drivers: events that
// arrived before the wait (the second of two keys pressed together, which reaches the
// host while it still looks at the first) end it as events during it do; the program is
// not left waiting for another event with its key in the buffer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "pc/host/sdl/sdl_host.h"
#include "pc/machine/seam/host_link.h"
#include "pc/machine/bios/keyboard.h"

namespace {

SDL_Event key_down(SDL_Scancode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  return e;
}

TEST(SdlHostWait, AKeyThatCameBeforeTheWaitEndsIt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  ASSERT_TRUE(host::sdl::install(host::sdl::Options{1, false}, error)) << error;
  SDL_Event first = key_down(SDL_SCANCODE_X), second = key_down(SDL_SCANCODE_Y);
  SDL_PushEvent(&first);
  SDL_PushEvent(&second);

  // Should the wait not end by itself, an event from outside ends it after a while.
  std::mutex m;
  std::condition_variable returned;
  bool done = false;
  std::atomic<bool> woken_from_outside{false};
  std::thread outside([&] {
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

  EXPECT_FALSE(woken_from_outside) << "the wait went on with both keys in the buffer";
  ASSERT_TRUE(machine::key_waiting());
  EXPECT_EQ(machine::key_pop() & 0xFF, 'x');
  ASSERT_TRUE(machine::key_waiting());
  EXPECT_EQ(machine::key_pop() & 0xFF, 'y');
  machine::host_link().finish(0);
}

}  // namespace
