/*
 * Splits each axis of a rectangle into pieces that show at most one stretch of the texture, then
 * draws a quad for every pairing of an x piece with a y piece. Offset gives the texture coordinate
 * at the rectangle's min edge and scale the amount it grows across it. Both axes follow the
 * texture's own repeat flag.
 */
#include "engine/texture_tiling.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace zintara::engine {

namespace {
constexpr int kMaxSpans = 64;  // tiles per axis; more would cost more than it shows
}

// With repeat, start 0.5 and slope 2 run u from 0.5 to 2.5: cuts fall at t 0.25 and 0.75, giving
// the spans u 0.5 to 1, 0 to 1 and 0 to 0.5.
int tile_spans(float start, float slope, bool repeat, TileSpan* out, int max_spans) {
  max_spans = std::min(max_spans, kMaxSpans);
  if (max_spans <= 0) return 0;
  auto u_at = [&](float t) { return start + slope * t; };
  float lo = std::min(u_at(0), u_at(1)), hi = std::max(u_at(0), u_at(1));
  // An infinite or NaN coordinate has no usable cuts, so the picture is shown once across the
  // whole axis.
  if (!std::isfinite(lo) || !std::isfinite(hi)) {
    out[0] = {0, 1, 0, 1};
    return 1;
  }

  // Parameters where the texture wraps (repeat) or stops (clamp).
  float cuts[kMaxSpans + 1];
  int n_cuts = 0;
  if (repeat) {
    if (std::ceil(lo) < hi && hi - lo > static_cast<float>(max_spans)) {
      // Static, so the warning is logged once per run, not on every frame.
      static bool warned = false;
      if (!warned)
        spdlog::warn("===== render: texture tiled {} times; drawn as {} tiles at most", hi - lo,
                     max_spans);
      warned = true;
      repeat = false;  // fall back to clamping rather than drawing thousands of quads
    } else {
      // Starting above floor(lo) leaves out a wrap exactly at the start, which would only make an
      // empty span.
      for (float k = std::floor(lo) + 1; k < hi && n_cuts < max_spans - 1; k += 1)
        cuts[n_cuts++] = (k - start) / slope;
    }
  }
  if (!repeat) {
    for (float edge : {0.0f, 1.0f})
      if (lo < edge && edge < hi) cuts[n_cuts++] = (edge - start) / slope;
  }
  // A negative slope meets the higher wraps first, so the cuts were stored in falling t.
  std::sort(cuts, cuts + n_cuts);

  int n = 0;
  float t_prev = 0;
  for (int i = 0; i <= n_cuts && n < max_spans; ++i) {
    float t_next = i < n_cuts ? cuts[i] : 1.0f;
    if (t_next <= t_prev) continue;
    // The middle picks the tile: the ends can lie on a whole number, where floor could name the
    // neighbour.
    float mid = u_at((t_prev + t_next) * 0.5f);
    float base = repeat ? std::floor(mid) : 0.0f;
    out[n++] = {t_prev, t_next, clamp01(u_at(t_prev) - base), clamp01(u_at(t_next) - base)};
    t_prev = t_next;
  }
  if (n == 0) {  // a zero-length rectangle axis
    float u = repeat ? start - std::floor(start) : clamp01(start);
    out[n++] = {0, 1, u, u};
  }
  return n;
}

void add_tiled_rect(DrawList& out, const TexturePtr& texture, const Affine2& world, Vec2 min,
                    Vec2 max, Vec2 scale, Vec2 offset, Color color) {
  TileSpan us[kMaxSpans], vs[kMaxSpans];
  int nu = tile_spans(offset.x, scale.x, texture->repeat, us, kMaxSpans);
  int nv = tile_spans(offset.y, scale.y, texture->repeat, vs, kMaxSpans);
  for (int j = 0; j < nv; ++j) {
    float y0 = lerp(min.y, max.y, vs[j].t0), y1 = lerp(min.y, max.y, vs[j].t1);
    for (int i = 0; i < nu; ++i) {
      float x0 = lerp(min.x, max.x, us[i].t0), x1 = lerp(min.x, max.x, us[i].t1);
      // v counts up from the picture's bottom; the image's rows run top first.
      out.add_rect(texture, world, {x0, y0}, {x1, y1}, {us[i].u0, 1 - vs[j].u1},
                   {us[i].u1, 1 - vs[j].u0}, color);
    }
  }
}

}  // namespace zintara::engine
