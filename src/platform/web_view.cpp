#include "platform/web_view.h"

#include <algorithm>

namespace zintara::platform {

namespace {

// One axis: margins `a` (before) and `b` (after) in game pixels on a game
// screen of `pixels` shown over `size` desktop pixels from `origin`.
void PlaceAxis(int origin, int size, int pixels, int a, int b, int& start, int& length) {
  size = std::max(size, 1);
  if (pixels <= 0) pixels = size;
  a = std::clamp(a, 0, pixels);
  b = std::clamp(b, 0, pixels - a);
  const double scale = static_cast<double>(size) / pixels;
  const int first = static_cast<int>(a * scale);
  const int last = static_cast<int>((pixels - b) * scale);
  start = origin + std::min(first, size - 1);
  length = std::max(last - first, 1);
}

}  // namespace

ViewRect PlaceInWindow(const GameWindow& window, int left, int top, int right, int bottom) {
  ViewRect r;
  PlaceAxis(window.x, window.width, window.pixel_width, left, right, r.x, r.width);
  PlaceAxis(window.y, window.height, window.pixel_height, top, bottom, r.y, r.height);
  return r;
}

}  // namespace zintara::platform
