/*
 * Computes angles, vectors, screen ratios and uniform deceleration from plain arguments. Apart
 * from a log-once flag, the only state is the engine pointer stored by SetScreen: the
 * parameterless ratio functions take a size from it through ScreenSize and pass it to their
 * two-argument overloads, which replace a bad size before dividing. Each deceleration solver takes
 * two quantities of the motion and writes two others through references, or zeros and a warning
 * when the input has no solution.
 */
#include "game/input/calculator.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/engine.h"

namespace zintara {

namespace {

constexpr int kDefaultWidth = 1080, kDefaultHeight = 1920;
// Not owned: the engine must outlive its use by the parameterless ratios, or be replaced first
// with SetScreen(nullptr), which brings back the default size.
const engine::Engine* g_screen = nullptr;

void ScreenSize(int& width, int& height) {
  if (g_screen) {
    width = g_screen->screen_width();
    height = g_screen->screen_height();
    return;
  }
  static bool warned = false;
  if (!warned)
    spdlog::warn("===== calculator: no screen set; screen ratios are those of a {} x {} phone",
                 kDefaultWidth, kDefaultHeight);
  warned = true;
  width = kDefaultWidth;
  height = kDefaultHeight;
}

// A screen that is not positive reads as the default phone.
void Checked(int& width, int& height) {
  // Both sides are replaced even when one is good, so the shape stays a real one: 800 x 0 becomes
  // 1080 x 1920, not 800 x 1920. After this neither side can be a zero divisor.
  if (width > 0 && height > 0) return;
  spdlog::warn("===== calculator: screen {} x {} is not a size; read as {} x {}", width, height,
               kDefaultWidth, kDefaultHeight);
  width = kDefaultWidth;
  height = kDefaultHeight;
}

bool Finite(float v) {
  return std::isfinite(v);
}

}  // namespace

engine::Vec2 Calculator::Vector2XYForce(float angle, float power) {
  float r = angle * engine::kDeg2Rad;
  return {std::cos(r) * power, std::sin(r) * power};
}

float Calculator::XYMeter2Angle(engine::Vec2 v) {
  return std::atan2(v.y, v.x) * engine::kRad2Deg;
}

float Calculator::Angle360(float angle) {
  if (!Finite(angle)) return 0;
  // fmod keeps the sign of its first argument: -90 gives 270 at once, but -800 gives fmod(-440,
  // 360) = -80, which the next step lifts to 280.
  float a = std::fmod(angle + 360.0f, 360.0f);
  if (a < 0) a += 360.0f;      // angles below -360
  return a >= 360.0f ? 0 : a;  // a sum that rounds up to 360
}

void Calculator::SetScreen(const engine::Engine* engine) {
  g_screen = engine;
}

float Calculator::GetScreenWidthRatio() {
  int w, h;
  ScreenSize(w, h);
  return GetScreenWidthRatio(w, h);
}

float Calculator::GetScreenHeightRatio() {
  int w, h;
  ScreenSize(w, h);
  return GetScreenHeightRatio(w, h);
}

bool Calculator::IsWideScreen() {
  int w, h;
  ScreenSize(w, h);
  return IsWideScreen(w, h);
}

float Calculator::GetScreenWidthRatio(int width, int height) {
  Checked(width, height);
  return static_cast<float>(width) / static_cast<float>(height);
}

float Calculator::GetScreenHeightRatio(int width, int height) {
  // Replacing the size here first means the check inside IsWideScreen finds a good one and does
  // not log the same problem again.
  Checked(width, height);
  if (IsWideScreen(width, height)) return kWideHeightRatio;
  return static_cast<float>(height) / static_cast<float>(width);
}

bool Calculator::IsWideScreen(int width, int height) {
  return GetScreenWidthRatio(width, height) > kWideScreenRatio;
}

void Calculator_UniformlyAcceleration::Calculate_InitialSpeed_N_Duration(float moveDistance,
                                                                         float acceleration,
                                                                         float& initialSpeed,
                                                                         float& duration) {
  // Distance 0 is accepted and gives speed and duration 0 without a warning; acceleration 0 is
  // refused because it is the divisor below.
  if (!Finite(moveDistance) || !Finite(acceleration) || moveDistance < 0 || acceleration <= 0) {
    spdlog::warn(
        "===== calculator: no uniform deceleration covers distance {} at acceleration {}; "
        "speed and duration 0",
        moveDistance, acceleration);
    initialSpeed = duration = 0;
    return;
  }
  // Distance 9 at acceleration 2 gives sqrt(36) = 6, then 6 / 2 = 3 s.
  initialSpeed = std::sqrt(2 * moveDistance * acceleration);
  duration = initialSpeed / acceleration;
}

void Calculator_UniformlyAcceleration::Calculate_Acceleration_N_InitialSpeed(float moveDistance,
                                                                             float duration,
                                                                             float& acceleration,
                                                                             float& initialSpeed) {
  // A negative distance is accepted here and gives motion the other way: -8 in 2 s yields speed -8
  // and acceleration -4.
  if (!Finite(moveDistance) || !Finite(duration) || duration <= 0) {
    spdlog::warn(
        "===== calculator: no uniform deceleration covers distance {} in {} s; "
        "acceleration and speed 0",
        moveDistance, duration);
    acceleration = initialSpeed = 0;
    return;
  }
  initialSpeed = 2 * moveDistance / duration;
  acceleration = initialSpeed / duration;
}

void Calculator_UniformlyAcceleration::Calculate_Acceleration_N_MoveDistance(float initialSpeed,
                                                                             float duration,
                                                                             float& acceleration,
                                                                             float& moveDistance) {
  if (!Finite(initialSpeed) || !Finite(duration) || duration <= 0) {
    spdlog::warn(
        "===== calculator: no uniform deceleration from speed {} in {} s; "
        "acceleration and distance 0",
        initialSpeed, duration);
    acceleration = moveDistance = 0;
    return;
  }
  acceleration = initialSpeed / duration;
  moveDistance = initialSpeed * duration / 2;
}

}  // namespace zintara
