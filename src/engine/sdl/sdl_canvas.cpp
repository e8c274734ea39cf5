#include "engine/sdl/sdl_canvas.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/node.h"
#include "engine/renderers.h"
#include "engine/shape_textures.h"

namespace zintara::engine {

namespace {

constexpr std::uint64_t kEvictAfterFrames = 300;  // about five seconds at 60 fps
constexpr float kMaxCoordinate = 1.0e6f;          // SDL converts positions to int
constexpr int kStagingPixels = 1 << 18;           // 1 MiB of converted texels at a time

struct DrawItem {
  const Renderer* renderer;
  Affine2 world;
  float z;
  std::uint64_t serial;
  std::uint32_t order;  // index among the node's components
};

bool finite(const Affine2& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

float safe_coordinate(float v) {
  if (!std::isfinite(v)) return 0.0f;
  return std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
}

// Draws in this process, for the atlas entries' age: a picture cached across
// canvases (a window's and a screenshot's) is judged by one clock.
std::uint64_t next_draw_number() {
  static std::atomic<std::uint64_t> draws{0};
  return ++draws;
}

Uint8 to_byte(float v) {
  return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f));
}

// Integer pixel box of a camera's viewport, bottom-left origin.
struct PixelBox {
  int x0, y0, x1, y1;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

PixelBox pixel_box(const Camera& camera, int width, int height) {
  Rect r = camera.pixel_rect(width, height);
  auto round_in = [](float v, int hi) {
    return std::clamp(static_cast<int>(std::lround(std::isfinite(v) ? v : 0.0f)), 0, hi);
  };
  return {round_in(r.x, width), round_in(r.y, height), round_in(r.x + r.width, width),
          round_in(r.y + r.height, height)};
}

}  // namespace

struct SdlCanvas::Impl {
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<Texture> source;
    std::uint64_t last_frame = 0;
    std::uint64_t revision = 0;  // of the pixels written in place (atlas pages)
    std::uint64_t uploaded_frame = 0;
    bool smooth = true;
  };

  SDL_Renderer* renderer;
  DrawList list;
  std::vector<DrawItem> items;
  std::vector<SDL_Vertex> vertices;
  std::vector<Uint32> staging;
  std::vector<PixelRect> changed;
  std::unordered_map<std::uint64_t, Uploaded> textures;
  std::uint64_t frame = 0;
  int uploads = 0;  // in this draw
  int max_texture_w = 0, max_texture_h = 0;
  // SDL's software renderer truncates each rectangle's position and size
  // separately, which opens one-pixel seams between pieces that share an
  // edge; whole-pixel corners close them.
  bool snap_to_pixels = false;
  // The renderer takes the pictures' own byte order (R, G, B, A: ABGR8888 on
  // a little-endian machine) as it is, so a row goes up without converting.
  bool takes_rgba = false;
  bool warned_geometry = false, warned_transform = false, warned_size = false;

