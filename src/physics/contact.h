#pragma once
// What a handler is told about a contact, and what a cast reports.

#include <array>
#include <cstddef>

#include "engine/math.h"

namespace zintara::physics {

class Body;
class Collider;

// The world points of one contact: Box2D touches in at most two points, so
// they live in place and a delivered collision allocates nothing.
class ContactPoints {
 public:
  static constexpr std::size_t kCapacity = 2;
  using value_type = engine::Vec2;
  using const_iterator = const engine::Vec2*;
  using iterator = const_iterator;

  ContactPoints() = default;
  // Keeps the first kCapacity points of [first, last).
  ContactPoints(const engine::Vec2* first, const engine::Vec2* last) {
    for (; first != last && size_ < kCapacity; ++first) points_[size_++] = *first;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const engine::Vec2& operator[](std::size_t i) const { return points_[i]; }
  const engine::Vec2& front() const { return points_[0]; }
  const_iterator begin() const { return points_.data(); }
  const_iterator end() const { return points_.data() + size_; }

  bool operator==(const ContactPoints& o) const {
    if (size_ != o.size_) return false;
    for (std::size_t i = 0; i < size_; ++i)
      if (!(points_[i] == o.points_[i])) return false;
    return true;
  }

 private:
  std::array<engine::Vec2, kCapacity> points_{};
  std::size_t size_ = 0;
};

// A collision that began in the last step, seen from one side. It is
// delivered after the step, so the receiver's velocity is already the
// resolved (post-bounce) one and a velocity written now is the next step's.
struct Collision {
  Collider* other = nullptr;     // the other side's collider
  Body* other_body = nullptr;    // its body; null for a collider without a Body
  ContactPoints contact_points;  // world positions, one or two
  engine::Vec2 normal;           // unit, pointing from the other side towards this one
};

// First touch of a circle cast.
struct CastHit {
  float distance = 0;   // how far the circle's centre travelled until the touch
  engine::Vec2 point;   // world point of the touch, on the hit collider
  engine::Vec2 normal;  // unit surface normal of the hit collider at `point`
  Collider* collider = nullptr;
};

}  // namespace zintara::physics
