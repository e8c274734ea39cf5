/*
 * Lets a volley play out: fixed steps go to the shooter, frames to the shooter and then the
 * generator, and the turn ends through the callback given to Shoot, not here.
 */
#include "game/core/game_states.h"
#include "game/core/in_game_imp.h"
#include "game/field/brick_generator.h"
#include "game/input/touch_input_recognizer.h"
#include "game/shooting/shooter.h"

namespace zintara {

void GameState_Moving::Reset() {
  // Replaces all four handlers, so none left by the previous state can act during the volley.
  TouchInputRecognizer::AnnounceTouch_Start = [this](const SwipePtr& s) {
    DelegateResponse_InputStart(s);
  };
  TouchInputRecognizer::AnnounceTouch_Stay = {};
  TouchInputRecognizer::AnnounceTouch_End = {};
  TouchInputRecognizer::AnnounceTouch_Cancel = {};
}

void GameState_Moving::FixedMoveNext() {
  if (_gameInstance) _gameInstance->shooter().FixedMoveNext();
}

void GameState_Moving::MoveNext() {
  if (!_gameInstance) return;
  _gameInstance->shooter().MoveNext();
  _gameInstance->generator().MoveNext();
}

void GameState_Moving::DelegateResponse_InputStart(const SwipePtr& swipe) {
  // Touches are not read during a volley; the start is converted and dropped.
  if (swipe && _gameInstance) (void)_gameInstance->ScreenToWorld(swipe->StartPosition);
}

}  // namespace zintara
