#pragma once
// The shooter owns every ball of a game and carries a turn from the shot to
// the turn end: it launches the volley one ball every few fixed steps, keeps
// every flying ball at constant speed away from near-horizontal angles, stops
// balls on the bottom line and slides them to the landing point (the next
// launch point), turns touched pick-ups into falling balls that join at the
// next turn, clears a volley that came back without hitting anything, and
// reports the turn end. It also owns speed mode and power mode.
//
// A component on the node that parents its balls, markers, labels and
// debris; that node's frame is the play field's. The in-game core drives it:
// FixedMoveNext once per fixed step, MoveNext once per frame.
//
// Once a volley runs, the fixed-step path does not allocate: the per-ball
// tasks are state machines in reserved lists, and the count label is only
// formatted when its number changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/material.h"
#include "engine/node.h"
#include "engine/task.h"
#include "game/shooting/ball.h"
#include "game/shooting/mode_button.h"
#include "game/shooting/volley_tasks.h"

namespace zintara::engine {
class Engine;
class DiscRenderer;
class TextLabel;
class ParticleBurst;
}  // namespace zintara::engine

namespace zintara {

class BallPickUp;
class BrickBreakEffect;

class Shooter : public engine::Component, private Ball::TriggerHandler {
 public:
  using Callback = std::function<void()>;

  static constexpr float kSpeedPerFrame = 0.288f;
  static constexpr float kBottomLine = 0.36f;
  static constexpr float kBallRadius = 0.36f;
  static constexpr float kVelocityFactor = 60;
  static constexpr float kGatherStep = 2 * kSpeedPerFrame;
  static constexpr float kMarkerDiameter = 0.72f;
  static constexpr int SkipGameTurn = 100;
  // Clearing a volley: the balls fly on this long, then fade this long.
  static constexpr float kSkipStartDelay = 1, kSkipDuration = 1;
  static constexpr float kAddBallGatherTime = 0.3f;
  static constexpr float kAddLabelTime = 0.5f, kAddLabelRise = 3;
  static constexpr float kColorFadeTime = 1.6f;
  static constexpr int kGameOverPieces = 24;
  static constexpr float kGameOverPhase = 0.75f;
  // A label's line height for the scale 1; the scales of the design then
  // give world heights (0.15 → 0.75, clear of the bottom line).
  static constexpr float kLabelLineHeight = 5;
  // Screens flatter than this (height / width) get the compact layout.
  static constexpr float kTallScreenRatio = 1.4f;
  // Width / height above which the cameras show the field on a 9:20 strip.
  static constexpr float kStripScreenRatio = 0.75f;

  // `engine` gives the screen size, the random source, frame time and the
  // engine's frame tasks; it must outlive the shooter's frames.
  explicit Shooter(engine::Engine& engine);
  ~Shooter() override;

  // Markers, labels and the power-mode effect, under this node.
  void Initialize();
  // The shadows of the markers and of every ball follow the palette now, as
  // a launch in that mode has them.
  void SetDarkMode();
  void Reset();
  void ResetSkip();
  void Continue();
  void SetNewTurn();
  void AddBall(Callback endCallback);
  void Shoot(engine::Vec3 dir, Callback turnEndCallback);
  void FixedMoveNext();
  void MoveNext(float dt);
  void MoveNext();
  void Direct_GameOver();

  // Speed and power mode (state in the preferences).
  void InitSpeedAndPowerMode();
  void SpeedMode(bool isActive);
  void PowerMode(bool isActive);
  // Fades the markers and labels from white to the ball colour of the mode
  // over 1.6 s of frame time (one fade at a time).
  void SetBallColor(bool isPowermode);
  void SetSkipable(bool b);

  // Where the GUI's buttons are; looked up again while missing.
  void set_speedModeButtonFinder(ShooterModeButtonFinder finder);
  void set_powerModeButtonFinder(ShooterModeButtonFinder finder);
  // The skip label's text (from the localised texts above this layer).
  void set_skipText(std::string text);

