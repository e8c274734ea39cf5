#pragma once
// One of the in-game core's five states. The core creates each once and
// reuses it for every game: entering a state runs its entry action (Reset),
// and while it is current the core advances it once per frame (MoveNext)
// and once per fixed step (FixedMoveNext).

namespace zintara {

class InGame;
class InGame_Imp;

class GameState {
 public:
  explicit GameState(InGame& game);
  virtual ~GameState() = default;
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  virtual void Reset() = 0;
  virtual void FixedMoveNext() = 0;
  virtual void MoveNext() = 0;
  // For logs and tests.
  virtual const char* Name() const = 0;

  InGame& game() const { return *_game; }
  // The same core as the concrete one; null when it is not an InGame_Imp.
  InGame_Imp* gameInstance() const { return _gameInstance; }

 protected:
  InGame* _game;
  InGame_Imp* _gameInstance;
};

}  // namespace zintara
