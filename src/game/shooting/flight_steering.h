#pragma once
// The arithmetic of a ball's flight between two fixed steps: its angle kept
// away from the horizontal, and where its straight path meets the bottom line.

#include "engine/math.h"

namespace zintara {

class FlightSteering {
 public:
  FlightSteering() = delete;

  // Flight angles are kept this far from the horizontal, in degrees.
  static constexpr float kAngleMin = 10, kAngleUpperLeft = 170, kAngleLowerLeft = 190,
                         kAngleMax = 350;
  // Half the stage width less the ball radius: the range of a landing x.
  static constexpr float kLandingClamp = 8.64f;
  // A vector not longer than this has no direction.
  static constexpr float kNormalizeThreshold = 1e-5f;

  // Direction of `velocity` in degrees, in [0, 360).
  static float FlightAngle(engine::Vec2 velocity);
  // [0, 10) → 10, (170, 180] → 170, (180, 190) → 190, [350, 360) → 350; the
  // limits themselves and every other angle stay.
  static float ClampFlightAngle(float degrees);
  // Unit direction of `v`, or zero when it is too short to have one.
  static engine::Vec2 Normalize(engine::Vec2 v);

  // Where the path from `position` along the step `step` (one fixed step's
  // movement) crosses y = bottomLine, given that the predicted height
  // position.y + step.y lies at or below it.
  static float LandingX(engine::Vec2 position, engine::Vec2 step, float bottomLine);
  static float ClampLandingX(float x);
};

}  // namespace zintara
