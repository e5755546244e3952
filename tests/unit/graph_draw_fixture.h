// Drawing tests run the kernel in a real mode and read the picture back.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"
#include "pc/machine/devices/video.h"

namespace draw_test {

using Point = std::pair<int, int>;
using Points = std::set<Point>;

// Each test starts in VGA mode 2. A test that needs another adapter calls enter itself, as often
// as it likes.
class GraphDraw : public ::testing::Test {
 protected:
  void SetUp() override { enter(graph::VGA, 2); }
  void TearDown() override {
    graph::CLOSEGRAPH();
    // Reading the result also resets it, so an error left by one test cannot show up in the next.
    graph::GRAPHRESULT();
  }


 public:
  static void enter(int driver, int mode) {
    machine::set_text_mode();
    int d = driver, m = mode;
    graph::INITGRAPH(d, m, "");
    ASSERT_EQ(graph::GRAPHRESULT(), graph::GROK);
  }

  // Screen pixels of one colour.
  static Points points_of(int colour) {
    Points p;
    for (int y = 0; y <= graph::GETMAXY(); ++y)
      for (int x = 0; x <= graph::GETMAXX(); ++x)
        if (graph::pixel_at(x, y) == colour) p.insert({x, y});
    return p;
  }

  // Screen pixels of any colour but 0.
  static Points lit() {
    Points p;
    for (int y = 0; y <= graph::GETMAXY(); ++y)
      for (int x = 0; x <= graph::GETMAXX(); ++x)
        if (graph::pixel_at(x, y) != 0) p.insert({x, y});
    return p;
  }

  // Both corners are included: (100, 100, 149, 199) gives 50 x 100 = 5000 points. Reversed corners
  // give an empty set.
  static Points rectangle_area(int left, int top, int right, int bottom) {
    Points p;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) p.insert({x, y});
    return p;
  }

  // Returned by value, so a picture taken before some drawing stays as it was for the comparison
  // afterwards.
  static std::vector<uint8_t> picture() { return machine::video().gfx.pixels; }
};

}  // namespace draw_test
