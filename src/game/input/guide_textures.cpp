/*
 * Draws the guide's pictures texel by texel as white with varying alpha. The dot and the arrow
 * head work out how far a texel's centre lies inside the shape's edge and let Coverage turn that
 * into alpha; the strip ramps by row instead. The Make functions return a fresh image on each
 * call, while the three texture getters build theirs on first use and then hand out the same one.
 */
#include "game/input/guide_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math.h"

namespace zintara {

namespace {

using engine::Vec2;

constexpr float kRamp = 1.25f;  // texels of soft edge

// Coverage of a texel whose centre lies `d` texels inside a shape edge.
std::uint8_t Coverage(float d) {
  // The edge itself gets half coverage: d = 0 gives 128, and the ramp reaches 255 at d = 0.625 and
  // 0 at d = -0.625.
  float a = engine::clamp01(0.5f + d / kRamp);
  return static_cast<std::uint8_t>(std::lround(a * 255.0f));
}

// No bounds check: x and y must lie inside the image.
void Put(engine::Image& img, int x, int y, std::uint8_t alpha) {
  std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                               static_cast<std::size_t>(x)) *
                              4];
  p[0] = p[1] = p[2] = 255;
  p[3] = alpha;
}

// Sizes below 1 become 1, so callers must loop over the image's own width and height, not their
// arguments.
engine::Image Blank(int width, int height) {
  engine::Image img;
  img.width = std::max(width, 1);
  img.height = std::max(height, 1);
  img.rgba.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4,
                  0);
  return img;
}

// Distance from p to segment ab.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  // Clamping the projection to [0, 1] measures to the nearer end point when p lies beyond the
  // segment. a and b must differ, as the squared length is the divisor.
  float t = engine::clamp01(Vec2::dot(p - a, ab) / ab.sqr_length());
  return (p - (a + ab * t)).length();
}

}  // namespace

engine::Image GuideTextures::MakeDottedLine(int width, int height, float dot_diameter) {
  engine::Image img = Blank(width, height);
  Vec2 centre{static_cast<float>(img.width) * 0.5f, static_cast<float>(img.height) * 0.5f};
  float r = dot_diameter * 0.5f;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      Put(img, x, y, Coverage(r - Vec2::distance(p, centre)));
    }
  return img;
}

engine::Image GuideTextures::MakeArrowHead(int size) {
  engine::Image img = Blank(size, size);
  float s = static_cast<float>(img.width);
  // Rows run top first: the apex is on the top row, the base on the bottom
  // one, so the base meets the shaft's end when drawn upright.
  const Vec2 tri[3] = {{s * 0.5f, 1.0f}, {s - 1.0f, s}, {1.0f, s}};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float d = std::min({SegmentDistance(p, tri[0], tri[1]), SegmentDistance(p, tri[1], tri[2]),
                          SegmentDistance(p, tri[2], tri[0])});
      // SegmentDistance has no sign, so the side comes from the cross products: with the corners
      // in this order, a point inside gives no negative one. Reversing the order would turn the
      // picture inside out.
      bool inside = true;
      for (int i = 0; i < 3; ++i) {
        Vec2 a = tri[i], b = tri[(i + 1) % 3];
        if (Vec2::cross(b - a, p - a) < 0) inside = false;
      }
      Put(img, x, y, Coverage(inside ? d : -d));
    }
  return img;
}

engine::Image GuideTextures::MakeSoftStrip(int width, int height) {
  engine::Image img = Blank(width, height);
  const float h = static_cast<float>(img.height);
  for (int y = 0; y < img.height; ++y) {
    // With 16 rows, rows 0, 1 and 2 get alpha 51, 153 and 255, and the bottom rows mirror them.
    const float centre = static_cast<float>(y) + 0.5f;
    // A ramp of a few texels: samplers may read it nearest, in steps.
    const float a = engine::clamp01(std::min(centre, h - centre) / 2.5f);
    const auto alpha = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    for (int x = 0; x < img.width; ++x) Put(img, x, y, alpha);
  }
  return img;
}

const engine::TexturePtr& GuideTextures::DottedLine() {
  static const engine::TexturePtr texture = [] {
    // The 38-texel dot leaves 5 clear texels above and below it and 21 at either side, so dots of
    // neighbouring repeats stay apart.
    auto t = std::make_shared<engine::Texture>(MakeDottedLine(80, 48, 38.0f), "GuideDottedLine");
    t->repeat = true;
    return t;
  }();
  return texture;
}

const engine::TexturePtr& GuideTextures::SoftStrip() {
  static const engine::TexturePtr texture =
      std::make_shared<engine::Texture>(MakeSoftStrip(4, 16), "GuideSoftStrip");
  return texture;
}

const engine::TexturePtr& GuideTextures::ArrowHead() {
  static const engine::TexturePtr texture =
      std::make_shared<engine::Texture>(MakeArrowHead(64), "GuideArrowHead");
  return texture;
}

}  // namespace zintara
