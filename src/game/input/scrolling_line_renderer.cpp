/*
 * Cuts a line strip into one quad per texture repeat, so no quad's u leaves [0, 1]. The emit
 * method passes the material's x offset and tiling to Spans as start and slope, then maps each
 * span's t range onto the strip's length.
 */
#include "game/input/scrolling_line_renderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/draw_list.h"
#include "engine/shape_textures.h"

namespace zintara {

// Start 0.75 with slope 2 gives three spans: t 0 to 0.125 shows u 0.75 to 1, t 0.125 to 0.625 a
// whole repeat, and t 0.625 to 1 shows u 0 to 0.75.
int ScrollingLineRenderer::Spans(float start, float slope, Span* out, int max) {
  if (!(slope > 0) || !std::isfinite(slope) || !std::isfinite(start) || max <= 0) return 0;
  start -= std::floor(start);  // only the fraction shows; keeps the walk exact
  const float end = start + slope;
  float k = 0;
  float u = start;
  int n = 0;
  while (u < end && n < max) {
    float next = std::min(k + 1, end);
    if (next > u) out[n++] = {(u - start) / slope, (next - start) / slope, u - k, next - k};
    u = next;
    k += 1;
  }
  if (u < end) {
    static bool warned = false;
    if (!warned)
      spdlog::warn("===== render: line texture repeated {} times; the first {} are drawn", slope,
                   max);
    warned = true;
  }
  return n;
}

void ScrollingLineRenderer::emit(engine::DrawList& out, const engine::Affine2& world) const {
  if (!(size.x > 0) || !(size.y > 0)) return;
  const engine::Vec2 half = size * 0.5f;
  const engine::Color color = material_color();
  if (!material || !material->texture || material->texture->image().empty()) {
    const auto& atlas = engine::shapes::ShapeAtlas::get();
    out.add_rect(atlas.texture(), world, -half, half, atlas.solid().uv0, atlas.solid().uv1, color);
    return;
  }
  // One more than the repeat limit, because a fractional start splits one repeat over both ends:
  // 1024 repeats from 0.5 need 1025 spans.
  thread_local std::vector<Span> spans(kMaxRepeats + 1);
  int n = Spans(material->texture_offset.x, material->texture_scale.x, spans.data(),
                static_cast<int>(spans.size()));
  for (int i = 0; i < n; ++i) {
    const Span& s = spans[static_cast<std::size_t>(i)];
    float x0 = engine::lerp(-half.x, half.x, s.t0), x1 = engine::lerp(-half.x, half.x, s.t1);
    // uv: top-left, bottom-right of the picture region.
    out.add_rect(material->texture, world, {x0, -half.y}, {x1, half.y}, {s.u0, 0}, {s.u1, 1},
                 color);
  }
}

}  // namespace zintara
