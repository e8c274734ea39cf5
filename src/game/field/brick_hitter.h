#pragma once
// What a brick may change on the ball that hit it: a brick that breaks with
// power to spare hands the rest back and lets the ball go on as before the
// contact. The ball implements it.

#include "engine/math.h"

namespace zintara {

class BrickHitter {
 public:
  virtual ~BrickHitter() = default;
  virtual void SetPower(int power) = 0;
  virtual void SetVelocity(engine::Vec2 velocity) = 0;
};

}  // namespace zintara
