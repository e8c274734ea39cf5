/*
 * Opens each turn and holds input back until two independent jobs finish. Entry advances the turn
 * number, starts the generator's new line and, after turn 1, the shooter's ball joining; each
 * reports through a callback that sets its flag. Whichever finishes second calls SetNewTurnReady,
 * which saves and enables aiming or, when the field is lost, offers a revive or ends the game.
 */
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

#include "data/play_limits.h"
#include "data/user_data.h"
#include "game/core/game_states.h"
#include "game/core/in_game_imp.h"
#include "game/field/brick_generator.h"
#include "game/input/control_guide_line.h"
#include "game/input/touch_input_recognizer.h"
#include "game/shooting/shooter.h"

namespace zintara {

GameState_Wait::GameState_Wait(InGame& game) : GameState(game), aiming_(gameInstance(), *this) {}

bool GameState_Wait::IsCurrent(std::uint64_t entry) const {
  return entry == entry_ && _game->GetState() == this;
}

void GameState_Wait::Reset() {
  if (!_gameInstance) return;
  InGame_Imp& g = *_gameInstance;
  // Callbacks carry this number: one from entry 4 that arrives during entry 5 fails the comparison
  // and is dropped.
  const std::uint64_t entry = ++entry_;
  _isGeneratorReady = _isShooterReady = false;
  turnReady_ = false;
  reviveAsked_ = false;
  g.guideLine().SetOff();
  TouchInputRecognizer::AnnounceTouch_Start = {};
  TouchInputRecognizer::AnnounceTouch_Stay = {};
  TouchInputRecognizer::AnnounceTouch_End = {};

  InGame_Imp::set_CurrentTurn(NextTurn(InGame_Imp::CurrentTurn()));
  if (InGame_Imp::isAdSkip) {
    InGame_Imp::isAdSkip = false;
    // Replaces the turn just advanced: with a step of 100, a best score of 250 starts at turn 200,
    // unless kLastTurn is lower.
    const int skipped = std::min(
        kLastTurn, Shooter::SkipGameTurn * (UserData::Score_Best() / Shooter::SkipGameTurn));
    // A skip below one step would start before turn 1; the application never
    // offers it, so an unexpected flag just starts the game normally.
    if (skipped >= 1)
      InGame_Imp::set_CurrentTurn(skipped);
    else
      spdlog::warn("===== skip start with best score {} skips no turn; starting at turn {}",
                   UserData::Score_Best(), InGame_Imp::CurrentTurn());
  }

  g.generator().SetNewTurn([this, entry] {
    if (IsCurrent(entry)) Callback_GeneratorReady();
  });
  g.shooter().SetNewTurn();
  if (InGame_Imp::CurrentTurn() > 1) {
    g.shooter().AddBall([this, entry] {
      if (IsCurrent(entry)) Callback_ShooterReady();
    });
    return;
  }
  InGame_Imp::SetScore(1);
  // Turn 1 adds no ball, so no shooter callback will come; the check below covers a generator that
  // has already reported.
  _isShooterReady = true;
  if (_isGeneratorReady) SetNewTurnReady();
}

void GameState_Wait::FixedMoveNext() {
  if (_gameInstance) _gameInstance->shooter().FixedMoveNext();
}

void GameState_Wait::MoveNext() {
  if (!_gameInstance) return;
  TouchInputRecognizer::Recognize();
  // A release that shot has already left this state; the advances below
  // are still this frame's (as the design orders the frame).
  _gameInstance->generator().MoveNext();
  _gameInstance->shooter().MoveNext();
}

void GameState_Wait::Callback_GeneratorReady() {
  InGame_Imp::SetScore(InGame_Imp::CurrentTurn());
  _isGeneratorReady = true;
  if (_isShooterReady) SetNewTurnReady();
}

void GameState_Wait::Callback_ShooterReady() {
  _isShooterReady = true;
  if (_isGeneratorReady) SetNewTurnReady();
}

void GameState_Wait::SetNewTurnReady() {
  if (turnReady_ || reviveAsked_) return;  // once per turn
  InGame_Imp& g = *_gameInstance;
  if (BrickGenerator::IsGameOver()) {
    const auto& offer = g.reviveOffer();
    const std::uint64_t entry = entry_;
    if (offer) {
      // Set before the call because Callback_Revive ignores answers while it is false.
      reviveAsked_ = true;
      auto decided = std::make_shared<bool>(false);
      const bool offered = offer([this, entry, decided](bool isRevive) {
        if (*decided) {
          spdlog::warn("===== revive: a second answer for one game over; ignored");
          return;
        }
        *decided = true;
        if (IsCurrent(entry)) Callback_Revive(isRevive);
      });
      // An answer given inside the offer call has already been handled, so falling through would
      // end the game on top of it.
      if (offered || *decided) return;
      reviveAsked_ = false;
    }
    InGame_Imp::Save_TurnEnd();
    g.GameOver();
    return;
  }
  turnReady_ = true;
  InGame_Imp::Save_TurnEnd();
  aiming_.Install();
  g.NotifyTurnReady();
}

void GameState_Wait::Callback_Revive(bool isRevive) {
  if (!reviveAsked_) return;
  reviveAsked_ = false;
  InGame_Imp& g = *_gameInstance;
  if (isRevive) {
    turnReady_ = true;
    aiming_.Install();
    BrickGenerator::set_IsGameOver(false);
  } else {
    g.GameOver();
  }
  InGame_Imp::Save_TurnEnd();
  // Comes after the save: were a handler to shoot at once, a later Save_TurnEnd would clear the
  // started flag.
  if (isRevive) g.NotifyTurnReady();
}

}  // namespace zintara
