// The window's first size: the wanted one when it fits the display with
// room for the title bar, else the largest 9:16 portrait that does.

#include "engine/sdl/window_fit.h"

#include <gtest/gtest.h>

namespace zintara::engine {
namespace {

TEST(WindowFit, WantedSizeOrTheLargestPortraitThatFits) {
  struct Case {
    const char* what;
    WindowSize wanted, usable, want;
  } cases[] = {
      {"fits a full-HD display", {540, 960}, {1920, 1040}, {540, 960}},
      {"a 1366x768 laptop", {540, 960}, {1366, 740}, {389, 692}},
      {"a remembered size that still fits", {700, 500}, {1920, 1040}, {700, 500}},
      {"a remembered size from a bigger display", {1080, 1920}, {1366, 740}, {389, 692}},
      {"a narrow, tall area", {540, 960}, {300, 2000}, {276, 490}},
      {"a tiny display keeps the minimum", {540, 960}, {100, 100}, {180, 320}},
      {"unknown area: as wanted", {540, 960}, {0, 0}, {540, 960}},
      {"a size below the minimum is the default", {10, 10}, {1920, 1040}, {540, 960}},
  };
  for (const auto& c : cases) EXPECT_EQ(FitWindow(c.wanted, c.usable), c.want) << c.what;
}

}  // namespace
}  // namespace zintara::engine
