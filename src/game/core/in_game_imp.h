#pragma once
// The one concrete in-game core: it wires the five states to the stage, the
// brick generator, the shooter, the aim guide and the cameras, keeps the
// running game's snapshot and writes it to the user data store when a shot
// starts and when a turn is ready, and plays the game-over presentation.
//
// A single instance, reached through `_instance`; the snapshot accessors are
// static and act on it. The play-field objects belong to the scene and are
// given to the constructor; they must outlive the core's use of them.
//
// Seams for the parts of the application that come later:
// - the game-over callback (the application's GameOver) runs when the grey
//   fade of the presentation has ended;
// - the revive offer: with none set (no remote configuration yet), a brick
//   reaching row 0 ends the game at once;
// - `isAdSkip`, the skip-start flag the application sets before a game whose
//   opening turns are skipped; the first waiting state consumes it;
// - observers told when a turn is ready for input and when a shot starts
//   (the bot and its trace).

#include <functional>
#include <memory>

#include "data/game_status.h"
#include "engine/listener_handle.h"
#include "engine/math.h"
#include "game/core/in_game.h"
#include "game/field/in_game_state.h"

namespace zintara::engine {
class Engine;
}

namespace zintara {

class Stage;
class BrickGenerator;
class Shooter;
class ControlGuideLine;
class CameraController_Imp;
class GameState_Ready;
class GameState_Wait;
class GameState_Moving;
class GameState_Continue;
class GameState_GameOver;

class InGame_Imp : public InGame {
 public:
  using ReviveDecision = std::function<void(bool isRevive)>;
  // Takes over a game whose brick reached row 0: returns true when a revive
  // is offered (it then calls `decision` exactly once), false when none is.
  using ReviveOffer = std::function<bool(ReviveDecision decision)>;
  using Callback = std::function<void()>;
  using ShotCallback = std::function<void(float shootAngle)>;

  // Geometry and timing; the field's own source of these is InGameState.
  static constexpr int BrickCount_Width() { return InGameState::BrickCount_Width(); }
  static constexpr int BrickCount_Height() { return InGameState::BrickCount_Height(); }
  static constexpr int CurrentStageWidth() { return InGameState::CurrentStageWidth(); }
  static constexpr float BrickWidth() { return InGameState::BrickWidth(); }
  static constexpr float BrickHeight() { return InGameState::BrickHeight(); }
  static constexpr float BallRadius() { return InGameState::BallRadius(); }
  static constexpr float BallSelectCriteria() { return InGameState::BallSelectCriteria(); }
  static constexpr engine::Vec3 PositionModifier_Shadow() {
    return InGameState::PositionModifier_Shadow();
  }
  static constexpr float SecPerFrame() { return InGameState::SecPerFrame(); }

  static InGame_Imp* _instance;
  static bool isAdSkip;

  InGame_Imp(engine::Engine& engine, CameraController_Imp& cameras, Stage& stage,
             BrickGenerator& generator, Shooter& shooter, ControlGuideLine& guideLine);
  ~InGame_Imp() override;

  // The five states, created by Initialize; null before.
  static GameState_Ready* _state_Ready();
  static GameState_Wait* _state_Waiting();
  static GameState_Moving* _state_Moving();
  static GameState_Continue* _state_Continue();
  static GameState_GameOver* _state_GameOver();

  // The running game's snapshot (of `_instance`, or InGameState's stand-in).
  static int BallCount();
  static void set_BallCount(int value);
  static float BallPositionX();
  static void set_BallPositionX(float value);
  static float BallPositionY();
  static void set_BallPositionY(float value);
  static engine::Vec3 BallPosition();
  static void set_BallPosition(engine::Vec3 value);
  static bool ShootStarted();
  static void set_ShootStarted(bool value);
  static float ShootAngle();
  static void set_ShootAngle(float value);
  static int CurrentTurn();
  static void set_CurrentTurn(int value);
  static int CurrentScore();
  static void set_CurrentScore(int value);
  static BrickDataList& BrickData_List();
  static PickUpDataList& PickUpData_List();

  // The new absolute score (the turn number, or a saved score).
  static void SetScore(int score);
  // The shot was released: flag and angle, then the store's write.
  static void Save_TurnStart(float shootAngle);
  // A turn is ready (or the game ended): count, launch point, score and the
  // field from the generator, then the store's write.
  static void Save_TurnEnd();
  // Rebuilds the stage's lines if they were broken.
  static void Direct_Ready();

  // Resumes `status` (after Reset): the snapshot takes its values and lists.
  void Continue(const GameStatus& status);
  void Callback_TurnEnd();
  void Callback_BrickDownToLimit();
  void SetDarkMode();
  void Callback_GameOverDirectEnd();
  // The fixed-step handler (the engine calls it once Initialize ran).
  void FixedMoveNext();

  void set_callback_GameOver(Callback callback) { _callback_GameOver = std::move(callback); }
  void set_reviveOffer(ReviveOffer offer) { _reviveOffer = std::move(offer); }
  const ReviveOffer& reviveOffer() const { return _reviveOffer; }
  void set_callback_TurnReady(Callback callback) { _callback_TurnReady = std::move(callback); }
  void set_callback_Shot(ShotCallback callback) { _callback_Shot = std::move(callback); }
  // Told when a volley has come back, before the next turn begins.
  void set_callback_TurnEnd(Callback callback) { _callback_TurnEndObserved = std::move(callback); }
  // The states report here.
  void NotifyTurnReady();
  void NotifyShot(float shootAngle);

  GameStatus& status() { return *_status; }
  const std::shared_ptr<GameStatus>& status_Ptr() const { return _status; }
  engine::Engine& engine() const { return engine_; }
  CameraController_Imp& camInstance() const { return *_camInstance; }
  Stage& stage() const { return *_stage; }
  BrickGenerator& generator() const { return *_generator; }
  Shooter& shooter() const { return *_shooter; }
  ControlGuideLine& guideLine() const { return *_guideLine; }
  // Screen pixels to a play-field point through the main camera, z = 0.
  engine::Vec3 ScreenToWorld(engine::Vec3 screen) const;
  engine::Vec3 WorldToScreen(engine::Vec3 world) const;

 protected:
  void Initialize_Instance() override;
  void Reset_Instance() override;
  void StartTutorial_Instance() override;
  void StartGame_Instance() override;
  void GameOver_Instance() override;
  void MoveNext_Instance() override;

 private:
  static GameStatus& CurrentStatus();

  engine::Engine& engine_;
  std::shared_ptr<GameStatus> _status = std::make_shared<GameStatus>();
  CameraController_Imp* _camInstance;
  Stage* _stage;
  BrickGenerator* _generator;
  Shooter* _shooter;
  ControlGuideLine* _guideLine;
  engine::ListenerHandle fixed_hook_;
  Callback _callback_GameOver;
  ReviveOffer _reviveOffer;
  Callback _callback_TurnReady;
  ShotCallback _callback_Shot;
  Callback _callback_TurnEndObserved;
};

}  // namespace zintara
