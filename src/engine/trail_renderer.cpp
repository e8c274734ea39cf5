#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/draw_list.h"
#include "engine/renderers.h"
#include "engine/shape_textures.h"

namespace zintara::engine {

void TrailRenderer::advance(float dt) {
  if (!(time > 0)) {
    clear();
    has_head_ = false;
    return;
  }
  if (dt > 0) clock_ += dt;
  // Oldest first: a point lives while its age is at most `time`.
  while (!points_.empty() && clock_ - points_.front().born > time) points_.pop_front();
  if (points_.empty()) clock_ = 0;  // keeps the clock's figures small
  head_ = node().origin_from_root();
  has_head_ = true;
  if (!emitting) return;
  float min_step = min_vertex_distance > 0 ? min_vertex_distance : 0.0f;
  if (points_.empty() || Vec2::distance(points_.back().position, head_) > min_step)
    points_.push_back({head_, clock_});
}

void TrailRenderer::emit(DrawList& out, const Affine2& /*world*/) const {
  if (!(time > 0) || points_.empty()) return;
  // Oldest first, ending at the live head so the ribbon reaches the node.
  thread_local std::vector<Vec2> path;
  path.clear();
  for (const Point& p : points_) path.push_back(p.position);
  if (has_head_ && Vec2::distance(path.back(), head_) > 1e-5f) path.push_back(head_);
  std::size_t n = path.size();
  if (n < 2) return;

  // Distance from the head, normalised: 0 at the head, 1 at the tail.
  thread_local std::vector<float> along;
  along.assign(n, 0.0f);
  for (std::size_t i = n - 1; i-- > 0;)
    along[i] = along[i + 1] + Vec2::distance(path[i], path[i + 1]);
  float total = along[0];
  if (!(total > 1e-6f)) return;

  // Across the ribbon the texture is the smooth disc's middle row, so the
  // sides are soft like every other shape.
  const auto& atlas = shapes::ShapeAtlas::get();
  const shapes::DiscLevel& d = atlas.disc_for(std::max(width, end_width) * out.pixels_per_unit());
  float v = (d.centre_row.uv0.y + d.centre_row.uv1.y) * 0.5f;
  out.use_texture(atlas.texture());
  Color base = material_color();

  Vec2 normal{0, 1};
  int prev_left = -1, prev_right = -1;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 ahead = path[std::min(i + 1, n - 1)], behind = path[i > 0 ? i - 1 : 0];
    Vec2 tangent = (ahead - behind).normalized();
    if (tangent.sqr_length() > 0) normal = {-tangent.y, tangent.x};
    float t = along[i] / total;
    float half = lerp(width, end_width, t) * 0.5f / d.inset;
    Color c = base.with_alpha(base.a * (1.0f - t));
    int left = out.add_vertex(path[i] + normal * half, c, {d.full.uv0.x, v});
    int right = out.add_vertex(path[i] - normal * half, c, {d.full.uv1.x, v});
    if (prev_left >= 0) {
      out.add_triangle(prev_left, prev_right, right);
      out.add_triangle(prev_left, right, left);
    }
    prev_left = left;
    prev_right = right;
  }
}

}  // namespace zintara::engine
