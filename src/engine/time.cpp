#include "engine/time.h"

namespace zintara::engine {

int Time::begin_frame(float real_dt) {
  if (real_dt < 0) real_dt = 0;
  // A frame longer than this is a stall (debugger, window drag): treat it as
  // a third of a second, as engines do.
  if (real_dt > 1.0f / 3.0f) real_dt = 1.0f / 3.0f;
  unscaled_delta_ = real_dt;
  real_time_ += real_dt;
  game_time_ += static_cast<double>(real_dt) * time_scale_;
  ++frame_count_;

  accumulator_ += static_cast<double>(real_dt) * time_scale_;
  // Tolerance for the float frame times: 48 frames of 1/48 s are 60 steps.
  constexpr double kEpsilon = 1e-6;
  int steps = 0;
  while (accumulator_ + kEpsilon >= kFixedDelta) {
    accumulator_ -= kFixedDelta;
    ++steps;
  }
  if (accumulator_ < 0) accumulator_ = 0;
  if (steps > kMaxFixedStepsPerFrame) steps = kMaxFixedStepsPerFrame;
  return steps;
}

}  // namespace zintara::engine
