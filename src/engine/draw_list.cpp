#include "engine/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/camera.h"

namespace zintara::engine {

namespace {

// A convex piece of a triangle while it is cut along the ramp edges; a
// triangle cut by two slabs has at most seven corners.
struct Piece {
  std::array<DrawVertex, 12> v;
  int n = 0;
};

DrawVertex mix(const DrawVertex& a, const DrawVertex& b, float t) {
  return {a.position + (b.position - a.position) * t, Color::lerp(a.color, b.color, t),
          a.uv + (b.uv - a.uv) * t};
}

float coord(const DrawVertex& v, int axis) {
  return axis == 0 ? v.position.x : v.position.y;
}

// Sutherland–Hodgman against one half-plane: keeps sign · (coord − edge) ≥ 0.
Piece cut(const Piece& in, int axis, float edge, float sign) {
  Piece out;
  for (int i = 0; i < in.n; ++i) {
    const DrawVertex& a = in.v[i];
    const DrawVertex& b = in.v[(i + 1) % in.n];
    float da = sign * (coord(a, axis) - edge), db = sign * (coord(b, axis) - edge);
    if (da >= 0 && out.n < static_cast<int>(out.v.size())) out.v[out.n++] = a;
    if ((da < 0) != (db < 0) && out.n < static_cast<int>(out.v.size()))
      out.v[out.n++] = mix(a, b, da / (da - db));
  }
  return out;
}

// The edges between which the fade is linear along one axis; a single
// unbounded band when the axis is hard.
int band_edges(float lo, float hi, float soft, float (&edges)[4]) {
  if (!(soft > 0)) return 0;
  float a = lo + soft, b = hi - soft;
  if (a > b) {  // ramps overlap: the fade peaks in the middle
    edges[0] = lo;
    edges[1] = edges[2] = (lo + hi) * 0.5f;
    edges[3] = hi;
  } else {
    edges[0] = lo;
    edges[1] = a;
    edges[2] = b;
    edges[3] = hi;
  }
  return 4;
}

}  // namespace

float ClipRect::fade_at(Vec2 p) const {
  float f = 1;
  if (softness.x > 0)
    f *= clamp01((p.x - min.x) / softness.x) * clamp01((max.x - p.x) / softness.x);
  if (softness.y > 0)
    f *= clamp01((p.y - min.y) / softness.y) * clamp01((max.y - p.y) / softness.y);
  return f;
}

void DrawList::begin(const Camera* camera, float pixels_per_unit, std::uint64_t frame) {
  clear();
  frame_ = frame;
  camera_ = camera;
  pixels_per_unit_ = pixels_per_unit > 0 ? pixels_per_unit : 1.0f;
}

void DrawList::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();  // drops the batches' texture references
  held_.clear();
  uv_offset_ = {0, 0};
  uv_scale_ = {1, 1};
  clear_clip();
}

void DrawList::set_clip(const ClipRect& clip) {
  settle_clip();
  clipped_ = true;
  clip_ = clip;
  clip_.softness = {std::max(0.0f, clip.softness.x), std::max(0.0f, clip.softness.y)};
  clip_vertex_mark_ = vertices_.size();
  clip_batch_mark_ = batches_.size();
  // What follows starts a batch of its own, so it can be let off the clip alone.
  fresh_clip_ = !clip_.soft();
}

void DrawList::clear_clip() {
  settle_clip();
  clipped_ = false;
  clip_ = {};
  fresh_clip_ = false;
}

