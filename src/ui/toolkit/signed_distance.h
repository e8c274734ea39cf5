#pragma once
// Signed-distance shapes the icons are built from: negative inside, in the
// units of the point (the icons use a square from −1 to 1, y up). Unions and
// cuts of exact distances stay exact at the outline, which is all the
// rasteriser's one-pixel ramp needs.

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/math.h"

namespace zintara::ui::sdf {

using engine::Vec2;

inline float circle(Vec2 p, Vec2 centre, float radius) {
  return (p - centre).length() - radius;
}

// A rectangle of half size `half` with corners rounded by `radius`.
inline float box(Vec2 p, Vec2 centre, Vec2 half, float radius = 0) {
  Vec2 d = p - centre;
  Vec2 q{std::fabs(d.x) - half.x + radius, std::fabs(d.y) - half.y + radius};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A stroke from a to b with round caps, `half_width` either side.
inline float segment(Vec2 p, Vec2 a, Vec2 b, float half_width) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = ba.sqr_length();
  float h = len2 > 0 ? engine::clamp01(Vec2::dot(pa, ba) / len2) : 0.0f;
  return (pa - ba * h).length() - half_width;
}

// A stroke along a circle from angle `from` to `to` (degrees, counter-clockwise), round caps.
inline float arc(Vec2 p, Vec2 centre, float radius, float from_deg, float to_deg,
                 float half_width) {
  Vec2 d = p - centre;
  float a = std::atan2(d.y, d.x) * engine::kRad2Deg;
  float span = to_deg - from_deg;
  float rel = std::fmod(a - from_deg, 360.0f);
  if (rel < 0) rel += 360.0f;
  if (rel <= span) return std::fabs(d.length() - radius) - half_width;
  auto end = [&](float deg) {
    float r = deg * engine::kDeg2Rad;
    return centre + Vec2{std::cos(r), std::sin(r)} * radius;
  };
  return std::min((p - end(from_deg)).length(), (p - end(to_deg)).length()) - half_width;
}

// A filled simple polygon (any winding).
template <std::size_t N>
float polygon(Vec2 p, const Vec2 (&v)[N]) {
  float d = Vec2::dot(p - v[0], p - v[0]);
  float s = 1;
  for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * engine::clamp01(Vec2::dot(w, e) / Vec2::dot(e, e));
    d = std::min(d, Vec2::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

inline float unite(std::initializer_list<float> ds) {
  return std::min(ds);
}
inline float intersect(float a, float b) {
  return std::max(a, b);
}
inline float subtract(float a, float b) {
  return std::max(a, -b);
}

// The point turned by `deg` degrees about the origin.
inline Vec2 rotate(Vec2 p, float deg) {
  float r = deg * engine::kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace zintara::ui::sdf
