/*
 * Holds tables of whole numbers against the functions that place the picture in an output, map
 * output points back to it and time its blinking. These are called with plain values, so no window
 * or real clock is needed. A case names its inputs in the failure message, because the loops use
 * EXPECT and go on after a mismatch. The blink tests take time as microseconds from zero and check
 * both the state at a moment and the moment of the next change.
 */
#include "pc/host/sdl/picture_fit.h"

#include <gtest/gtest.h>

#include "pc/host/sdl/blink_clock.h"

namespace {

using host::sdl::Point;
using host::sdl::Rect;

// At 1366 x 768 the height decides: 768 * 4 / 3 = 1024 wide, and half of the 342 spare columns
// gives x = 171. One odd spare column or row, as in 801 x 600, rounds to offset 0. Zero or
// negative sizes give an empty rectangle.
TEST(PictureFit, FourByThreeRectangleCentredInTheOutput) {
  struct Case {
    int out_w, out_h;
    Rect rect;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},       {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}}, {1366, 768, {171, 0, 1024, 768}},
      {1000, 600, {100, 0, 800, 600}},    {640, 1000, {0, 260, 640, 480}},
      {801, 600, {0, 0, 800, 600}},       {800, 601, {0, 0, 800, 600}},
      {0, 0, {}},                         {-5, 100, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::sdl::fit_4_3(c.out_w, c.out_h), c.rect) << c.out_w << "x" << c.out_h;
}

TEST(PictureFit, PrescaleIsTheSmallestWholeFactorThatCoversTheRectangle) {
  struct Case {
    int src_w, src_h, dst_w, dst_h, max_side, factor;
  };
  // The fifth number limits the enlarged side, and 0 means no limit. For 320 x 200 into 4000 x
  // 3000 the ratios 12.5 and 15 ask for 15, but 4096 / 320 allows 12; a limit of 100 still gives
  // 1, never 0.
  const Case cases[] = {
      {640, 480, 640, 480, 0, 1},     // exact: no scaling at all
      {640, 480, 1440, 1080, 0, 3},   // 2.25 -> 3
      {720, 400, 960, 720, 0, 2},     // text: the height decides
      {720, 400, 640, 480, 0, 2},     // narrower but taller than the text screen
      {720, 400, 320, 240, 0, 1},     // smaller: only the linear downscale
      {320, 200, 1440, 1080, 0, 6},   // 4.5 and 5.4 -> 6
      {640, 350, 1440, 1080, 0, 4},   // 1080 / 350 = 3.09 -> 4
      {320, 200, 4000, 3000, 4096, 12},  // held inside the renderer's largest texture
      {320, 200, 4000, 3000, 100, 1},
      {0, 0, 640, 480, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::sdl::prescale_factor(c.src_w, c.src_h, c.dst_w, c.dst_h, c.max_side), c.factor)
        << c.src_w << "x" << c.src_h << " into " << c.dst_w << "x" << c.dst_h;
}

TEST(PictureFit, OutputPointsMapBackToScreenPixels) {
  const Rect wide{240, 0, 1440, 1080};  // 640 x 480 in a 1920 x 1080 output
  const Rect text{0, 0, 960, 720};      // 720 x 400 in a 960 x 720 output
  struct Case {
    int px, py;
    Rect drawn;
    int screen_w, screen_h;
    Point pixel;
  };
  // Points beside the picture clamp to its nearest edge pixel. At (0, 500) the column becomes 0
  // and the row 500 * 480 / 1080 = 222, rounded down. An empty rectangle gives (0, 0).
  const Case cases[] = {
      {240, 0, wide, 640, 480, {0, 0}},         {1679, 1079, wide, 640, 480, {639, 479}},
      {960, 540, wide, 640, 480, {320, 240}},   {0, 500, wide, 640, 480, {0, 222}},
      {1900, 1200, wide, 640, 480, {639, 479}}, {-10, -10, wide, 640, 480, {0, 0}},
      {959, 719, text, 720, 400, {719, 399}},   {480, 360, text, 720, 400, {360, 200}},
      {100, 100, text, 320, 200, {33, 27}},     {5, 5, Rect{}, 640, 480, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::sdl::output_to_screen(c.px, c.py, c.drawn, c.screen_w, c.screen_h), c.pixel)
        << c.px << "," << c.py << " on " << c.screen_w << "x" << c.screen_h;
}

TEST(PictureFit, LargestWindowScaleThatFitsTheDisplay) {
  struct Case {
    int w, h, scale;
  };
  // The scale multiplies 640 x 480: 1920 x 1053 is wide enough for 3 but not high enough for 1440
  // lines, so it gets 2. The result stays at 1 even when the display is smaller than that.
  const Case cases[] = {{1280, 1024, 2}, {1920, 1053, 2}, {2560, 1440, 3},
                        {3840, 2160, 4}, {800, 600, 1},   {600, 400, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(host::sdl::largest_window_scale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(BlinkClock, PhasesFollowTheSeventyHertzFrames) {
  using namespace host::sdl;
  struct Case {
    int64_t us;
    bool cursor_shown, blink_off;
  };
  const Case cases[] = {
      {0, true, false},          {114145, true, false},  // frame 7
      {114146, false, false},    {228290, false, false},  // frames 8 and 15
      {228291, true, true},      {342437, false, true},   // frames 16 and 24
      {456582, true, false},                              // frame 32
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cursor_shown_at(c.us), c.cursor_shown) << c.us;
    EXPECT_EQ(blink_off_at(c.us), c.blink_off) << c.us;
  }
  EXPECT_EQ(next_flip_us(0, CURSOR_FRAMES), 114146);
  // Asked at a flip, the function must give the following one, or a caller that sleeps until the
  // result would wake at once again.
  EXPECT_EQ(next_flip_us(114146, CURSOR_FRAMES), 228291);
  EXPECT_EQ(next_flip_us(100000, CHARACTER_FRAMES), 228291);
}

// Chained wake-ups must neither stall on a flip nor drift from the frame rate.
TEST(BlinkClock, ChainedFlipsKeepTheRate) {
  using namespace host::sdl;
  int flips = 0;
  for (int64_t t = 0; (t = next_flip_us(t, CURSOR_FRAMES)) < 10'000'000;) {
    ++flips;
    // A difference from one microsecond earlier proves that t is the very first microsecond of the
    // new phase.
    ASSERT_NE(cursor_shown_at(t), cursor_shown_at(t - 1)) << t;
  }
  EXPECT_EQ(flips, 87);  // 700.86 frames / 8
}

}  // namespace