  int OriginBallCount() const { return _originBallCount; }
  engine::Vec3 turnStartPosition() const { return _turnStartPosition; }
  engine::Vec3 turnEndPosition() const { return _turnEndPosition; }
  int ballSpeed() const { return _ballSpeed; }
  float speedPerFrame() const { return _speedPerFrame; }
  float bottomLine() const { return _bottomLine; }
  int returnBallCount() const { return _returnBallCount; }
  bool returnedEmptyBall() const { return _returnedEmptyBall; }
  bool ableToSkip() const { return _ableToSkip; }
  int AdRewardSpeedModeTurn() const { return _adRewardSpeedModeTurn; }
  int AdRewardPowerModeTurn() const { return _adRewardPowerModeTurn; }

  const std::vector<Ball*>& ball_List() const { return _ball_List; }
  const std::vector<Ball*>& ball_ReadyToShoot_List() const { return _ball_ReadyToShoot_List; }
  const std::vector<Ball*>& ball_OnMove_List() const { return _ball_OnMove_List; }
  const std::vector<Ball*>& ball_OnGather_List() const { return _ball_OnGather_List; }
  const std::vector<Ball*>& ball_TurnEnded_List() const { return _ball_TurnEnded_List; }
  const std::vector<Ball*>& ball_Spare_List() const { return _ball_Spare_List; }
  const std::vector<Ball*>& pickUpBall_List() const { return _pickUpBall_List; }
  const std::vector<BrickBreakEffect*>& breakEffect_List() const { return _breakEffect_List; }
  std::size_t MoveTaskCount() const { return _thread_Move_List.size(); }
  std::size_t GatherTaskCount() const { return _thread_GatherBall_List.size(); }
  std::size_t PickUpDropTaskCount() const { return _thread_PickUpDrop_List.size(); }
  bool IsCheckingTurnEnd() const { return _thread_CheckTurnEnd.valid(); }
  bool IsSkipping() const { return _thread_Skip.running; }
  bool IsAddingBall() const { return _thread_AddBall.valid(); }
  bool IsGameOverRunning() const { return _thread_GameOver.valid(); }
  bool IsColorFading() const { return _colorFadeRunning; }

  engine::Node& transform() const { return node(); }
  engine::Node& transform_StartBall() const { return *_transform_StartBall; }
  engine::Node& transform_EndBall() const { return *_transform_EndBall; }
  engine::DiscRenderer& renderer_StartBall() const { return *_renderer_StartBall; }
  engine::DiscRenderer& renderer_EndBall() const { return *_renderer_EndBall; }
  engine::DiscRenderer& renderer_StartBall_Shadow() const { return *_renderer_StartBall_Shadow; }
  engine::DiscRenderer& renderer_EndBall_Shadow() const { return *_renderer_EndBall_Shadow; }
  engine::TextLabel& textMesh_BallAdd() const { return *_textMesh_BallAdd; }
  engine::TextLabel& textMesh_BallCount() const { return *_textMesh_BallCount; }
  engine::TextLabel& textMesh_Skip() const { return *_textMesh_Skip; }
  engine::ParticleBurst& PowerModeParticleSystem() const { return *_powerModeParticleSystem; }
  engine::Node& transform_BallAdd() const { return *_transform_BallAdd; }
  engine::Node& transform_BallCount() const { return *_transform_BallCount; }

 private:
  // Resets and ball lists.
  void Reset_Common();
  void SetBallList(int originBallCount);
  Ball* TakeBall(int index);
  void ReserveLists();
  static bool IsPowerModeOn();
  engine::Color BallColor() const;

  // Labels and markers.
  void SetBallCountText(int count);
  void UpdateBallCountPosition();
  bool IsTallScreen() const;
  void ShowStartMarker(bool shown);
  void ShowEndMarker(bool shown);

  // Flight, landing and gathering (fixed steps).
  bool StepMove(BallMoveTask& task);
  void Launch(BallMoveTask& task);
  bool Steer(Ball& ball);
  // The step of one fixed step along a ball's clamped flight angle.
  engine::Vec2 SteeringStep(Ball& ball, engine::Vec2 velocity) const;
  void Land(Ball& ball, engine::Vec2 step);
  bool StepGather(BallGatherTask& task, float dt);
  engine::Task Thread_CheckTurnEnd();
  void CheckClear();
  void Skip_AllClear();
  bool StepSkip(float dt);
  void FinishSkip();

