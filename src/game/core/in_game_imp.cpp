/*
 * Joins the field parts, the states and the saved snapshot into one running core. A game goes from
 * ready to waiting, on to moving when a shot is fired, and back to waiting through
 * Callback_TurnEnd until GameOver runs; a saved game enters through Continue instead. Static
 * accessors let code without a core pointer reach the snapshot of the registered instance.
 * Initialize must therefore run before scores are set or games are saved, and the destructor
 * undoes the registration.
 */
#include "game/core/in_game_imp.h"

#include <spdlog/spdlog.h>

#include "data/sound_player.h"
#include "data/user_data.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "game/core/game_states.h"
#include "game/field/ball_pick_up.h"
#include "game/field/brick.h"
#include "game/field/brick_generator.h"
#include "game/field/stage.h"
#include "game/input/camera_controller_imp.h"
#include "game/input/control_guide_line.h"
#include "game/input/touch_input_recognizer.h"
#include "game/shooting/shooter.h"

namespace zintara {

using engine::Vec3;

// Set by Initialize_Instance and cleared by the destructor of the same core; in between, the
// static functions act on it.
InGame_Imp* InGame_Imp::_instance = nullptr;
// One-shot request: the waiting state clears it when it handles the skip, so the next turn counts
// on normally.
bool InGame_Imp::isAdSkip = false;

namespace {

// Shared by the process and filled by Initialize_Instance; each state keeps a pointer to the core
// that built it, so they must not outlive that core.
struct States {
  std::unique_ptr<GameState_Ready> ready;
  std::unique_ptr<GameState_Wait> waiting;
  std::unique_ptr<GameState_Moving> moving;
  std::unique_ptr<GameState_Continue> resume;
  std::unique_ptr<GameState_GameOver> gameOver;
};

States& states() {
  static States s;
  return s;
}

// Game-over presentation timings.
constexpr float kTiltStart = 0.1f, kTiltEnd = 0.01f, kTiltDuration = 1;
constexpr float kGrayStart = 0, kGrayEnd = 1, kGrayDuration = 1;

}  // namespace

InGame_Imp::InGame_Imp(engine::Engine& engine, CameraController_Imp& cameras, Stage& stage,
                       BrickGenerator& generator, Shooter& shooter, ControlGuideLine& guideLine)
    : InGame(cameras),
      engine_(engine),
      _camInstance(&cameras),
      _stage(&stage),
      _generator(&generator),
      _shooter(&shooter),
      _guideLine(&guideLine) {}

InGame_Imp::~InGame_Imp() {
  // A core that was never initialised, or was replaced by a later one, must leave the shared
  // states and handlers alone.
  if (_instance != this) return;
  // The states and the recogniser's handlers point at this core.
  TouchInputRecognizer::AnnounceTouch_Start = {};
  TouchInputRecognizer::AnnounceTouch_Stay = {};
  TouchInputRecognizer::AnnounceTouch_End = {};
  TouchInputRecognizer::AnnounceTouch_Cancel = {};
  states() = States{};
  InGameState::set_Status(nullptr);
  _instance = nullptr;
}

GameState_Ready* InGame_Imp::_state_Ready() {
  return states().ready.get();
}
GameState_Wait* InGame_Imp::_state_Waiting() {
  return states().waiting.get();
}
GameState_Moving* InGame_Imp::_state_Moving() {
  return states().moving.get();
}
GameState_Continue* InGame_Imp::_state_Continue() {
  return states().resume.get();
}
GameState_GameOver* InGame_Imp::_state_GameOver() {
  return states().gameOver.get();
}

// --- snapshot accessors

GameStatus& InGame_Imp::CurrentStatus() {
  // Until a core registers, the accessors below read and write the status that InGameState
  // supplies.
  return _instance ? *_instance->_status : InGameState::Status();
}

int InGame_Imp::BallCount() {
  return CurrentStatus()._ballCount;
}
void InGame_Imp::set_BallCount(int value) {
  CurrentStatus()._ballCount = value;
}
float InGame_Imp::BallPositionX() {
  return CurrentStatus()._ballPositionX;
}
void InGame_Imp::set_BallPositionX(float value) {
  CurrentStatus()._ballPositionX = value;
}
float InGame_Imp::BallPositionY() {
  return CurrentStatus()._ballPositionY;
}
void InGame_Imp::set_BallPositionY(float value) {
  CurrentStatus()._ballPositionY = value;
}
Vec3 InGame_Imp::BallPosition() {
  return {BallPositionX(), BallPositionY(), 0};
}
void InGame_Imp::set_BallPosition(Vec3 value) {
  set_BallPositionX(value.x);
  set_BallPositionY(value.y);
}
bool InGame_Imp::ShootStarted() {
  return CurrentStatus()._shootStarted;
}
void InGame_Imp::set_ShootStarted(bool value) {
  CurrentStatus()._shootStarted = value;
}
float InGame_Imp::ShootAngle() {
  return CurrentStatus()._shootAngle;
}
void InGame_Imp::set_ShootAngle(float value) {
  CurrentStatus()._shootAngle = value;
}
int InGame_Imp::CurrentTurn() {
  return CurrentStatus()._currentTurn;
}
void InGame_Imp::set_CurrentTurn(int value) {
  CurrentStatus()._currentTurn = value;
}
int InGame_Imp::CurrentScore() {
  return CurrentStatus()._currentScore;
}
void InGame_Imp::set_CurrentScore(int value) {
  CurrentStatus()._currentScore = value;
}
BrickDataList& InGame_Imp::BrickData_List() {
  return *CurrentStatus()._brickData_List;
}
PickUpDataList& InGame_Imp::PickUpData_List() {
  return *CurrentStatus()._pickUpData_List;
}

// --- score and saves

void InGame_Imp::SetScore(int score) {
  if (!_instance) {
    spdlog::warn("===== InGame.SetScore({}) before the core exists; ignored", score);
    return;
  }
  _instance->set_Score_Current(score);
}

void InGame_Imp::Save_TurnStart(float shootAngle) {
  if (!_instance) {
    spdlog::warn("===== InGame.Save_TurnStart before the core exists; nothing saved");
    return;
  }
  // Adds just the shot to the snapshot; balls, bricks and pick-ups are not captured again here, so
  // Continue can fire the same angle from the recorded turn start.
  GameStatus& s = *_instance->_status;
  s._shootStarted = true;
  s._shootAngle = shootAngle;
  UserData::set_GameStatus(_instance->_status);
}

void InGame_Imp::Save_TurnEnd() {
  if (!_instance) {
    spdlog::warn("===== InGame.Save_TurnEnd before the core exists; nothing saved");
    return;
  }
  InGame_Imp& g = *_instance;
  GameStatus& s = *g._status;
  s._ballCount = g._shooter->OriginBallCount();
  const Vec3 launch = g._shooter->turnStartPosition();
  s._ballPositionX = launch.x;
  s._ballPositionY = launch.y;
  // With this false a resumed game goes to aiming; true would fire the saved angle again.
  s._shootStarted = false;
  s._shootAngle = 0;
  s._currentScore = g.Score_Current();
  // Both lists are rebuilt from the generator's live ones, so whatever left those during the turn
  // drops out of the save.
  s._brickData_List->clear();
  for (Brick* brick : g._generator->brick_List()) s._brickData_List->push_back(brick->data());
  s._pickUpData_List->clear();
  for (BallPickUp* pickUp : g._generator->pickUp_List())
    s._pickUpData_List->push_back(pickUp->data());
  UserData::set_GameStatus(g._status);
}

void InGame_Imp::Direct_Ready() {
  if (_instance) _instance->_stage->Direct_CreateLine();
}

// --- hooks

void InGame_Imp::Initialize_Instance() {
  // Registered first, so that static calls made while the states and field parts initialise
  // already reach this core's snapshot.
  _instance = this;
  InGameState::set_Status(_status);
  States& s = states();
  s.ready = std::make_unique<GameState_Ready>(*this);
  s.resume = std::make_unique<GameState_Continue>(*this);
  s.waiting = std::make_unique<GameState_Wait>(*this);
  s.moving = std::make_unique<GameState_Moving>(*this);
  s.gameOver = std::make_unique<GameState_GameOver>(*this);
  _stage->Initialize();
  _generator->Initialize();
  _shooter->Initialize();
  _guideLine->Initialize();
  fixed_hook_ = engine_.add_fixed_listener([this] { FixedMoveNext(); });
}

void InGame_Imp::Reset_Instance() {
  // SetState runs the entry action at once, so the snapshot has to be cleared before it.
  _status->Reset();
  SetState(_state_Ready());
}

void InGame_Imp::StartTutorial_Instance() {
  SetState(_state_Waiting());
}

void InGame_Imp::StartGame_Instance() {
  SetState(_state_Waiting());
}

void InGame_Imp::Continue(const GameStatus& status) {
  // Loaded before the state change, because the Continue state reads the score, shot flag and
  // angle on entry.
  _status->UpdateStatus(status);
  SetState(_state_Continue());
}

void InGame_Imp::Callback_TurnEnd() {
  // Called before the waiting state advances the counter, so an observer still reads the turn
  // number of the volley that just ended.
  if (_callback_TurnEndObserved) _callback_TurnEndObserved();
  SetState(_state_Waiting());
}

void InGame_Imp::Callback_BrickDownToLimit() {
  GameOver();
}

void InGame_Imp::SetDarkMode() {
  _camInstance->SetDarkMode();
  if (_shooter) _shooter->SetDarkMode();
}

void InGame_Imp::GameOver_Instance() {
  SoundPlayer_Imp::Play_GameOver();
  _stage->Direct_BreakLine();
  _shooter->Direct_GameOver();
  cameras().Tilt(kTiltStart, kTiltEnd, kTiltDuration, {});
  // The end of this fade, not of the tilt, reports the game over; the tilt gets an empty callback.
  cameras().SetGrayScale(kGrayStart, kGrayEnd, kGrayDuration,
                         [this] { Callback_GameOverDirectEnd(); });
  SetState(_state_GameOver());
}

void InGame_Imp::Callback_GameOverDirectEnd() {
  if (_callback_GameOver) _callback_GameOver();
}

void InGame_Imp::MoveNext_Instance() {
  // Runs after the state's step, whichever state is current.
  if (_stage) _stage->MoveNext();
}

void InGame_Imp::FixedMoveNext() {
  // Null until a state has been set, so fixed steps before the first Reset do nothing.
  if (GameState* state = GetState()) state->FixedMoveNext();
}

void InGame_Imp::NotifyTurnReady() {
  if (_callback_TurnReady) _callback_TurnReady();
}

void InGame_Imp::NotifyShot(float shootAngle) {
  if (_callback_Shot) _callback_Shot(shootAngle);
}

// --- screen mapping

Vec3 InGame_Imp::ScreenToWorld(Vec3 screen) const {
  // The screen size is read on each call, so nothing here needs updating after a resize; the
  // incoming z is dropped and comes back as 0.
  const engine::Vec2 w = _camInstance->mainCamera().screen_to_world(
      screen.xy(), engine_.screen_width(), engine_.screen_height());
  return {w.x, w.y, 0};
}

Vec3 InGame_Imp::WorldToScreen(Vec3 world) const {
  const engine::Vec2 s = _camInstance->mainCamera().world_to_screen(
      world.xy(), engine_.screen_width(), engine_.screen_height());
  return {s.x, s.y, 0};
}

}  // namespace zintara
