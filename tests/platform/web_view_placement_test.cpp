/*
 * Checks the arithmetic that turns a game window and four margins into the view's rectangle. The
 * rows of one table hold the inputs and the expected result, and a single loop compares the four
 * fields, naming the row in any failure.
 */
#include <gtest/gtest.h>

#include "platform/web_view.h"

namespace zintara::platform {
namespace {

TEST(PlaceInWindow, PutsTheViewInsideTheGameWindowByItsMargins) {
  struct Case {
    const char* what;
    GameWindow window;
    int left, top, right, bottom;
    ViewRect expected;
  };
  const GameWindow window{.x = 10, .y = 20, .width = 360, .height = 640};
  // Two pixels to each window unit, so margins are halved: 100, 200, 100, 200 become 50, 100, 50,
  // 100, giving x = 10 + 50 = 60 and width = 360 - 100 = 260.
  const GameWindow half_scale{
      .x = 10, .y = 20, .width = 360, .height = 640, .pixel_width = 720, .pixel_height = 1280};
  const Case cases[] = {
      {"no margins: the whole window", window, 0, 0, 0, 0, {10, 20, 360, 640}},
      {"margins in the window's pixels", window, 100, 200, 60, 40, {110, 220, 200, 400}},
      {"margins in game pixels of a larger screen",
       half_scale,
       100,
       200,
       100,
       200,
       {60, 120, 260, 440}},
      {"negative margins count as none", window, -50, -1, -7, -100, {10, 20, 360, 640}},
      {"margins over the size keep one pixel inside", window, 500, 0, 500, 700, {369, 20, 1, 1}},
  };
  for (const Case& c : cases) {
    const ViewRect r = PlaceInWindow(c.window, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(r.x, c.expected.x) << c.what;
    EXPECT_EQ(r.y, c.expected.y) << c.what;
    EXPECT_EQ(r.width, c.expected.width) << c.what;
    EXPECT_EQ(r.height, c.expected.height) << c.what;
  }
}

}  // namespace
}  // namespace zintara::platform
