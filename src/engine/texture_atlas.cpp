#include "engine/texture_atlas.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace zintara::engine {

namespace {

constexpr int kRing = 1;       // texels of extruded edge around an entry
constexpr int kShelfStep = 4;  // shelf heights are multiples of this
constexpr int kMinSlack = 4;   // an entry may sit on a shelf this much taller, or a quarter

struct Span {
  int x, width;
};

struct Shelf {
  int y, height;
  std::vector<Span> free;  // sorted by x, never touching
};

// The cell of an entry, ring included, in page texels (it may hang one
// texel over the page's edge: that part of the ring is not needed there).
struct Cell {
  int page = -1, x = 0, y = 0, width = 0, height = 0;
};

int round_up(int v, int step) {
  return (v + step - 1) / step * step;
}

}  // namespace

struct TextureAtlas::State : TextureHome, std::enable_shared_from_this<TextureAtlas::State> {
  struct Page {
    TexturePtr texture;
    int x_start = -kRing;  // where shelves begin
    int next_y = -kRing;   // the top of the next new shelf
    std::vector<Shelf> shelves;
  };
  struct Entry {
    std::weak_ptr<Texture> texture;
    const TexturePlacement* placement;
  };
  std::mutex mutex;
  Config config;
  std::vector<Page> pages;
  std::vector<Entry> entries;

  bool place(const TexturePtr& texture) override;

  // The newest frame any entry was drawn in.
  std::uint64_t newest_frame() const {
    std::uint64_t newest = 0;
    for (const Entry& e : entries) newest = std::max(newest, e.placement->drawn_frame);
    return newest;
  }

  // The textures of the entries no frame drew lately (neither the newest nor
  // the one before), to be moved out for room.
  std::vector<TexturePtr> stale_textures() const {
    std::vector<TexturePtr> stale;
    const std::uint64_t newest = newest_frame();
    for (const Entry& e : entries) {
      if (e.placement->drawn_frame + 2 > newest) continue;
      TexturePtr t = e.texture.lock();
      if (t && t->placement() == e.placement) stale.push_back(std::move(t));
    }
    return stale;
  }

  Page& add_page() {
    Image img;
    img.width = config.page_width;
    img.height = config.page_height;
    // Transparent white, as every picture here is white with alpha.
    img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
      img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
    Page p;
    p.texture = std::make_shared<Texture>(std::move(img), "atlas" + std::to_string(pages.size()));
    p.texture->smooth = true;
    pages.push_back(std::move(p));
    return pages.back();
  }

  bool fit_in_page(int index, int w, int h, Cell& cell) {
    Page& page = pages[static_cast<std::size_t>(index)];
    const int x_end = config.page_width + kRing, y_end = config.page_height + kRing;
    if (w > x_end - page.x_start) return false;
    Shelf* best = nullptr;
    std::size_t best_span = 0;
    const int slack = std::max(kMinSlack, h / 4);
    for (Shelf& s : page.shelves) {
      if (s.height < h || s.height > h + slack) continue;
      if (best && s.height >= best->height) continue;
      for (std::size_t i = 0; i < s.free.size(); ++i) {
        if (s.free[i].width >= w) {
          best = &s;
          best_span = i;
          break;
        }
      }
    }
    if (!best && page.next_y + round_up(h, kShelfStep) <= y_end) {
      const int height = std::min(round_up(h, kShelfStep), y_end - page.next_y);
      page.shelves.push_back({page.next_y, height, {{page.x_start, x_end - page.x_start}}});
      page.next_y += height;
      best = &page.shelves.back();
      best_span = 0;
    }
    if (!best) {  // an empty shelf left by others, taller than needed
      for (Shelf& s : page.shelves) {
        if (s.height < h || s.free.size() != 1 || s.free[0].x != page.x_start ||
            s.free[0].width != x_end - page.x_start)
          continue;
        if (!best || s.height < best->height) {
          best = &s;
          best_span = 0;
        }
      }
    }
    if (!best) return false;
    Span& span = best->free[best_span];
    cell = {index, span.x, best->y, w, h};
    span.x += w;
    span.width -= w;
    if (span.width == 0)
      best->free.erase(best->free.begin() + static_cast<std::ptrdiff_t>(best_span));
    return true;
  }

  bool fit_in_pages(int w, int h, Cell& cell) {
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
      if (fit_in_page(i, w, h, cell)) return true;
    return false;
  }

  bool fit_in_new_page(int w, int h, Cell& cell) {
    if (static_cast<int>(pages.size()) >= config.max_pages) return false;
    add_page();
    return fit_in_page(static_cast<int>(pages.size()) - 1, w, h, cell);
  }

