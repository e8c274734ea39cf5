// Box2D 2.4 casts shapes only pairwise: gather the fixtures under the swept
// box, then cast the circle at each one and keep the nearest touch. A long
// diagonal's box holds most of the field, so each candidate's box is first
// tried against the path itself, and one that cannot come nearer than the
// best touch so far is passed over.

#include <box2d/b2_distance.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "physics/collider.h"
#include "physics/world.h"
#include "physics/world_state.h"

namespace zintara::physics {

using detail::from_b2;
using detail::to_b2;
using engine::Vec2;

namespace {

class FixtureGatherer : public b2QueryCallback {
 public:
  FixtureGatherer(std::vector<b2Fixture*>& found, LayerMask mask) : found_(found), mask_(mask) {}
  bool ReportFixture(b2Fixture* fixture) override {
    // A fixture's category is its collider's layer bit.
    if (!fixture->IsSensor() && (fixture->GetFilterData().categoryBits & mask_) != 0)
      found_.push_back(fixture);
    return true;
  }

 private:
  std::vector<b2Fixture*>& found_;
  LayerMask mask_;
};

// Where the path of the centre (origin + t u, 0 <= t <= max_distance) enters
// `box` grown by `pad` on every side; nullopt when it misses it. Any touch of
// a shape inside the box lies at or beyond that distance.
std::optional<float> entry_distance(const b2AABB& box, float pad, Vec2 origin, Vec2 u,
                                    float max_distance) {
  float t_in = 0, t_out = max_distance;
  const float lo[2] = {box.lowerBound.x - pad, box.lowerBound.y - pad};
  const float hi[2] = {box.upperBound.x + pad, box.upperBound.y + pad};
  const float o[2] = {origin.x, origin.y};
  const float d[2] = {u.x, u.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis];
    float t2 = (hi[axis] - o[axis]) / d[axis];
    if (t1 > t2) std::swap(t1, t2);
    t_in = std::max(t_in, t1);
    t_out = std::min(t_out, t2);
    if (t_in > t_out) return std::nullopt;
  }
  return t_in;
}

// Exact for a circle target: where |origin + t u - centre| = r + radius.
std::optional<CastHit> cast_at_circle(const b2CircleShape& target, const b2Transform& xf,
                                      Vec2 origin, float radius, Vec2 u, float max_distance) {
  Vec2 centre = from_b2(b2Mul(xf, target.m_p));
  float reach = target.m_radius + radius;
  Vec2 rel = origin - centre;
  float c = rel.sqr_length() - reach * reach;
  if (c <= 0) {
    Vec2 n = rel.sqr_length() > 0 ? rel.normalized() : -u;
    return CastHit{0, centre + n * target.m_radius, n, nullptr};
  }
  float b = Vec2::dot(rel, u);
  float disc = b * b - c;
  if (b >= 0 || disc < 0) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t > max_distance) return std::nullopt;
  Vec2 n = (origin + u * t - centre).normalized();
  return CastHit{t, centre + n * target.m_radius, n, nullptr};
}

std::optional<CastHit> cast_at_shape(const b2Shape& target, const b2Transform& xf, Vec2 origin,
                                     float radius, Vec2 u, float max_distance) {
  b2CircleShape probe;
  probe.m_radius = radius;
  b2Transform probe_xf(to_b2(origin), b2Rot(0));

  b2DistanceProxy proxy_a, proxy_b;
  proxy_a.Set(&target, 0);
  proxy_b.Set(&probe, 0);

  // b2ShapeCast stops where the cores are this far apart, and reports no
  // hit for shapes that already overlap.
  float sigma = std::max(b2_polygonRadius, proxy_a.m_radius + proxy_b.m_radius - b2_polygonRadius);
  b2DistanceInput din;
  din.proxyA = proxy_a;
  din.proxyB = proxy_b;
  din.transformA = xf;
  din.transformB = probe_xf;
  din.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput dout;
  b2Distance(&dout, &cache, &din);
  if (dout.distance <= sigma) {
    Vec2 a = from_b2(dout.pointA), b = from_b2(dout.pointB);
    Vec2 n = (b - a).sqr_length() > 0 ? (b - a).normalized() : -u;
    return CastHit{0, a, n, nullptr};
  }

  b2ShapeCastInput in;
  in.proxyA = proxy_a;
  in.proxyB = proxy_b;
  in.transformA = xf;
  in.transformB = probe_xf;
  in.translationB = to_b2(u * max_distance);
  b2ShapeCastOutput out;
  if (!b2ShapeCast(&out, &in)) return std::nullopt;
  return CastHit{out.lambda * max_distance, from_b2(out.point), from_b2(out.normal), nullptr};
}

}  // namespace

