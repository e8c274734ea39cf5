/*
 * Sets the engine's time scale and tells the optional touch hook; pauses are not counted, so one
 * UnPause ends several.
 */
#include "ui/app/game_pause.h"

#include <utility>

#include "engine/time.h"

namespace zintara {

GamePause::GamePause(engine::Time& time, TouchPause touchPause)
    : time_(time), touchPause_(std::move(touchPause)) {}

void GamePause::Pause() {
  time_.set_time_scale(0);
  if (touchPause_) touchPause_(true);
}

void GamePause::UnPause() {
  time_.set_time_scale(kRunningTimeScale);
  if (touchPause_) touchPause_(false);
}

}  // namespace zintara
