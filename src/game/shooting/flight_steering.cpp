#include "game/shooting/flight_steering.h"

#include <algorithm>
#include <cmath>

namespace zintara {

float FlightSteering::FlightAngle(engine::Vec2 velocity) {
  const float degrees = std::atan2(velocity.y, velocity.x) * engine::kRad2Deg;
  float a = std::fmod(degrees + 360.0f, 360.0f);
  // fmod of a value just below 0 + 360 can round up to 360 itself.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

float FlightSteering::ClampFlightAngle(float a) {
  if (a >= 0 && a < kAngleMin) return kAngleMin;
  if (a > kAngleUpperLeft && a <= 180.0f) return kAngleUpperLeft;
  if (a > 180.0f && a < kAngleLowerLeft) return kAngleLowerLeft;
  if (a >= kAngleMax && a < 360.0f) return kAngleMax;
  return a;
}

engine::Vec2 FlightSteering::Normalize(engine::Vec2 v) {
  const float length = v.length();
  if (!(length > kNormalizeThreshold)) return {};
  return v / length;
}

float FlightSteering::LandingX(engine::Vec2 position, engine::Vec2 step, float bottomLine) {
  const float predictedY = position.y + step.y;
  // The steering never leaves a horizontal step; without a fall there is no
  // crossing to move along, so the ball lands below where it is heading.
  if (std::fabs(step.y) < 1e-12f) return position.x + step.x;
  return position.x + step.x - (step.x / step.y) * (predictedY - bottomLine);
}

float FlightSteering::ClampLandingX(float x) {
  return std::clamp(x, -kLandingClamp, kLandingClamp);
}

}  // namespace zintara
