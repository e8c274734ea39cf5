#pragma once
// Stateless helpers for angles, polar vectors and screen ratios. Angles are
// in degrees, 0 along +x, counter-clockwise.
//
// Screen ratios: the width ratio is width / height; the height ratio is
// height / width on phones and fixed at 20/9 on wide screens, whose width
// ratio is above 0.75. A 3:4 tablet is not wide: the field fills its width,
// which is what the GUI's 3:4 layout is drawn for.
// The parameterless ratios read the screen of the engine given to
// SetScreen (a 1080 x 1920 phone, logged once, when none is set).

#include "engine/math.h"

namespace zintara::engine {
class Engine;
}

namespace zintara {

class Calculator {
 public:
  static constexpr float kWideScreenRatio = 0.75f;
  // 20/9 in single precision (2.2222223).
  static constexpr float kWideHeightRatio = 20.0f / 9.0f;

  Calculator() = delete;

  // (cos angle, sin angle) x power.
  static engine::Vec2 Vector2XYForce(float angle, float power);
  // atan2(y, x) in degrees, in (-180, 180]; z is ignored.
  static float XYMeter2Angle(engine::Vec2 v);
  static float XYMeter2Angle(engine::Vec3 v) { return XYMeter2Angle(v.xy()); }
  // Length of (x, y); z is ignored.
  static float XYMeter2Power(engine::Vec2 v) { return v.length(); }
  static float XYMeter2Power(engine::Vec3 v) { return XYMeter2Power(v.xy()); }
  static engine::Vec3 Vector2To3(engine::Vec2 v) { return {v.x, v.y, 0}; }
  static engine::Vec2 Vector3To2(engine::Vec3 v) { return v.xy(); }
  // An angle brought into [0, 360) by adding 360 and taking the remainder,
  // as callers of XYMeter2Angle do; anything not finite gives 0.
  static float Angle360(float angle);

  static void SetScreen(const engine::Engine* engine);
  static float GetScreenWidthRatio();
  static float GetScreenHeightRatio();
  static bool IsWideScreen();
  // The same for a given screen size; a size that is not positive is read
  // as the 1080 x 1920 phone, with a log line.
  static float GetScreenWidthRatio(int width, int height);
  static float GetScreenHeightRatio(int width, int height);
  static bool IsWideScreen(int width, int height);
};

// Motion that starts at an initial speed and decelerates uniformly to rest.
class Calculator_UniformlyAcceleration {
 public:
  Calculator_UniformlyAcceleration() = delete;

  // initialSpeed = sqrt(2 x moveDistance x acceleration); duration = initialSpeed / acceleration.
  static void Calculate_InitialSpeed_N_Duration(float moveDistance, float acceleration,
                                                float& initialSpeed, float& duration);
  // initialSpeed = 2 x moveDistance / duration; acceleration = initialSpeed / duration.
  static void Calculate_Acceleration_N_InitialSpeed(float moveDistance, float duration,
                                                    float& acceleration, float& initialSpeed);
  // acceleration = initialSpeed / duration; moveDistance = initialSpeed x duration / 2.
  static void Calculate_Acceleration_N_MoveDistance(float initialSpeed, float duration,
                                                    float& acceleration, float& moveDistance);
};

}  // namespace zintara
