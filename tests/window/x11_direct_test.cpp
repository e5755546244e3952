// The window host's own X11 ways, against a real X server (ctest runs this under
// xvfb-run): a small change of the picture reaches the window without SDL's upload, the
// wait ends for the X server's events and for the watched descriptor, and the server
// blinks the cursor by itself while the program does nothing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "pc/host/sdl/blink_clock.h"
#include "pc/host/sdl/x11_blink.h"
#include "pc/host/sdl/x11_direct.h"
#include "pc/machine/devices/clock.h"

namespace {

using Clock = std::chrono::steady_clock;
using host::sdl::Woken;

constexpr int WIDTH = 64, HEIGHT = 48;

void fill(SDL_Surface* s, const SDL_Rect& r, uint32_t colour) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = colour;
}

// A window of its own on the X server, found by SDL's X11 driver.
struct X11Window : ::testing::Test {
  SDL_Window* window = nullptr;
  Display* outside = nullptr;  // a second connection: what another client sees
  Display* program = nullptr;  // SDL's
  ::Window id = 0;

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window = SDL_CreateWindow("x11 direct", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ASSERT_TRUE(host::sdl::x11_open(window));
    outside = XOpenDisplay(nullptr);
    ASSERT_NE(outside, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    id = info.info.x11.window;
    program = info.info.x11.display;
    settle();
  }
  void TearDown() override {
    host::sdl::x11_close();
    if (outside) XCloseDisplay(outside);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  // Lets the server map the window and SDL take what it said about it.
  void settle() {
    for (int i = 0; i < 20; ++i) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
      }
      SDL_Delay(10);
    }
  }
  // The window's surface all in `colour`, shown through SDL.
  SDL_Surface* painted(uint32_t colour) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    EXPECT_NE(surface, nullptr);
    EXPECT_EQ(surface->format->BytesPerPixel, 4);
    fill(surface, {0, 0, WIDTH, HEIGHT}, colour);
    EXPECT_EQ(SDL_UpdateWindowSurface(window), 0);
    return surface;
  }
  // Waits as the program does until an SDL event comes (3 s at most); how long it took.
  Clock::duration wait_for_event(SDL_Event& event) {
    const auto start = Clock::now();
    Woken woken = Woken::nothing;
    while (woken != Woken::event && Clock::now() - start < std::chrono::seconds(3))
      woken = host::sdl::x11_wait(event, 3000, -1);
    EXPECT_EQ(woken, Woken::event);
    return Clock::now() - start;
  }
  // The window's pixel as another client reads it from the server.
  uint32_t pixel_on_server(int x, int y) {
    XImage* image = XGetImage(outside, id, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xDEADBEEF;
    const uint32_t p = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return p;
  }
};

TEST_F(X11Window, ASmallChangeReachesTheWindowAndNothingElseMoves) {
  SDL_Surface* surface = painted(0xFF102030);
  ASSERT_FALSE(HasFailure());
  // Changed in the surface: a rectangle sent, and a pixel beside it that is not.
  const SDL_Rect changed{5, 6, 4, 3};
  fill(surface, changed, 0xFFA0B0C0);
  fill(surface, {20, 20, 1, 1}, 0xFF00FF00);
  ASSERT_TRUE(host::sdl::x11_upload(surface, changed));
  XSync(outside, False);
  for (int attempt = 0; attempt < 50 && pixel_on_server(5, 6) != 0xA0B0C0; ++attempt) SDL_Delay(10);
  EXPECT_EQ(pixel_on_server(5, 6), 0xA0B0C0u);
  EXPECT_EQ(pixel_on_server(8, 8), 0xA0B0C0u);
  EXPECT_EQ(pixel_on_server(9, 8), 0x102030u);   // just right of it
  EXPECT_EQ(pixel_on_server(5, 9), 0x102030u);   // just below it
  EXPECT_EQ(pixel_on_server(20, 20), 0x102030u);  // not sent
  // The whole window is left to SDL's shared-memory upload; so is a rectangle outside.
  EXPECT_FALSE(host::sdl::x11_upload(surface, {60, 40, 8, 8}));
}

