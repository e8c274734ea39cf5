#pragma once
// Pausing and resuming the whole game for popups: time scale 0 and touch
// input paused, or the normal running speed (1.25, not 1) and touch input
// resumed. The application controller's Pause / UnPause do exactly this.

#include <functional>

namespace zintara::engine {
class Time;
}

namespace zintara {

class GamePause {
 public:
  static constexpr float kRunningTimeScale = 1.25f;
  // Told true to pause touch input, false to resume it (the touch recogniser).
  using TouchPause = std::function<void(bool)>;

  GamePause(engine::Time& time, TouchPause touchPause);

  void Pause();
  void UnPause();

 private:
  engine::Time& time_;
  TouchPause touchPause_;
};

}  // namespace zintara
