#include "engine/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace zintara::engine {

namespace {
// Enough for a frame's worth of new atlas entries; a backend further behind
// uploads the whole page once.
constexpr std::size_t kKeptChanges = 256;
}  // namespace

std::uint64_t Texture::next_id() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

void Texture::write(PixelRect rect, const std::uint8_t* rgba, int stride) {
  int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  int x1 = std::min(rect.x + rect.width, image_.width);
  int y1 = std::min(rect.y + rect.height, image_.height);
  if (x1 <= x0 || y1 <= y0 || !rgba) return;
  const std::size_t row_bytes = static_cast<std::size_t>(x1 - x0) * 4;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* from = rgba + static_cast<std::ptrdiff_t>(y - rect.y) * stride +
                               static_cast<std::ptrdiff_t>(x0 - rect.x) * 4;
    std::memcpy(&image_.rgba[(static_cast<std::size_t>(y) * image_.width + x0) * 4], from,
                row_bytes);
  }
  changes_.push_back({++revision_, {x0, y0, x1 - x0, y1 - y0}});
  if (changes_.size() > kKeptChanges) changes_.pop_front();
}

bool Texture::changes_since(std::uint64_t revision, std::vector<PixelRect>& out) const {
  out.clear();
  if (revision >= revision_) return true;
  // Complete only when the oldest kept write directly follows `revision`.
  if (changes_.empty() || changes_.front().revision > revision + 1) return false;
  for (const Change& c : changes_)
    if (c.revision > revision) out.push_back(c.rect);
  return true;
}

}  // namespace zintara::engine