TEST_F(X11Window, TheWaitEndsWhenTheDescriptorCanBeRead) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const char c = 'x';
    EXPECT_EQ(write(p[1], &c, 1), 1);
  });
  SDL_Event event;
  const auto start = Clock::now();
  const Woken woken = host::sdl::x11_wait(event, 5000, p[0]);
  const auto took = Clock::now() - start;
  writer.join();
  EXPECT_EQ(woken, Woken::descriptor);
  EXPECT_LT(took, std::chrono::seconds(2));
  // Read, it no longer ends a wait; the time-out does.
  char c;
  ASSERT_EQ(read(p[0], &c, 1), 1);
  const auto again = Clock::now();
  EXPECT_EQ(host::sdl::x11_wait(event, 100, p[0]), Woken::nothing);
  EXPECT_GE(Clock::now() - again, std::chrono::milliseconds(90));
  close(p[0]);
  close(p[1]);
}

TEST_F(X11Window, TheWaitEndsWithAnEventOfTheServer) {
  // Another client moves the window: the server tells SDL, which makes a window event of it.
  XMoveWindow(outside, id, 30, 40);
  XFlush(outside);
  SDL_Event event;
  EXPECT_LT(wait_for_event(event), std::chrono::seconds(2));
  EXPECT_EQ(event.type, uint32_t(SDL_WINDOWEVENT));
}

TEST_F(X11Window, AnEventReadAlreadyEndsTheWaitToo) {
  XMoveWindow(outside, id, 50, 60);
  XSync(outside, False);
  SDL_Delay(50);
  // A round trip on the program's connection reads the server's news on the way (into
  // Xlib's queue): the connection is no longer readable, but the event is there to take.
  XSync(program, False);
  SDL_Event event;
  EXPECT_LT(wait_for_event(event), std::chrono::seconds(1));
}

// The same window, black, with the blink's own connection ready.
struct X11Blink : X11Window {
  void SetUp() override {
    X11Window::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    machine::clock_set_virtual(false);  // the blink runs on the machine's real clock
    ASSERT_TRUE(host::sdl::x11_blink_open());
    painted(0xFF000000);
  }
  void TearDown() override {
    host::sdl::x11_blink_close();
    X11Window::TearDown();
  }
};

TEST_F(X11Blink, TheServerShowsTheCursorsPhasesOnItsOwnUntilTheBlinkEnds) {
  const SDL_Rect cell{10, 20, 8, 2};
  const std::vector<uint32_t> shown(16, 0xFFAAAAAA), hidden(16, 0xFF000000);
  const int64_t start = machine::now_us();
  ASSERT_TRUE(host::sdl::x11_blink_start(shown.data(), hidden.data(), cell, start, start + 1200000));
  // For a second the program's connection is left alone: what changes is the server's doing.
  int agree = 0, samples = 0, changes = 0;
  uint32_t last = pixel_on_server(12, 21);
  while (machine::now_us() - start < 1000000) {
    SDL_Delay(10);
    const uint32_t p = pixel_on_server(12, 21);
    const int64_t t = machine::now_us();
    if (p != last) ++changes;
    last = p;
    // Away from a phase's change by more than the server clock's millisecond.
    const int64_t flip = host::sdl::next_flip_us(t - 5000, host::sdl::CURSOR_FRAMES);
    if (flip > t - 3000 && flip < t + 3000) continue;
    ++samples;
    agree += (p == 0xAAAAAA) == host::sdl::cursor_shown_at(t);
  }
  EXPECT_GE(changes, 7) << "the cursor changes phase 8.76 times a second";
  EXPECT_GE(agree, samples * 9 / 10) << agree << " of " << samples << " samples in phase";
  // Once ended, the cell stays as it is.
  host::sdl::x11_blink_stop();
  const uint32_t after = pixel_on_server(12, 21);
  for (int i = 0; i < 30; ++i) {
    SDL_Delay(10);
    EXPECT_EQ(pixel_on_server(12, 21), after);
  }
}

TEST_F(X11Blink, ABlinkEndedAsSoonAsItStartsLeavesNothingBehind) {
  // Both phases drawn in a colour the cell never has otherwise.
  const std::vector<uint32_t> phase(16, 0xFFAAAAAA);
  for (int i = 0; i < 20; ++i) {
    const int64_t now = machine::now_us();
    ASSERT_TRUE(host::sdl::x11_blink_start(phase.data(), phase.data(), {10, 20, 8, 2}, now, now + 300000));
    host::sdl::x11_blink_stop();
  }
  // The phases still held back by the server draw nothing.
  for (int i = 0; i < 40; ++i) {
    SDL_Delay(10);
    ASSERT_EQ(pixel_on_server(12, 21), 0u) << "a phase of an ended blink was drawn";
  }
}

}  // namespace
