#pragma once
// The engine's clocks. Frame time is real time since the last frame (exactly
// 1/60 s headless); game time is frame time times the time scale; fixed
// steps are 1/60 s of game time.

#include <cstdint>

namespace zintara::engine {

class Time {
 public:
  static constexpr float kFixedDelta = 1.0f / 60.0f;
  static constexpr int kMaxFixedStepsPerFrame = 8;

  float time_scale() const { return time_scale_; }
  void set_time_scale(float s) { time_scale_ = s < 0 ? 0 : s; }

  float unscaled_delta() const { return unscaled_delta_; }       // real frame time
  float delta() const { return unscaled_delta_ * time_scale_; }  // game frame time
  float fixed_delta() const { return kFixedDelta; }
  double real_time() const { return real_time_; }  // since start
  double game_time() const { return game_time_; }
  std::uint64_t frame_count() const { return frame_count_; }
  std::uint64_t fixed_step_count() const { return fixed_step_count_; }

  // Starts a frame of `real_dt` seconds and returns how many fixed steps it
  // runs. Steps beyond the cap are dropped so a long stall cannot spiral.
  int begin_frame(float real_dt);
  void count_fixed_step() { ++fixed_step_count_; }

 private:
  float time_scale_ = 1;
  float unscaled_delta_ = 0;
  double real_time_ = 0;
  double game_time_ = 0;
  double accumulator_ = 0;
  std::uint64_t frame_count_ = 0;
  std::uint64_t fixed_step_count_ = 0;
};

}  // namespace zintara::engine
