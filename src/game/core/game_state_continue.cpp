/*
 * Resumes the snapshot that the core loaded just before entry, ending the game if the field is
 * already lost, firing again a shot saved as started, or else installing aiming.
 */
#include <cmath>

#include "game/core/game_states.h"
#include "game/core/in_game_imp.h"
#include "game/field/brick_generator.h"
#include "game/input/control_guide_line.h"
#include "game/input/touch_input_recognizer.h"
#include "game/shooting/shooter.h"

namespace zintara {

GameState_Continue::GameState_Continue(InGame& game)
    : GameState(game), aiming_(gameInstance(), *this) {}

void GameState_Continue::Reset() {
  if (!_gameInstance) return;
  InGame_Imp& g = *_gameInstance;
  // After a core reset the live score is 0, so the saved one is written back and reported.
  InGame_Imp::SetScore(InGame_Imp::CurrentScore());
  g.shooter().Continue();
  g.generator().Continue();
  g.guideLine().SetOff();
  if (BrickGenerator::IsGameOver()) {
    g.GameOver();
    return;
  }
  if (InGame_Imp::ShootStarted()) {
    const float angle = InGame_Imp::ShootAngle();
    // The saved angle is in degrees; 90 becomes the direction (0, 1).
    const float r = angle * engine::kDeg2Rad;
    g.shooter().Shoot(engine::Vec3{std::cos(r), std::sin(r), 0},
                      [gp = &g] { gp->Callback_TurnEnd(); });
    g.NotifyShot(angle);
    g.SetState(InGame_Imp::_state_Moving());
    return;
  }
  aiming_.Install();
  g.NotifyTurnReady();
}

void GameState_Continue::FixedMoveNext() {
  if (_gameInstance) _gameInstance->shooter().FixedMoveNext();
}

void GameState_Continue::MoveNext() {
  if (!_gameInstance) return;
  TouchInputRecognizer::Recognize();
  _gameInstance->generator().MoveNext();
  _gameInstance->shooter().MoveNext();
}

}  // namespace zintara
