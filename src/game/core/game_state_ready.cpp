/*
 * Resets the field parts in order for a new game, giving camera and stage one common width before
 * the generator and shooter reset.
 */
#include "game/core/game_states.h"
#include "game/core/in_game_imp.h"
#include "game/field/brick_generator.h"
#include "game/field/stage.h"
#include "game/input/camera_controller_imp.h"
#include "game/shooting/shooter.h"

namespace zintara {

void GameState_Ready::Reset() {
  if (!_gameInstance) return;
  InGame_Imp& g = *_gameInstance;
  const float width = static_cast<float>(InGame_Imp::CurrentStageWidth());
  g.stage().Reset();
  g.camInstance().SetStageWidth(width);
  g.stage().SetStageWidth(width);
  g.generator().Reset();
  g.shooter().Reset();
}

}  // namespace zintara
