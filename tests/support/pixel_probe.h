#pragma once
// Reading single pixels of a captured frame: by column and row from the top
// (the picture's own order), or under a screen position whose origin is the
// bottom left (the engine's and the GUI's), and comparing them with a colour.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/math.h"
#include "engine/texture.h"

namespace zintara::testing {

// Channel bytes, 0 to 255.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// Column x, row y from the top; a pixel outside the picture reads all zero.
inline Rgba PixelAt(const engine::Image& img, int x, int y) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {};
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}
inline Rgba PixelAt(const engine::Image& img, std::pair<int, int> columnRow) {
  return PixelAt(img, columnRow.first, columnRow.second);
}

// The pixel under a screen position (origin bottom left), held inside the picture.
inline Rgba PixelUnder(const engine::Image& img, engine::Vec2 screen) {
  const int x = std::clamp(static_cast<int>(std::floor(screen.x)), 0, img.width - 1);
  const int y =
      std::clamp(img.height - 1 - static_cast<int>(std::floor(screen.y)), 0, img.height - 1);
  return PixelAt(img, x, y);
}

// A colour channel as the byte it rounds to.
inline int Byte(float channel) {
  return static_cast<int>(channel * 255.0f + 0.5f);
}

// Red, green and blue each within `tolerance` bytes of `c`; alpha is not compared.
inline bool Near(Rgba p, engine::Color c, int tolerance) {
  return std::abs(p.r - Byte(c.r)) <= tolerance && std::abs(p.g - Byte(c.g)) <= tolerance &&
         std::abs(p.b - Byte(c.b)) <= tolerance;
}

inline std::string Describe(Rgba p) {
  return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}

}  // namespace zintara::testing