  // Pick-ups.
  void Callback_Trigger(Ball& ball, physics::Collider& collider) override;
  void AddPickUpBall(BallPickUp& pickUp, engine::Vec2 impactPosition);
  bool StepDrop(PickUpDropTask& task, float dt);
  engine::Task Thread_AddBall();

  // Game over and modes.
  engine::Task Thread_GameOver(engine::MaterialPtr model, engine::MaterialPtr shadow,
                               std::vector<BrickBreakEffect*> pieces);
  engine::Task Thread_SetBallColor(bool isPowermode, std::uint64_t generation);
  void StopBallColor();
  void PlayPowerModeEffect();
  void FindButtons();

  static void MoveBall(std::vector<Ball*>& from, std::vector<Ball*>& to, Ball& ball,
                       Ball::Place place);
  static void RemoveBall(std::vector<Ball*>& list, Ball& ball);

  engine::Engine& engine_;

  engine::Node* _transform_StartBall = nullptr;
  engine::DiscRenderer* _renderer_StartBall = nullptr;
  engine::DiscRenderer* _renderer_StartBall_Shadow = nullptr;
  engine::Node* _transform_EndBall = nullptr;
  engine::DiscRenderer* _renderer_EndBall = nullptr;
  engine::DiscRenderer* _renderer_EndBall_Shadow = nullptr;
  engine::MaterialPtr _material_StartBall, _material_EndBall;
  engine::Node* _transform_BallAdd = nullptr;
  engine::TextLabel* _textMesh_BallAdd = nullptr;
  engine::Node* _transform_BallCount = nullptr;
  engine::TextLabel* _textMesh_BallCount = nullptr;
  engine::Node* _transform_Skip = nullptr;
  engine::TextLabel* _textMesh_Skip = nullptr;
  engine::ParticleBurst* _powerModeParticleSystem = nullptr;
  bool _ableToSkip = false;
  std::string _skipText;

  int _ballSpeed = 1;
  float _speedPerFrame = kSpeedPerFrame;
  float _bottomLine = kBottomLine;
  int _originBallCount = 0;

  std::vector<Ball*> _ball_List;
  std::vector<Ball*> _ball_ReadyToShoot_List;
  std::vector<Ball*> _ball_OnMove_List;
  std::vector<Ball*> _ball_OnGather_List;
  std::vector<Ball*> _ball_TurnEnded_List;
  std::vector<Ball*> _ball_Spare_List;
  std::vector<Ball*> _pickUpBall_List;

  std::vector<BallMoveTask> _thread_Move_List;
  // Fixed steps the move tasks have taken since the volley was shot.
  int _moveStep = 0;
  std::vector<std::size_t> _thread_Move_Expired_List;
  std::vector<BallGatherTask> _thread_GatherBall_List;
  std::vector<std::size_t> _thread_GatherBall_Expired_List;
  std::vector<PickUpDropTask> _thread_PickUpDrop_List;
  std::vector<std::size_t> _thread_PickUpDrop_Expired_List;
  engine::Task _thread_CheckTurnEnd;
  SkipBallTask _thread_Skip;
  engine::Task _thread_AddBall;
  engine::Task _thread_GameOver;

  Callback _callback_TurnEnd;
  // Set by a task's last step; the callback runs once the task is off the
  // stack, since it may start the next turn (which drops the task).
  bool _turnEndDue = false;
  Callback _callback_AddBallEnd;
  bool _addBallEndDue = false;

  std::vector<BrickBreakEffect*> _breakEffect_List;
  int _returnBallCount = 0;
  bool _returnedEmptyBall = false;
  engine::Vec3 _turnStartPosition;
  engine::Vec3 _turnEndPosition;
  // Sum of the powers still waiting; the count label shows it in a volley.
  int _readyPower = 0;
  int _shownBallCount = -1;
  std::string _strBuilder;

  int _adRewardSpeedModeTurn = 0;
  int _adRewardPowerModeTurn = 0;
  ShooterModeButton* _speedModeComponent = nullptr;
  ShooterModeButton* _powerModeComponent = nullptr;
  ShooterModeButtonFinder _speedModeFinder, _powerModeFinder;
  std::uint64_t _colorFadeGeneration = 0;
  bool _colorFadeRunning = false;
  // Lets tasks in the engine's list notice that the shooter is gone.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace zintara