  void release(const TexturePlacement* placement, const Cell& cell) {
    std::lock_guard lock(mutex);
    std::erase_if(entries, [placement](const Entry& e) { return e.placement == placement; });
    Page& page = pages[static_cast<std::size_t>(cell.page)];
    auto shelf = std::find_if(page.shelves.begin(), page.shelves.end(),
                              [&](const Shelf& s) { return s.y == cell.y; });
    if (shelf == page.shelves.end()) return;
    auto& free = shelf->free;
    auto at = std::lower_bound(free.begin(), free.end(), cell.x,
                               [](const Span& s, int x) { return s.x < x; });
    at = free.insert(at, {cell.x, cell.width});
    if (auto next = at + 1; next != free.end() && at->x + at->width == next->x) {
      at->width += next->width;
      free.erase(next);
    }
    if (at != free.begin()) {
      auto prev = at - 1;
      if (prev->x + prev->width == at->x) {
        prev->width += at->width;
        free.erase(at);
      }
    }
    // Empty shelves at the bottom give their height back.
    const int full = config.page_width + kRing - page.x_start;
    while (!page.shelves.empty()) {
      const Shelf& last = page.shelves.back();
      if (last.free.size() != 1 || last.free[0].width != full) break;
      page.next_y = last.y;
      page.shelves.pop_back();
    }
  }
};

bool TextureAtlas::State::place(const TexturePtr& texture) {
  if (!texture) return false;
  const Image& img = texture->image();
  if (img.empty() || !texture->smooth || texture->repeat || texture->placement()) return false;
  if (img.width > config.max_entry_width || img.height > config.max_entry_height) return false;
  if (img.rgba.size() < static_cast<std::size_t>(img.width) * img.height * 4) return false;
  const int cw = img.width + 2 * kRing, ch = img.height + 2 * kRing;

  Cell cell;
  bool found = false;
  std::vector<TexturePtr> stale;
  {
    std::lock_guard lock(mutex);
    found = fit_in_pages(cw, ch, cell);
    if (!found) stale = stale_textures();
  }
  // Room first from what no frame drew lately, a new page only then: a
  // second page splits a frame's drawing into more calls. An entry moved out
  // releases its cell (once no draw list holds it), which locks.
  for (const TexturePtr& t : stale) t->set_placement(nullptr);
  stale.clear();

  std::lock_guard lock(mutex);
  if (!found) found = fit_in_pages(cw, ch, cell) || fit_in_new_page(cw, ch, cell);
  if (!found) return false;

  // The picture inside a ring of its own edge texels.
  thread_local std::vector<std::uint8_t> cell_pixels;
  cell_pixels.resize(static_cast<std::size_t>(cw) * ch * 4);
  for (int y = 0; y < ch; ++y) {
    const int sy = std::clamp(y - kRing, 0, img.height - 1);
    for (int x = 0; x < cw; ++x) {
      const int sx = std::clamp(x - kRing, 0, img.width - 1);
      const std::uint8_t* from = &img.rgba[(static_cast<std::size_t>(sy) * img.width + sx) * 4];
      std::uint8_t* to = &cell_pixels[(static_cast<std::size_t>(y) * cw + x) * 4];
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      to[3] = from[3];
    }
  }
  const TexturePtr& page = pages[static_cast<std::size_t>(cell.page)].texture;
  page->write({cell.x, cell.y, cw, ch}, cell_pixels.data(), cw * 4);

  const float pw = static_cast<float>(config.page_width);
  const float ph = static_cast<float>(config.page_height);
  auto* placement = new TexturePlacement{page, static_cast<float>(cell.x + kRing) / pw,
                                         static_cast<float>(cell.y + kRing) / ph,
                                         static_cast<float>(cell.x + kRing + img.width) / pw,
                                         static_cast<float>(cell.y + kRing + img.height) / ph};
  // New, it counts as drawn in the newest frame, so making room for the next
  // picture of the same frame does not move it out.
  placement->drawn_frame = newest_frame();
  entries.push_back({texture, placement});
  std::shared_ptr<State> self = shared_from_this();
  texture->set_placement(
      std::shared_ptr<const TexturePlacement>(placement, [self, cell](const TexturePlacement* p) {
        self->release(p, cell);
        delete p;
      }));
  texture->set_home(self);
  return true;
}

TextureAtlas::TextureAtlas(Config config) : state_(std::make_shared<State>()), config_(config) {
  config_.max_pages = std::max(1, config_.max_pages);
  state_->config = config_;
  State::Page& first = state_->add_page();
  if (config_.reserved_width > 0 && config_.reserved_height > 0) {
    // A column of page texels between the block and the first shelf.
    first.x_start = std::min(config_.reserved_width + 1, config_.page_width);
  }
}

TextureAtlas::~TextureAtlas() = default;

int TextureAtlas::page_count() const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(state_->pages.size());
}

TexturePtr TextureAtlas::page(int index) const {
  std::lock_guard lock(state_->mutex);
  const int last = static_cast<int>(state_->pages.size()) - 1;
  return state_->pages[static_cast<std::size_t>(std::clamp(index, 0, last))].texture;
}

int TextureAtlas::entry_count() const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(state_->entries.size());
}

TexturePtr TextureAtlas::make(Image image, std::string name) {
  auto texture = std::make_shared<Texture>(std::move(image), std::move(name));
  // At home here even when there is no room now: drawn later, it is tried again.
  texture->set_home(state_);
  state_->place(texture);
  return texture;
}

bool TextureAtlas::place(const TexturePtr& texture) {
  return state_->place(texture);
}

}  // namespace zintara::engine
