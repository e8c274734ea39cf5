/*
 * Does the core's shared score and state work, then calls the concrete hook; the current state
 * gets its per-frame step here, ahead of the hook's.
 */
#include "game/core/in_game.h"

#include "data/user_data.h"
#include "game/core/game_state.h"
#include "game/input/camera_controller.h"

namespace zintara {

InGame::InGame(CameraController& cameras) : _cameras(&cameras) {}

InGame::~InGame() = default;

void InGame::Initialize(ScoreChangeCallback scoreChangeCallback) {
  _callback_ScoreChange = std::move(scoreChangeCallback);
  _cameras->Initialize();
  Initialize_Instance();
}

void InGame::Reset() {
  _data_Score = std::make_unique<ScoreData>();
  _cameras->Reset();
  Reset_Instance();
}

void InGame::StartGame() {
  StartGame_Instance();
}

void InGame::StartTutorial() {
  StartTutorial_Instance();
}

void InGame::RestartGame() {
  Reset();
  StartGame_Instance();
}

void InGame::GameOver() {
  GameOver_Instance();
}

void InGame::MoveNext() {
  if (_state) _state->MoveNext();
  MoveNext_Instance();
}

// The pointer changes before the entry action runs, so a Reset that itself calls SetState leaves
// the later state current.
void InGame::SetState(GameState* state) {
  _state = state;
  if (state) state->Reset();
}

void InGame::set_Score_Current(int value) {
  ScoreData& score = *_data_Score;
  // Wrapping arithmetic: a delta across the int range still lands on `value`.
  const int delta = static_cast<int>(static_cast<unsigned>(value) -
                                     static_cast<unsigned>(score._currentScore.Value()));
  score._currentScore.Add(delta);
  // Equalling the best is not a record, and the flag is not lowered here: with a best of 50,
  // writing 50 leaves it off and 51 turns it on.
  if (score._currentScore.Value() > UserData::Score_Best()) score._isNewRecord = true;
  if (_callback_ScoreChange)
    _callback_ScoreChange(score._currentScore.Value(), delta, score._isNewRecord);
}

}  // namespace zintara