void DrawList::settle_clip() {
  if (!clipped_ || clip_.soft() || clip_batch_mark_ >= batches_.size()) return;
  // A hard clip is settled here, so a clipped renderer mostly joins the
  // batches around it instead of needing the backend's scissor: its geometry
  // (in batches of its own since set_clip) is dropped when wholly outside,
  // let off the clip when wholly inside (unless it continues a clipped run)
  // and cut to the rectangle when across an edge and flat; what is left
  // (pictures across an edge) keeps the scissor.
  const std::size_t mark = clip_batch_mark_;
  Vec2 lo = vertices_[clip_vertex_mark_ < vertices_.size() ? clip_vertex_mark_ : 0].position;
  Vec2 hi = lo;
  for (std::size_t i = clip_vertex_mark_; i < vertices_.size(); ++i) {
    const Vec2 p = vertices_[i].position;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  if (clip_vertex_mark_ >= vertices_.size() || hi.x < clip_.min.x || lo.x > clip_.max.x ||
      hi.y < clip_.min.y || lo.y > clip_.max.y) {
    vertices_.resize(std::min(vertices_.size(), clip_vertex_mark_));
    indices_.resize(batches_[mark].first_index);
    batches_.resize(mark);
    return;
  }
  const bool inside =
      lo.x >= clip_.min.x && hi.x <= clip_.max.x && lo.y >= clip_.min.y && hi.y <= clip_.max.y;
  const bool in_clipped_run =
      mark > 0 && batches_[mark - 1].clipped && batches_[mark - 1].clip == clip_;
  // Continuing a clipped run, it stays in it: cut or let off, it would split the run.
  if (!in_clipped_run && (inside || flat_since(mark))) {
    if (!inside) cut_to_clip(mark);
    for (std::size_t b = mark; b < batches_.size(); ++b) batches_[b].clipped = false;
  }
  merge_batches_from(mark > 0 ? mark - 1 : 0);
}

bool DrawList::flat_since(std::size_t mark) const {
  // Cut corners move the texture under a renderer by up to a texel (SDL
  // rounds the source of an upright quad to whole texels and pulls the far
  // edge of a textured triangle in), which only a picture of one colour
  // throughout does not show: flat quads such as debris.
  constexpr long kMaxTexels = 4096;
  for (std::size_t k = mark; k < batches_.size(); ++k) {
    const DrawBatch& b = batches_[k];
    if (!b.texture || b.vertex_count == 0) continue;
    const Image& img = b.texture->image();
    if (img.empty()) return false;
    Vec2 lo = vertices_[b.first_vertex].uv, hi = lo;
    for (std::uint32_t i = b.first_vertex; i < b.first_vertex + b.vertex_count; ++i) {
      lo = {std::min(lo.x, vertices_[i].uv.x), std::min(lo.y, vertices_[i].uv.y)};
      hi = {std::max(hi.x, vertices_[i].uv.x), std::max(hi.y, vertices_[i].uv.y)};
    }
    // The texels filtering may read, a half texel around the uv rectangle.
    const auto texel = [](float v, int size) {
      return std::clamp(static_cast<int>(std::floor(v * static_cast<float>(size))), 0, size - 1);
    };
    const int x0 = texel(lo.x - 0.5f / static_cast<float>(img.width), img.width);
    const int x1 = texel(hi.x + 0.5f / static_cast<float>(img.width), img.width);
    const int y0 = texel(lo.y - 0.5f / static_cast<float>(img.height), img.height);
    const int y1 = texel(hi.y + 0.5f / static_cast<float>(img.height), img.height);
    if (static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxTexels) return false;
    const std::uint8_t* first = &img.rgba[(static_cast<std::size_t>(y0) * img.width + x0) * 4];
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
        if (p[0] != first[0] || p[1] != first[1] || p[2] != first[2] || p[3] != first[3])
          return false;
      }
  }
  return true;
}

void DrawList::cut_to_clip(std::size_t mark) {
  // Across an edge: its triangles are cut to the rectangle here, so no
  // scissor is needed (the canvas snaps the cut corners like any others).
  cut_batches_.assign(batches_.begin() + static_cast<std::ptrdiff_t>(mark), batches_.end());
  cut_vertices_.assign(vertices_.begin() + batches_[mark].first_vertex, vertices_.end());
  cut_indices_.assign(indices_.begin() + batches_[mark].first_index, indices_.end());
  const std::uint32_t vertex_base = batches_[mark].first_vertex;
  const std::uint32_t index_base = batches_[mark].first_index;
  vertices_.resize(vertex_base);
  indices_.resize(index_base);
  batches_.resize(mark);
  for (const DrawBatch& old : cut_batches_) {
    start_batch(old.texture);
    DrawBatch& b = batches_.back();
    b.clipped = false;
    for (std::uint32_t k = 0; k + 2 < old.index_count; k += 3) {
      Piece p;
      for (std::uint32_t j = 0; j < 3; ++j) {
        const int index = cut_indices_[old.first_index - index_base + k + j];
        p.v[j] = cut_vertices_[old.first_vertex - vertex_base + static_cast<std::uint32_t>(index)];
      }
      p.n = 3;
      p = cut(cut(p, 0, clip_.min.x, 1), 0, clip_.max.x, -1);
      p = cut(cut(p, 1, clip_.min.y, 1), 1, clip_.max.y, -1);
      if (p.n < 3) continue;
      const int first = static_cast<int>(b.vertex_count);
      for (int i = 0; i < p.n; ++i) {
        vertices_.push_back(p.v[i]);
        ++b.vertex_count;
      }
      for (int i = 1; i + 1 < p.n; ++i) {
        indices_.push_back(first);
        indices_.push_back(first + i);
        indices_.push_back(first + i + 1);
        b.index_count += 3;
      }
    }
  }
}

void DrawList::merge_batches_from(std::size_t start) {
  if (start + 1 >= batches_.size()) return;
  std::size_t keep = start;
  for (std::size_t i = start + 1; i < batches_.size(); ++i) {
    DrawBatch& a = batches_[keep];
    DrawBatch& b = batches_[i];
    const bool same =
        a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
    if (same) {
      // Consecutive ranges: b's indices now count from a's first vertex.
      for (std::uint32_t k = b.first_index; k < b.first_index + b.index_count; ++k)
        indices_[k] += static_cast<int>(a.vertex_count);
      a.vertex_count += b.vertex_count;
      a.index_count += b.index_count;
    } else if (++keep != i) {
      batches_[keep] = std::move(b);
    }
  }
  batches_.resize(keep + 1);
}

Color DrawList::filtered(Color c) const {
  return camera_ ? camera_->filter(c) : c;
}

