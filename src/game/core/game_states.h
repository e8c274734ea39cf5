#pragma once
// The five in-game states. Ready: the field is cleared for a new game and
// nothing moves. Wait: a new turn (turn counter, new line, balls gathered and
// joined), then aiming. Moving: the volley flies; no touch is read.
// Continue: a saved game is rebuilt, then its saved shot is fired again, or
// the player aims, or the game ends. GameOver: only the debris and the
// shooter's burst animate.

#include <cstdint>

#include "game/core/aiming.h"
#include "game/core/game_state.h"

namespace zintara {

class GameState_Ready : public GameState {
 public:
  explicit GameState_Ready(InGame& game) : GameState(game) {}
  void Reset() override;
  void FixedMoveNext() override {}
  void MoveNext() override {}
  const char* Name() const override { return "Ready"; }
};

class GameState_Wait : public GameState {
 public:
  explicit GameState_Wait(InGame& game);
  void Reset() override;
  void FixedMoveNext() override;
  void MoveNext() override;
  const char* Name() const override { return "Wait"; }

  void Callback_GeneratorReady();
  void Callback_ShooterReady();
  void SetNewTurnReady();
  void Callback_Revive(bool isRevive);

  bool isGeneratorReady() const { return _isGeneratorReady; }
  bool isShooterReady() const { return _isShooterReady; }
  // Set once the handshake completed and input is enabled in this entry.
  bool isTurnReady() const { return turnReady_; }
  Aiming& aiming() { return aiming_; }

 private:
  // Callbacks of an earlier entry, or after the core left this state, are
  // ignored: each entry has its own number.
  bool IsCurrent(std::uint64_t entry) const;

  bool _isGeneratorReady = false;
  bool _isShooterReady = false;
  bool turnReady_ = false;
  bool reviveAsked_ = false;
  std::uint64_t entry_ = 0;
  Aiming aiming_;
};

class GameState_Moving : public GameState {
 public:
  explicit GameState_Moving(InGame& game) : GameState(game) {}
  void Reset() override;
  void FixedMoveNext() override;
  void MoveNext() override;
  const char* Name() const override { return "Moving"; }

  void DelegateResponse_InputStart(const SwipePtr& swipe);
};

class GameState_Continue : public GameState {
 public:
  explicit GameState_Continue(InGame& game);
  void Reset() override;
  void FixedMoveNext() override;
  void MoveNext() override;
  const char* Name() const override { return "Continue"; }

  Aiming& aiming() { return aiming_; }

 private:
  Aiming aiming_;
};

class GameState_GameOver : public GameState {
 public:
  explicit GameState_GameOver(InGame& game) : GameState(game) {}
  void Reset() override {}
  void FixedMoveNext() override {}
  void MoveNext() override;
  const char* Name() const override { return "GameOver"; }
};

}  // namespace zintara
