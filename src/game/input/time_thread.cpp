/*
 * Runs both timers through one coroutine that differs only in which frame time it adds up. The
 * callbacks are moved into the coroutine and live as long as it does, while the clock is held by
 * reference.
 */
#include "game/input/time_thread.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <utility>

#include "engine/time.h"

namespace zintara {

namespace {

enum class Clock { Game, Real };

engine::Task timer(const engine::Time& time, Clock clock, float duration,
                   TimerProgress frameCallback, TimerEnd endCallback) {
  if (std::isnan(duration)) {
    spdlog::warn("===== timer task: duration is not a number; it ends at once.");
    duration = 0;
  }
  float elapsed = 0;
  while (elapsed < duration) {
    co_await engine::next_step();
    elapsed += clock == Clock::Game ? time.delta() : time.unscaled_delta();
    // The loop runs only for a duration above 0, so the division is defined. With a duration of 1
    // and frames of 0.4, the reports are 0.4, 0.8 and 1.2.
    if (frameCallback) frameCallback(elapsed / duration);
  }
  if (endCallback) endCallback();
}

}  // namespace

engine::Task TimeThread(const engine::Time& time, float duration, TimerProgress frameCallback,
                        TimerEnd endCallback) {
  return timer(time, Clock::Game, duration, std::move(frameCallback), std::move(endCallback));
}

engine::Task RealTimeThread(const engine::Time& time, float duration, TimerProgress frameCallback,
                            TimerEnd endCallback) {
  return timer(time, Clock::Real, duration, std::move(frameCallback), std::move(endCallback));
}

}  // namespace zintara