DrawBatch& DrawList::batch_for(const TexturePtr& picture) {
  const TexturePlacement* placed = nullptr;
  // A placement is only for smooth, clamped pictures; one changed since is drawn alone.
  if (picture && picture->smooth && !picture->repeat) {
    // One moved out of its atlas to make room goes back when drawn again.
    if (!picture->placement() && picture->home()) picture->home()->place(picture);
    placed = picture->placement();
  }
  const TexturePtr& texture = placed ? placed->page : picture;
  if (placed) {
    uv_offset_ = {placed->u0, placed->v0};
    uv_scale_ = {placed->u1 - placed->u0, placed->v1 - placed->v0};
    placed->drawn_frame = std::max(placed->drawn_frame, frame_);
    if (held_.empty() || held_.back().get() != placed) held_.push_back(picture->shared_placement());
  } else {
    uv_offset_ = {0, 0};
    uv_scale_ = {1, 1};
  }
  if (batches_.empty() || fresh_clip_ || batches_.back().texture != texture ||
      batches_.back().clipped != clipped_ || (clipped_ && !(batches_.back().clip == clip_)))
    start_batch(texture);
  return batches_.back();
}

void DrawList::start_batch(TexturePtr texture) {
  fresh_clip_ = false;
  DrawBatch b;
  b.texture = std::move(texture);
  b.clipped = clipped_;
  b.clip = clip_;
  b.first_vertex = static_cast<std::uint32_t>(vertices_.size());
  b.first_index = static_cast<std::uint32_t>(indices_.size());
  batches_.push_back(std::move(b));
}

void DrawList::use_texture(const TexturePtr& texture) {
  batch_for(texture);
}

int DrawList::push_vertex(Vec2 position, Color filtered_color, Vec2 uv) {
  if (batches_.empty()) batch_for(nullptr);
  if (fresh_clip_) start_batch(batches_.back().texture);
  DrawBatch& b = batches_.back();
  vertices_.push_back({position, filtered_color, uv});
  return static_cast<int>(b.vertex_count++);
}

int DrawList::add_vertex(Vec2 position, Color color, Vec2 uv) {
  return push_vertex(position, filtered(color), mapped(uv));
}

void DrawList::add_triangle(int a, int b, int c) {
  if (batches_.empty()) return;  // no vertices yet: nothing to index
  DrawBatch& batch = batches_.back();
  int n = static_cast<int>(batch.vertex_count);
  if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
  if (batch.clipped && batch.clip.soft()) {
    const DrawVertex* base = vertices_.data() + batch.first_vertex;
    add_soft_triangle(base[a], base[b], base[c]);
    return;
  }
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  batch.index_count += 3;
}

void DrawList::add_soft_triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  // Copies: pushing vertices below may move the buffer the arguments live in.
  Piece tri;
  tri.v[0] = a;
  tri.v[1] = b;
  tri.v[2] = c;
  tri.n = 3;
  const ClipRect& clip = batches_.back().clip;
  float xs[4], ys[4];
  int nx = band_edges(clip.min.x, clip.max.x, clip.softness.x, xs);
  int ny = band_edges(clip.min.y, clip.max.y, clip.softness.y, ys);
  auto slab = [](const Piece& p, int axis, const float* edges, int count, int band) {
    if (count == 0) return p;
    return cut(cut(p, axis, edges[band], 1), axis, edges[band + 1], -1);
  };
  for (int bx = 0; bx < std::max(1, nx - 1); ++bx) {
    Piece px = slab(tri, 0, xs, nx, bx);
    if (px.n < 3) continue;
    for (int by = 0; by < std::max(1, ny - 1); ++by) {
      Piece p = slab(px, 1, ys, ny, by);
      if (p.n < 3) continue;
      int first = -1;
      for (int i = 0; i < p.n; ++i) {
        DrawVertex v = p.v[i];
        v.color.a *= clip.fade_at(v.position);
        int index = push_vertex(v.position, v.color, v.uv);
        if (first < 0) first = index;
      }
      for (int i = 1; i + 1 < p.n; ++i) {
        indices_.push_back(first);
        indices_.push_back(first + i);
        indices_.push_back(first + i + 1);
        batches_.back().index_count += 3;
      }
    }
  }
}

void DrawList::add_quad(const TexturePtr& texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                        Color color) {
  batch_for(texture);
  Color c = filtered(color);
  int i0 = push_vertex(corners[0], c, mapped(uvs[0]));
  int i1 = push_vertex(corners[1], c, mapped(uvs[1]));
  int i2 = push_vertex(corners[2], c, mapped(uvs[2]));
  int i3 = push_vertex(corners[3], c, mapped(uvs[3]));
  add_triangle(i0, i1, i2);
  add_triangle(i0, i2, i3);
}

void DrawList::add_rect(const TexturePtr& texture, const Affine2& world, Vec2 min, Vec2 max,
                        Vec2 uv0, Vec2 uv1, Color color) {
  const Vec2 corners[4] = {world.apply({min.x, max.y}), world.apply({max.x, max.y}),
                           world.apply({max.x, min.y}), world.apply({min.x, min.y})};
  const Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
  add_quad(texture, corners, uvs, color);
}

}  // namespace zintara::engine
