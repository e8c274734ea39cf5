/*
 * Keeps the shooter and generator advancing per frame after a game over, without fixed steps.
 */
#include "game/core/game_states.h"
#include "game/core/in_game_imp.h"
#include "game/field/brick_generator.h"
#include "game/shooting/shooter.h"

namespace zintara {

void GameState_GameOver::MoveNext() {
  if (!_gameInstance) return;
  _gameInstance->shooter().MoveNext();
  _gameInstance->generator().MoveNext();
}

}  // namespace zintara
