#include "engine/shape_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <utility>

namespace zintara::engine::shapes {

namespace {

// About √2 apart, even so the centre falls between texels.
constexpr std::array<int, 13> kLevelSizes{512, 362, 256, 182, 128, 90, 64, 46, 32, 24, 16, 12, 8};
constexpr int kAtlasSize = 1024;  // the shapes' block
// The shared page is twice as wide: text, icons and rings go beside the
// shapes. Powers of two keep texel / size exact in float.
constexpr int kPageWidth = 2 * kAtlasSize, kPageHeight = kAtlasSize;
constexpr int kPad = 2;
constexpr int kSolidSize = 4;

float coverage(float signed_distance_inside) {
  return clamp01(signed_distance_inside / kEdgeRamp + 0.5f);
}

// The ramp ends a texel inside the square: SDL's software triangles pull
// the far texture edge in by one texel, which would cut the ramp short.
float disc_radius(int size) {
  return size * 0.5f - kEdgeRamp * 0.5f - 1.0f;
}

// Alpha of a ring (inner_ratio = 0: a disc) at texel (x, y) of a size × size square.
std::uint8_t shape_alpha(int x, int y, int size, float inner_ratio) {
  float c = size * 0.5f;
  float dx = x + 0.5f - c, dy = y + 0.5f - c;
  float d = std::sqrt(dx * dx + dy * dy);
  float outer = disc_radius(size);
  float a = coverage(outer - d);
  if (inner_ratio > 0) a *= 1.0f - coverage(outer * inner_ratio - d);
  return static_cast<std::uint8_t>(std::lround(a * 255.0f));
}

void paint(Image& img, int ox, int oy, int size, float inner_ratio) {
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(oy + y) * img.width + (ox + x)) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = shape_alpha(x, y, size, inner_ratio);
    }
  }
}

Vec2 atlas_uv(float tx, float ty) {
  return {tx / kPageWidth, ty / kPageHeight};
}

DiscLevel make_level(int size, int x, int y) {
  DiscLevel l;
  l.size = size;
  l.x = x;
  l.y = y;
  l.inset = disc_radius(size) / (size * 0.5f);
  float h = size * 0.5f;
  l.full = {atlas_uv(x, y), atlas_uv(x + size, y + size)};
  l.centre_column = {atlas_uv(x + h - 1, y), atlas_uv(x + h, y + size)};
  l.centre_row = {atlas_uv(x, y + h - 1), atlas_uv(x + size, y + h)};
  l.centre = {atlas_uv(x + h - 1, y + h - 1), atlas_uv(x + h, y + h)};
  l.centre_uv = atlas_uv(x + h, y + h);
  return l;
}

}  // namespace

TextureAtlas& shared_texture_atlas() {
  static TextureAtlas atlas([] {
    TextureAtlas::Config c;
    c.page_width = kPageWidth;
    c.page_height = kPageHeight;
    c.reserved_width = c.reserved_height = kAtlasSize;
    // Large icons and rings are few and short-lived on screen: alone they
    // cost a draw call, here they would crowd out the text.
    c.max_entry_height = 256;
    c.max_pages = 2;
    return c;
  }());
  return atlas;
}

ShapeAtlas::ShapeAtlas() {
  Image img;
  img.width = img.height = kAtlasSize;
  img.rgba.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  for (std::size_t i = 0; i < img.rgba.size(); i += 4)
    img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;

  // Shelf packing, first fit, largest first.
  struct Shelf {
    int y, height, x;
  };
  std::vector<Shelf> shelves;
  int next_y = 0;
  auto place = [&](int w, int h) {
    for (Shelf& s : shelves) {
      if (h <= s.height && s.x + w <= kAtlasSize) {
        std::pair<int, int> at{s.x, s.y};
        s.x += w + kPad;
        return at;
      }
    }
    shelves.push_back({next_y, h, w + kPad});
    std::pair<int, int> at{0, next_y};
    next_y += h + kPad;
    return at;
  };
  for (std::size_t i = 0; i < kLevelSizes.size(); ++i) {
    int s = kLevelSizes[i];
    auto [x, y] = place(s, s);
    paint(img, x, y, s, 0);
    levels_.push_back(make_level(s, x, y));
  }
  auto [sx, sy] = place(kSolidSize, kSolidSize);
  for (int y = 0; y < kSolidSize; ++y)
    for (int x = 0; x < kSolidSize; ++x)
      img.rgba[(static_cast<std::size_t>(sy + y) * kAtlasSize + (sx + x)) * 4 + 3] = 255;
  // The inner texels only, so bilinear sampling never reaches the transparent border.
  solid_ = {atlas_uv(sx + 1, sy + 1), atlas_uv(sx + kSolidSize - 1, sy + kSolidSize - 1)};

  texture_ = shared_texture_atlas().page(0);
  texture_->write({0, 0, kAtlasSize, kAtlasSize}, img.rgba.data(), kAtlasSize * 4);
}

const ShapeAtlas& ShapeAtlas::get() {
  static const ShapeAtlas atlas;
  return atlas;
}

int ShapeAtlas::level_count() const {
  return static_cast<int>(kLevelSizes.size());
}

const DiscLevel& ShapeAtlas::level(int i) const {
  return levels_[static_cast<std::size_t>(std::clamp(i, 0, level_count() - 1))];
}

const DiscLevel& ShapeAtlas::disc_for(float screen_diameter_px) const {
  // Levels are stored largest first.
  for (auto it = levels_.rbegin(); it != levels_.rend(); ++it)
    if (static_cast<float>(it->size) >= screen_diameter_px) return *it;
  return levels_.front();
}

RingTexture ring_texture(float thickness_ratio, float screen_diameter_px) {
  constexpr int kRatioSteps = 64;
  constexpr std::size_t kMaxCached = 64;
  int step = static_cast<int>(std::lround(clamp01(thickness_ratio) * kRatioSteps));
  step = std::clamp(step, 1, kRatioSteps);
  int size = kLevelSizes.front();
  for (auto it = kLevelSizes.rbegin(); it != kLevelSizes.rend(); ++it) {
    if (static_cast<float>(*it) >= screen_diameter_px) {
      size = *it;
      break;
    }
  }

  // Small LRU: the pick-up rings use one or two ratios at a time.
  using Key = std::pair<int, int>;
  static std::list<std::pair<Key, TexturePtr>> order;
  static std::map<Key, std::list<std::pair<Key, TexturePtr>>::iterator> index;
  Key key{step, size};
  RingTexture out;
  out.inset = disc_radius(size) / (size * 0.5f);
  if (auto it = index.find(key); it != index.end()) {
    order.splice(order.begin(), order, it->second);
    out.texture = it->second->second;
    return out;
  }
  Image img;
  img.width = img.height = size;
  img.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
  paint(img, 0, 0, size, 1.0f - static_cast<float>(step) / kRatioSteps);
  auto tex = shared_texture_atlas().make(std::move(img), "ring");
  order.emplace_front(key, tex);
  index[key] = order.begin();
  if (order.size() > kMaxCached) {
    index.erase(order.back().first);
    order.pop_back();
  }
  out.texture = tex;
  return out;
}

}  // namespace zintara::engine::shapes
