/*
 * Runs two timed effects, a grey fade and a shake, as tasks advanced step by step, and hands their
 * values to the hooks of a derived class. SetGrayScale and Tilt check their input, store the end
 * callback and create the task. LateMoveNext advances both tasks and calls UpdateCameras last, so
 * an offset set in this step reaches the camera in the same frame.
 */
#include "game/input/camera_controller.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "game/input/time_thread.h"

namespace zintara {

namespace {

// Not a number: the effect runs with `fallback` instead, logged.
float Checked(float v, float fallback, const char* what) {
  if (std::isfinite(v)) return v;
  spdlog::warn("===== camera: {} is not a number; {} is used", what, fallback);
  return fallback;
}

// Advances one effect; when it ends, drops it and then calls its callback.
void Advance(engine::Task& task, CameraController::EndCallback& end, float dt) {
  // step returns false when the task has finished, so only the finishing step gets past this line.
  if (!task.valid() || task.step(dt)) return;
  task.reset();
  // The callback is moved out of the member before it runs, so it can start an effect of the same
  // kind, which stores a new callback there, without overwriting the function being executed.
  auto callback = std::exchange(end, nullptr);
  if (callback) callback();
}

}  // namespace

CameraController::CameraController(engine::Engine& engine) : engine_(engine) {}

CameraController::~CameraController() = default;

void CameraController::Initialize() {
  if (initialized()) {
    spdlog::warn("===== camera: the camera controller is already initialised; ignored");
    return;
  }
  Initialize_Cameras();
  // The attached hook is what initialized() tests, so it comes after the cameras are set up.
  late_hook_ = engine_.add_late_listener([this] { LateMoveNext(); });
}

void CameraController::Reset() {
  _thread_Director_GrayScale.reset();
  _thread_Director_Tilt.reset();
  grayScale_end_ = nullptr;
  tilt_end_ = nullptr;
  ApplyLuminosity(0);
  Reset_Cameras();
}

void CameraController::SetGrayScale(float startRatio, float endRatio, float duration,
                                    EndCallback endCallback) {
  startRatio = Checked(startRatio, 0, "the grey fade's start");
  endRatio = Checked(endRatio, 1, "the grey fade's end");
  duration = Checked(duration, 0, "the grey fade's duration");
  grayScale_end_ = std::move(endCallback);
  _thread_Director_GrayScale = Direct_GrayScale(startRatio, endRatio, duration);
}

void CameraController::Tilt(float startAmplitude, float endAmplitude, float duration,
                            EndCallback endCallback) {
  startAmplitude = Checked(startAmplitude, 0, "the shake's start amplitude");
  endAmplitude = Checked(endAmplitude, 0, "the shake's end amplitude");
  duration = Checked(duration, 0, "the shake's duration");
  // Clears any offset left by a shake that this call replaces.
  SetTilt({0, 0, 0});
  tilt_end_ = std::move(endCallback);
  _thread_Director_Tilt = Director_Tilt(startAmplitude, endAmplitude, duration);
}

void CameraController::LateMoveNext() {
  const float dt = engine_.time().delta();
  // A fade started by the shake's callback gets its first advance on the next line, in this same
  // frame; a shake started by the fade's callback waits for the next call.
  Advance(_thread_Director_Tilt, tilt_end_, dt);
  Advance(_thread_Director_GrayScale, grayScale_end_, dt);
  UpdateCameras();
}

engine::Task CameraController::Direct_GrayScale(float startRatio, float endRatio, float duration) {
  float fraction = 0;  // as reported by the timer's previous step
  // The timer's lambda refers to a local of this coroutine. Both live in the coroutine's frame,
  // and the timer, declared later, is destroyed first.
  engine::Task timer = TimeThread(
      engine_.time(), duration, [&fraction](float f) { fraction = f; }, nullptr);
  for (;;) {
    ApplyLuminosity(startRatio + engine::clamp01(fraction) * (endRatio - startRatio));
    if (!timer.step(0)) break;
    co_await engine::next_step();
  }
  ApplyLuminosity(endRatio);
}

engine::Task CameraController::Director_Tilt(float startAmplitude, float endAmplitude,
                                             float duration) {
  float fraction = 0;
  engine::Task timer = TimeThread(
      engine_.time(), duration, [&fraction](float f) { fraction = f; }, nullptr);
  for (;;) {
    // From 0.4 to 0, a fraction of 0.25 gives an amplitude of 0.3.
    float amplitude = startAmplitude + engine::clamp01(fraction) * (endAmplitude - startAmplitude);
    SetTilt(RandomInUnitDisc() * amplitude);
    if (!timer.step(0)) break;
    co_await engine::next_step();
  }
  SetTilt({0, 0, 0});
}

void CameraController::ApplyLuminosity(float amount) {
  luminosityAmount_ = amount;
  SetLuminosityAmount(amount);
}

engine::Vec3 CameraController::RandomInUnitDisc() {
  // Uniform over the disc: the radius goes with the square root.
  float angle = engine_.random().value() * 2 * engine::kPi;
  // A draw of 0.25 gives radius 0.5, the circle that holds a quarter of the disc's area; the plain
  // draw would crowd offsets towards the centre.
  float radius = std::sqrt(engine_.random().value());
  return {std::cos(angle) * radius, std::sin(angle) * radius, 0};
}

}  // namespace zintara