std::optional<CastHit> World::circle_cast(Vec2 origin, float radius, Vec2 direction,
                                          float max_distance, LayerMask mask) {
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(max_distance) ||
      !std::isfinite(radius)) {
    spdlog::warn("Circle cast with a non-finite origin, radius or distance; no hit");
    return std::nullopt;
  }
  float length = direction.length();
  if (!(length > 1e-6f) || !std::isfinite(length)) {
    spdlog::warn("Circle cast without a direction ({}, {}); no hit", direction.x, direction.y);
    return std::nullopt;
  }
  if (radius < 0) {
    spdlog::warn("Circle cast radius {} is negative; using 0", radius);
    radius = 0;
  }
  if (max_distance < 0) {
    spdlog::warn("Circle cast distance {} is negative; using 0", max_distance);
    max_distance = 0;
  }
  Vec2 u = direction / length;

  auto& s = *state_;
  s.sync_to_box2d();

  Vec2 end = origin + u * max_distance;
  float pad = radius + b2_linearSlop;
  b2AABB box;
  box.lowerBound.Set(std::min(origin.x, end.x) - pad, std::min(origin.y, end.y) - pad);
  box.upperBound.Set(std::max(origin.x, end.x) + pad, std::max(origin.y, end.y) + pad);
  s.cast_found.clear();
  FixtureGatherer gather(s.cast_found, mask);
  s.world.QueryAABB(&gather, box);

  // Room for the casts' own tolerances (a touch within b2_linearSlop counts)
  // and for rounding, so no candidate that could touch first is passed over.
  const float reach = radius + 2 * b2_linearSlop;
  constexpr float kSlack = 1e-3f;
  std::optional<CastHit> best;
  auto consider = [&](const b2Shape& shape, const b2Transform& xf, const b2AABB& bounds,
                      Collider* c) {
    std::optional<float> entry = entry_distance(bounds, reach, origin, u, max_distance);
    if (!entry || (best && *entry > best->distance + kSlack)) return;
    std::optional<CastHit> hit = shape.GetType() == b2Shape::e_circle
                                     ? cast_at_circle(static_cast<const b2CircleShape&>(shape), xf,
                                                      origin, radius, u, max_distance)
                                     : cast_at_shape(shape, xf, origin, radius, u, max_distance);
    if (hit && (!best || hit->distance < best->distance)) {
      hit->collider = c;
      best = hit;
    }
  };
  for (b2Fixture* f : s.cast_found) {
    Collider* c = s.find(static_cast<std::uint64_t>(f->GetUserData().pointer));
    if (!c || (mask & layer_bit(c->layer())) == 0) continue;
    // The proxy's box covers the shape where its body is now (a moving
    // body's covers its last step's sweep).
    consider(*f->GetShape(), f->GetBody()->GetTransform(), f->GetAABB(0), c);
  }
  // Shapes of layers that touch nothing are not in Box2D's tree.
  for (Collider* c : s.held) {
    if (c->is_trigger() || (mask & layer_bit(c->layer())) == 0) continue;
    b2CircleShape circle;
    b2PolygonShape polygon;
    const b2Shape* shape = c->held_shape(circle, polygon);
    const b2Body* host = c->host();
    if (!shape || !host) continue;
    b2AABB bounds;
    shape->ComputeAABB(&bounds, host->GetTransform(), 0);
    consider(*shape, host->GetTransform(), bounds, c);
  }
  return best;
}

}  // namespace zintara::physics
