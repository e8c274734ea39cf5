#pragma once
// What a handler is told about a contact, and what a cast reports.

#include <vector>

#include "engine/math.h"

namespace zintara::physics {

class Body;
class Collider;

// A collision that began in the last step, seen from one side. It is
// delivered after the step, so the receiver's velocity is already the
// resolved (post-bounce) one and a velocity written now is the next step's.
struct Collision {
  Collider* other = nullptr;                 // the other side's collider
  Body* other_body = nullptr;                // its body; null for a collider without a Body
  std::vector<engine::Vec2> contact_points;  // world positions, one or two
  engine::Vec2 normal;                       // unit, pointing from the other side towards this one
};

// First touch of a circle cast.
struct CastHit {
  float distance = 0;   // how far the circle's centre travelled until the touch
  engine::Vec2 point;   // world point of the touch, on the hit collider
  engine::Vec2 normal;  // unit surface normal of the hit collider at `point`
  Collider* collider = nullptr;
};

}  // namespace zintara::physics