  explicit Impl(SDL_Renderer* r) : renderer(r) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
      max_texture_w = info.max_texture_width;
      max_texture_h = info.max_texture_height;
      snap_to_pixels = (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
                       std::string_view(info.name ? info.name : "") == "software";
      // The software renderer draws from ARGB8888 without a conversion per draw.
      if (!snap_to_pixels && SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        for (Uint32 k = 0; k < info.num_texture_formats; ++k)
          if (info.texture_formats[k] == SDL_PIXELFORMAT_ABGR8888) takes_rgba = true;
      }
    }
  }

  ~Impl() { destroy_textures(); }

  void destroy_textures() {
    for (auto& [id, up] : textures)
      if (up.texture) SDL_DestroyTexture(up.texture);
    textures.clear();
  }

  SDL_Texture* texture_for(const TexturePtr& source) {
    auto it = textures.find(source->id());
    if (it == textures.end()) {
      SDL_Texture* t = upload(*source);
      if (!t) return nullptr;
      ++uploads;
      it = textures
               .emplace(source->id(),
                        Uploaded{t, source, frame, source->revision(), frame, source->smooth})
               .first;
    }
    Uploaded& up = it->second;
    up.last_frame = frame;
    if (up.revision != source->revision()) {
      // Written in place since: the new rectangles, or all of it when too much changed.
      if (source->changes_since(up.revision, changed)) {
        for (const PixelRect& r : changed) update(up.texture, source->image(), r);
      } else {
        update(up.texture, source->image(), {0, 0, source->width(), source->height()});
      }
      up.revision = source->revision();
      if (up.uploaded_frame != frame) ++uploads;  // each texture once a draw
      up.uploaded_frame = frame;
    }
    if (up.smooth != source->smooth) {
      SDL_SetTextureScaleMode(up.texture,
                              source->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      up.smooth = source->smooth;
    }
    return up.texture;
  }

  SDL_Texture* upload(const Texture& source) {
    const Image& img = source.image();
    if (img.empty() || img.rgba.size() < static_cast<std::size_t>(img.width) * img.height * 4)
      return nullptr;
    if ((max_texture_w > 0 && img.width > max_texture_w) ||
        (max_texture_h > 0 && img.height > max_texture_h)) {
      if (!warned_size)
        spdlog::warn(
            "===== render: texture {} is {}x{}, larger than the renderer's {}x{}; not drawn",
            source.name(), img.width, img.height, max_texture_w, max_texture_h);
      warned_size = true;
      return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(
        renderer, takes_rgba ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888,
        SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) {
      spdlog::warn("===== render: texture {} could not be created ({})", source.name(),
                   SDL_GetError());
      return nullptr;
    }
    // A picture written in place (an atlas page) needs only what was written
    // when all of that is known: nothing samples the rest, and the first
    // frame does not convert and send a whole, mostly empty page.
    if (source.revision() > 0 && source.changes_since(0, changed)) {
      for (const PixelRect& r : changed) update(t, img, r);
    } else {
      update(t, img, {0, 0, img.width, img.height});
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, source.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
  }

  // Copies a rectangle of the picture into the uploaded texture, in bands
  // of rows, so the staging buffer stays small beside a whole atlas page.
  void update(SDL_Texture* t, const Image& img, const PixelRect& r) {
    if (r.width <= 0 || r.height <= 0) return;
    if (takes_rgba) {
      SDL_Rect rect{r.x, r.y, r.width, r.height};
      SDL_UpdateTexture(t, &rect, &img.rgba[(static_cast<std::size_t>(r.y) * img.width + r.x) * 4],
                        img.width * 4);
      return;
    }
    const int band = std::max(1, kStagingPixels / r.width);
    for (int y0 = r.y; y0 < r.y + r.height; y0 += band) {
      const int rows = std::min(band, r.y + r.height - y0);
      // Every renderer takes ARGB8888, the software one without conversion.
      staging.resize(static_cast<std::size_t>(r.width) * rows);
      Uint32* px = staging.data();
      for (int y = y0; y < y0 + rows; ++y) {
        const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + r.x) * 4];
        for (int x = 0; x < r.width; ++x, p += 4)
          *px++ = (Uint32{p[3]} << 24) | (Uint32{p[0]} << 16) | (Uint32{p[1]} << 8) | Uint32{p[2]};
      }
      SDL_Rect rect{r.x, y0, r.width, rows};
      SDL_UpdateTexture(t, &rect, staging.data(), r.width * 4);
    }
  }

  void evict_unused() {
    for (auto it = textures.begin(); it != textures.end();) {
      bool gone = it->second.source.expired();
      if (gone || frame - it->second.last_frame > kEvictAfterFrames) {
        SDL_DestroyTexture(it->second.texture);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  void collect(const Camera& camera) {
    items.clear();
    Node* root = camera.root;
    if (!root || !root->active_in_hierarchy()) return;
    const Node* parent = root->parent();
    Affine2 parent_matrix = parent ? parent->world_matrix() : Affine2{};
    float parent_z = parent ? parent->world_z() : 0.0f;
    root->walk_active(
        [this](const Node& node, const Affine2& world, float z) {
          std::uint32_t order = 0;
          for (const auto& c : node.components()) {
            if (const Renderer* r = c->as_renderer(); r && r->enabled)
              items.push_back({r, world, z, node.serial(), order});
            ++order;
          }
        },
        parent_matrix, parent_z);
    // Far to near; equal depth in creation order, then component order.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.z != b.z) return a.z > b.z;
      if (a.serial != b.serial) return a.serial < b.serial;
      return a.order < b.order;
    });
  }

  // The scissor of a clipped batch in the viewport's SDL pixels; empty when
  // nothing of the clip rectangle lies in the viewport.
  static SDL_Rect scissor(const ClipRect& clip, const Affine2& to_pixels, int vw, int vh) {
    Vec2 a = to_pixels.apply(clip.min), b = to_pixels.apply(clip.max);
    Vec2 c = to_pixels.apply({clip.min.x, clip.max.y}),
         d = to_pixels.apply({clip.max.x, clip.min.y});
    float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    auto px = [](float v, int hi) {
      return std::clamp(static_cast<int>(std::lround(std::isfinite(v) ? v : 0.0f)), 0, hi);
    };
    int ix0 = px(x0, vw), ix1 = px(x1, vw), iy0 = px(y0, vh), iy1 = px(y1, vh);
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
  }

  // A rectangle of the shapes' opaque block a pixel past every edge of the
  // viewport (which clips it), in the camera's world; `color` is filtered here.
  void fill_viewport(const Affine2& to_pixels, int viewport_w, int viewport_h, Color color) {
    const auto& atlas = shapes::ShapeAtlas::get();
    // The rectangle's own space runs y up, the viewport's pixels y down.
    const Affine2 to_world = to_pixels.inverse() * Affine2{1, 0, 0, -1, 0, 0};
    const float w = static_cast<float>(viewport_w) + 1, h = static_cast<float>(viewport_h) + 1;
    list.add_rect(atlas.texture(), to_world, {-1, -h}, {w, 1}, atlas.solid().uv0, atlas.solid().uv1,
                  color);
  }

  void submit(const Affine2& to_pixels, int viewport_w, int viewport_h, Stats& stats) {
    const auto& src = list.vertices();
    vertices.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
      Vec2 p = to_pixels.apply(src[i].position);
      if (snap_to_pixels) p = {std::round(p.x), std::round(p.y)};
      const Color& c = src[i].color;
      vertices[i] = SDL_Vertex{{safe_coordinate(p.x), safe_coordinate(p.y)},
                               {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)},
                               {src[i].uv.x, src[i].uv.y}};
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const int* indices = list.indices().data();
    bool scissored = false;
    for (const DrawBatch& b : list.batches()) {
      if (b.index_count == 0) continue;
      SDL_Texture* t = nullptr;
      if (b.texture) {
        t = texture_for(b.texture);
        if (!t) continue;
      }
      if (b.clipped) {
        if (b.clip.empty()) continue;
        SDL_Rect r = scissor(b.clip, to_pixels, viewport_w, viewport_h);
        // An empty scissor may mean "no clipping" to SDL: skip instead.
        if (r.w <= 0 || r.h <= 0) continue;
        SDL_RenderSetClipRect(renderer, &r);
        scissored = true;
      } else if (scissored) {
        SDL_RenderSetClipRect(renderer, nullptr);
        scissored = false;
      }
      if (SDL_RenderGeometry(renderer, t, vertices.data() + b.first_vertex,
                             static_cast<int>(b.vertex_count), indices + b.first_index,
                             static_cast<int>(b.index_count)) != 0 &&
          !warned_geometry) {
        spdlog::warn("===== render: SDL_RenderGeometry failed ({})", SDL_GetError());
        warned_geometry = true;
      }
      ++stats.batches;
      ++stats.draw_calls;
      stats.triangles += static_cast<int>(b.index_count / 3);
    }
    if (scissored) SDL_RenderSetClipRect(renderer, nullptr);
  }
};

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {
  if (!renderer) spdlog::error("===== render: canvas made without a renderer; nothing will draw");
}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::draw(const std::vector<Camera*>& cameras, int width, int height) {
  Impl& im = *impl_;
  stats_ = {};
  if (!im.renderer || width <= 0 || height <= 0) return;
  ++im.frame;
  im.uploads = 0;
  const std::uint64_t draw_number = next_draw_number();

  for (Camera* camera : cameras) {
    if (!camera) continue;
    PixelBox box = pixel_box(*camera, width, height);
    if (box.width() <= 0 || box.height() <= 0) continue;
    // SDL's y axis points down: the viewport's top edge is height − y1.
    SDL_Rect viewport{box.x0, height - box.y1, box.width(), box.height()};
    SDL_RenderSetViewport(im.renderer, &viewport);
    ++stats_.cameras;

    // World → screen pixels (y up) → this viewport's SDL pixels (y down).
    const Affine2 flip{1, 0, 0, -1, -static_cast<float>(box.x0), static_cast<float>(box.y1)};
    const Affine2 to_pixels = flip * camera->world_to_screen_matrix(width, height);
    const float ppu = camera->pixels_per_unit(width, height);
    const bool drawn = ppu > 0;
    bool filled = false;
    if (camera->clear_color) {
      Color bg = camera->filter(camera->background);
      if (drawn && finite(to_pixels) && to_byte(bg.a) == 255) {
        // An opaque background is the first quad of the camera's own batch:
        // one draw call less, and no second GL program on the first frame.
        im.list.begin(camera, ppu, draw_number);
        im.fill_viewport(to_pixels, box.width(), box.height(), camera->background);
        filled = true;
      } else {
        SDL_SetRenderDrawBlendMode(im.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(im.renderer, to_byte(bg.r), to_byte(bg.g), to_byte(bg.b),
                               to_byte(bg.a));
        // SDL_RenderClear would ignore the viewport.
        SDL_Rect all{0, 0, box.width(), box.height()};
        SDL_RenderFillRect(im.renderer, &all);
        ++stats_.draw_calls;
      }
    }

    if (!drawn) continue;
    im.collect(*camera);
    if (!filled) im.list.begin(camera, ppu, draw_number);
    for (const DrawItem& item : im.items) {
      if (!finite(item.world)) {
        if (!im.warned_transform)
          spdlog::warn("===== render: node {} has a transform that is not a number; not drawn",
                       item.renderer->node().name());
        im.warned_transform = true;
        continue;
      }
      im.list.clear_clip();  // a clip belongs to the renderer that set it
      if (!item.renderer->clip.empty()) im.list.set_clip(item.renderer->clip);
      item.renderer->emit(im.list, item.world);
      ++stats_.renderers;
    }
    im.list.clear_clip();  // the last renderer's, settled
    im.submit(to_pixels, box.width(), box.height(), stats_);
    im.list.clear();
  }
  SDL_RenderSetViewport(im.renderer, nullptr);
  im.evict_unused();
  stats_.cached_textures = static_cast<int>(im.textures.size());
  stats_.uploads = im.uploads;
}

void SdlCanvas::drop_textures() {
  impl_->destroy_textures();
}

Image SdlCanvas::read_pixels() {
  Image img;
  SDL_Renderer* r = impl_->renderer;
  int w = 0, h = 0;
  if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) {
    spdlog::error("===== render: no target to read pixels from ({})", SDL_GetError());
    return img;
  }
  SDL_RenderSetViewport(r, nullptr);
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  SDL_Rect all{0, 0, w, h};
  if (SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
    spdlog::error("===== render: reading {}x{} pixels failed ({})", w, h, SDL_GetError());
    return {};
  }
  return img;
}

}  // namespace zintara::engine
