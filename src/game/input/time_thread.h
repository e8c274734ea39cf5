#pragma once
// Timer tasks that report the progress of a fixed duration once per step.
//
// The task reads each step's time from the clock it was given, not from the
// dt its owner steps it with, so it counts right whichever list advances it:
// TimeThread counts game time (frame time times the time scale, frozen while
// the game is paused), RealTimeThread counts real frame time.
//
// First step: elapsed 0, no progress report. Each later step adds the frame
// time and reports elapsed / duration, unclamped (it passes 1 on the last
// step when the time overshoots; users clamp). Once elapsed reaches the
// duration the end callback runs and the task ends; a duration of 0 or less
// ends in the first step with the end callback and no report.
//
// The clock must outlive the task.

#include <functional>

#include "engine/task.h"

namespace zintara {

namespace engine {
class Time;
}

using TimerProgress = std::function<void(float fraction)>;
using TimerEnd = std::function<void()>;

engine::Task TimeThread(const engine::Time& time, float duration, TimerProgress frameCallback,
                        TimerEnd endCallback);
engine::Task RealTimeThread(const engine::Time& time, float duration, TimerProgress frameCallback,
                            TimerEnd endCallback);

}  // namespace zintara
