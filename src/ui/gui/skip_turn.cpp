/*
 * Works out the turn a skipped start begins at from the stored best score and the shooter's step.
 */
#include "ui/gui/skip_turn.h"

#include <spdlog/spdlog.h>

#include "data/user_data.h"
#include "game/shooting/shooter.h"

namespace zintara {

int SkipTurnFor(int bestScore, int step) {
  if (step <= 0) {
    spdlog::warn("===== skip step {} is not usable; no skip turn", step);
    return 0;
  }
  // Integer division drops the remainder: 257 with a step of 50 gives 250.
  return (bestScore / step) * step;
}

int CurrentSkipTurn() {
  return SkipTurnFor(UserData::Score_Best(), Shooter::SkipGameTurn);
}

}  // namespace zintara
