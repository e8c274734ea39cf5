#pragma once
// The in-game core's common part: the score of the running game with its
// new-record flag, the play-field cameras and the current state, and the
// template operations that do their shared work and then call the concrete
// core's hook (Initialize_Instance, Reset_Instance, …).
//
// The score is the turn number; it is held in a Wrapped_Int so its value is
// never one plain word in memory. Writing it reports (score, delta,
// isNewRecord) to the score-change callback given to Initialize; the flag
// turns on once the score passes the best score of the user data store and
// stays on until the next Reset.

#include <functional>
#include <memory>

#include "engine/node.h"
#include "game/input/wrapped_int.h"

namespace zintara {

class CameraController;
class GameState;

class InGame : public engine::Component {
 public:
  using ScoreChangeCallback = std::function<void(int score, int delta, bool isNewRecord)>;

  class ScoreData {
   public:
    static constexpr int kSlots = 10;
    Wrapped_Int _currentScore{kSlots};
    bool _isNewRecord = false;
  };

  ~InGame() override;

  // Keeps the callback (may be empty), initialises the cameras, then the hook.
  void Initialize(ScoreChangeCallback scoreChangeCallback);
  // A fresh score (0, no record), the cameras reset, then the hook.
  void Reset();
  void StartGame();
  void StartTutorial();
  void RestartGame();
  // The states end the game through this.
  void GameOver();
  // Once per frame: the current state's step, then the hook.
  void MoveNext();
  // Makes `state` current and runs its entry action.
  void SetState(GameState* state);
  GameState* GetState() const { return _state; }

  int Score_Current() const { return _data_Score->_currentScore.Value(); }
  void set_Score_Current(int value);
  bool IsNewRecord() const { return _data_Score->_isNewRecord; }
  void set_IsNewRecord(bool value) { _data_Score->_isNewRecord = value; }

  CameraController& cameras() const { return *_cameras; }

 protected:
  explicit InGame(CameraController& cameras);

  virtual void Initialize_Instance() = 0;
  virtual void Reset_Instance() = 0;
  virtual void StartTutorial_Instance() = 0;
  virtual void StartGame_Instance() = 0;
  virtual void GameOver_Instance() = 0;
  virtual void MoveNext_Instance() = 0;

 private:
  std::unique_ptr<ScoreData> _data_Score = std::make_unique<ScoreData>();
  CameraController* _cameras;
  GameState* _state = nullptr;
  ScoreChangeCallback _callback_ScoreChange;
};

}  // namespace zintara
