/*
 * Replaces a too-small request with the default size, then shrinks it to 9:16 only if it overflows
 * the display.
 */
#include "engine/sdl/window_fit.h"

#include <algorithm>

namespace zintara::engine {

WindowSize FitWindow(WindowSize wanted, WindowSize usable) {
  if (wanted.width < kMinimumWindowSize.width || wanted.height < kMinimumWindowSize.height)
    wanted = kDefaultWindowSize;
  if (usable.width <= 0 || usable.height <= 0) return wanted;
  const int room_w = std::max(usable.width - kWindowFrameMargin / 2, kMinimumWindowSize.width);
  const int room_h = std::max(usable.height - kWindowFrameMargin, kMinimumWindowSize.height);
  if (wanted.width <= room_w && wanted.height <= room_h) return wanted;
  // Too big: the largest 9:16 size in the room left.
  int h = room_h;
  // A 1366x768 area leaves 720 of height, so 540x960 becomes 405x720; width is the limit only on
  // narrow areas.
  int w = h * 9 / 16;
  if (w > room_w) {
    w = room_w;
    h = w * 16 / 9;
  }
  return {std::max(w, kMinimumWindowSize.width), std::max(h, kMinimumWindowSize.height)};
}

}  // namespace zintara::engine
