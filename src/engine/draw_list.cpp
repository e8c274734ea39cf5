#include "engine/draw_list.h"

#include <algorithm>
#include <array>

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

void DrawList::begin(const Camera* camera, float pixels_per_unit) {
  clear();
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
  clipped_ = true;
  clip_ = clip;
  clip_.softness = {std::max(0.0f, clip.softness.x), std::max(0.0f, clip.softness.y)};
}

void DrawList::clear_clip() {
  clipped_ = false;
  clip_ = {};
}

Color DrawList::filtered(Color c) const {
  return camera_ ? camera_->filter(c) : c;
}

DrawBatch& DrawList::batch_for(const TexturePtr& picture) {
  const TexturePlacement* placed = picture ? picture->placement() : nullptr;
  // A placement is only for smooth, clamped pictures; one changed since is drawn alone.
  if (placed && (!picture->smooth || picture->repeat)) placed = nullptr;
  const TexturePtr& texture = placed ? placed->page : picture;
  if (placed) {
    uv_offset_ = {placed->u0, placed->v0};
    uv_scale_ = {placed->u1 - placed->u0, placed->v1 - placed->v0};
    if (held_.empty() || held_.back() != picture) held_.push_back(picture);
  } else {
    uv_offset_ = {0, 0};
    uv_scale_ = {1, 1};
  }
  if (batches_.empty() || batches_.back().texture != texture ||
      batches_.back().clipped != clipped_ || (clipped_ && !(batches_.back().clip == clip_))) {
    DrawBatch b;
    b.texture = texture;
    b.clipped = clipped_;
    b.clip = clip_;
    b.first_vertex = static_cast<std::uint32_t>(vertices_.size());
    b.first_index = static_cast<std::uint32_t>(indices_.size());
    batches_.push_back(std::move(b));
  }
  return batches_.back();
}

void DrawList::use_texture(const TexturePtr& texture) {
  batch_for(texture);
}

int DrawList::push_vertex(Vec2 position, Color filtered_color, Vec2 uv) {
  if (batches_.empty()) batch_for(nullptr);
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
