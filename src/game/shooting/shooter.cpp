/*
 * Runs the volley: keeps the balls, markers and labels of the launch line and carries a turn from
 * shot to end. A reset returns pooled objects, picks the launch point and fills _ball_List through
 * SetBallList; SetNewTurn moves the launch point to where the last turn ended, and Shoot only
 * queues tasks. FixedMoveNext then advances flights, gathering and the turn-end check, while
 * MoveNext advances skip, ball adding, drops and game over by frame time. Both note finished tasks
 * by index and squeeze them out after the loop, and clear an end callback's member before calling
 * it.
 */
#include "game/shooting/shooter.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/font_holder.h"
#include "data/material_holder.h"
#include "data/object_pool.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"
#include "game/field/brick_break_effect.h"
#include "game/field/in_game_state.h"
#include "game/shooting/ball_power.h"
#include "game/shooting/flight_steering.h"
#include "physics/collider.h"

namespace zintara {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// Marker parts: a root at the point, model and shadow under it.
engine::DiscRenderer& AddDisc(engine::Node& parent, const char* name) {
  engine::Node& n = parent.create_child(name);
  return n.add_component<engine::DiscRenderer>();
}

engine::TextLabel& AddLabel(engine::Node& parent, const char* name) {
  engine::Node& n = parent.create_child(name);
  auto& label = n.add_component<engine::TextLabel>();
  label.size = Shooter::kLabelLineHeight;
  label.align = engine::TextAlign::Center;
  return label;
}

// Same scheme as the ball's shadow: local depth first, then the offset in world space, so calling
// it again from Initialize does not shift the shadow further.
void PlaceShadow(engine::Node& shadow) {
  shadow.set_local_position(Vec3{0, 0, Ball::kShadowDepth});
  const Vec3 offset = InGameState::PositionModifier_Shadow();
  const Vec3 p = shadow.position();
  shadow.set_position(Vec3{p.x + offset.x, p.y + offset.y, p.z + offset.z});
}

}  // namespace

Shooter::Shooter(engine::Engine& engine) : engine_(engine) {}

Shooter::~Shooter() = default;

// Can run again: nodes are created only while their pointers are null, whereas materials, fonts,
// colours and scales are renewed on each call, so a second call picks up a changed palette or
// screen size.
void Shooter::Initialize() {
  engine::Node& root = node();
  const bool dark = UserData::OnDarkMode();
  auto make_marker = [&](const char* name, engine::Node*& transform, engine::DiscRenderer*& model,
                         engine::DiscRenderer*& shadow, engine::MaterialPtr& material) {
    if (!transform) {
      transform = &root.create_child(name);
      shadow = &AddDisc(*transform, "Shadow");
      model = &AddDisc(*transform, "Model");
    }
    // Each marker gets its own copy, so changing one marker's colour leaves the holder's material
    // and the other marker alone.
    material = engine::Material::copy(MaterialHolder::Material_PlayerBall_Position());
    model->material = material;
    model->node().set_local_scale(kMarkerDiameter);
    shadow->material = engine::Material::copy(MaterialHolder::Material_BallShadow_Position());
    shadow->node().set_local_scale(kMarkerDiameter);
    PlaceShadow(shadow->node());
    // Shadows show in the light palette only, as on every field object.
    shadow->enabled = !dark;
  };
  make_marker("StartBall", _transform_StartBall, _renderer_StartBall, _renderer_StartBall_Shadow,
              _material_StartBall);
  make_marker("EndBall", _transform_EndBall, _renderer_EndBall, _renderer_EndBall_Shadow,
              _material_EndBall);

  if (!_textMesh_BallAdd) {
    _textMesh_BallAdd = &AddLabel(root, "BallAdd");
    _transform_BallAdd = &_textMesh_BallAdd->node();
    // The count hangs below its point (the line box's top a little under
    // it), so it never touches the launch line above it.
    _transform_BallCount = &root.create_child("BallCount");
    _textMesh_BallCount = &AddLabel(*_transform_BallCount, "Text");
    _textMesh_BallCount->node().set_local_position(Vec3{0, -kLabelLineHeight / 2 - 1, 0});
    _textMesh_Skip = &AddLabel(root, "Skip");
    _transform_Skip = &_textMesh_Skip->node();
    engine::Node& effect = root.create_child("PowerModeParticleSystem");
    effect.set_local_position(Vec3{0, 0, -0.7f});
    _powerModeParticleSystem = &effect.add_component<engine::ParticleBurst>();
  }
  for (engine::TextLabel* label : {_textMesh_BallAdd, _textMesh_BallCount}) {
    label->font = FontHolder::GetFont();
    label->color = ColorSet::Color_Ball();
    label->text = "+1";
  }
  // The label was just set to "+1", so the remembered count no longer matches it. With -1 here the
  // next SetBallCountText writes its text even if the count is the same as before.
  _shownBallCount = -1;
  _transform_BallAdd->set_local_scale(0.15f);
  // A wide screen shows the field on a 9:20 strip: sized as on a tall phone.
  const int w = engine_.screen_width(), h = engine_.screen_height();
  const bool stripped = h > 0 && static_cast<float>(w) / static_cast<float>(h) > kStripScreenRatio;
  _transform_BallCount->set_local_scale(IsTallScreen() || stripped ? 0.15f : 0.075f);

  _textMesh_Skip->font = FontHolder::GetFont();
  _textMesh_Skip->color = ColorSet_Common::Color_TextOrange();
  _textMesh_Skip->text = _skipText;
  _transform_Skip->set_local_scale(0.15f);
  _transform_Skip->set_local_position(IsTallScreen() ? Vec3{0, -0.5f, -0.6f} : Vec3{0, 3, -0.6f});
  // Applies a flag that SetSkipable may have stored before the label existed.
  _transform_Skip->set_active(_ableToSkip);

  FindButtons();
}

// May be called before Initialize, when the marker shadows are still null and are skipped. Spare
// balls queued by Shoot are in _ball_List as well and get refreshed twice, which changes nothing.
void Shooter::SetDarkMode() {
  const bool dark = UserData::OnDarkMode();
  for (engine::DiscRenderer* shadow : {_renderer_StartBall_Shadow, _renderer_EndBall_Shadow}) {
    if (!shadow) continue;
    shadow->material = engine::Material::copy(MaterialHolder::Material_BallShadow_Position());
    shadow->enabled = !dark;
  }
  for (const std::vector<Ball*>* list : {&_ball_List, &_pickUpBall_List, &_ball_Spare_List})
    for (Ball* ball : *list)
      if (ball) ball->RefreshShadows();
}

bool Shooter::IsTallScreen() const {
  const int w = engine_.screen_width();
  const int h = engine_.screen_height();
  // A width of zero counts as tall, which also keeps the division below from dividing by zero.
  if (w <= 0) return true;
  return static_cast<float>(h) / static_cast<float>(w) >= kTallScreenRatio;
}

bool Shooter::IsPowerModeOn() {
  return Preferences::GetInt(PreferenceKey_Config::ActivePowerMode, 0) != 0;
}

Color Shooter::BallColor() const {
  return IsPowerModeOn() ? ColorSet::Color_PowerBall() : ColorSet::Color_Ball();
}

// --- resets

void Shooter::Reset_Common() {
  if (!_transform_StartBall) {
    spdlog::warn("===== Shooter: reset before Initialize; initialising now");
    Initialize();
  }
  _speedPerFrame = kSpeedPerFrame;
  _bottomLine = kBottomLine;

  // Only these two ball lists go back to the pool. The lists by place further down refer to balls
  // already held in _ball_List, so they are just cleared; returning them too would hand the same
  // ball back twice.
  ObjectPool::PutObjectList<Ball>(_ball_List);
  ObjectPool::PutObjectList<Ball>(_pickUpBall_List);
  _ball_List.clear();
  _pickUpBall_List.clear();
  ObjectPool::PutObjectList<BrickBreakEffect>(_breakEffect_List);
  _breakEffect_List.clear();
  _ball_ReadyToShoot_List.clear();
  _ball_OnMove_List.clear();
  _ball_OnGather_List.clear();
  _ball_TurnEnded_List.clear();
  _ball_Spare_List.clear();

  ShowStartMarker(true);
  ShowEndMarker(false);
  _transform_BallAdd->set_active(false);
  SetSkipable(false);

  _thread_AddBall = {};
  _thread_Skip.running = false;
  _thread_CheckTurnEnd = {};
  _thread_GameOver = {};
  _thread_Move_List.clear();
  _thread_GatherBall_List.clear();
  _thread_PickUpDrop_List.clear();
  // Pending callbacks are dropped without being called: a reset abandons the turn, it does not end
  // it.
  _callback_TurnEnd = nullptr;
  _turnEndDue = false;
  _callback_AddBallEnd = nullptr;
  _addBallEndDue = false;
  _originBallCount = 0;
  // A resumed game may shoot before any new turn: start from a clean volley.
  _returnBallCount = 0;
  _returnedEmptyBall = false;
  _readyPower = 0;
}

void Shooter::Reset() {
  Reset_Common();
  // The launch point must be set before SetBallList, because TakeBall places each ball there.
  _turnStartPosition = _turnEndPosition = Vec3{0, _bottomLine, 0};
  _transform_StartBall->set_local_position(_turnStartPosition);
  SetBallList(1);
  _transform_BallCount->set_active(false);
}

void Shooter::ResetSkip() {
  Reset_Common();
  _turnStartPosition = _turnEndPosition = Vec3{0, _bottomLine, 0};
  _transform_StartBall->set_local_position(_turnStartPosition);
  // Integer division rounds the best score down to a whole multiple of SkipGameTurn: if that were
  // 50, a best of 137 would give 50 × 2 = 100 balls. A best below one step gives 0, which is
  // raised to 1 below.
  int count = SkipGameTurn * (UserData::Score_Best() / SkipGameTurn);
  if (count < 1) {
    spdlog::warn("===== Shooter.ResetSkip: best score {} gives no balls; starting with 1",
                 UserData::Score_Best());
    count = 1;
  }
  SetBallList(count);
  _transform_BallCount->set_active(true);
  UpdateBallCountPosition();
}

void Shooter::Continue() {
  Reset_Common();
  const GameStatus& status = InGameState::Status();
  float x = status._ballPositionX;
  float y = status._ballPositionY;
  // The finite test is needed on its own, since a NaN compares false with the limit and would
  // pass. A saved x of 9.2 becomes 8.64, while NaN or infinity becomes 0, the middle of the line.
  if (!std::isfinite(x) || std::fabs(x) > FlightSteering::kLandingClamp) {
    spdlog::warn("===== Shooter.Continue: saved launch x {} is off the line; clamped", x);
    x = std::isfinite(x) ? FlightSteering::ClampLandingX(x) : 0.0f;
  }
  if (!std::isfinite(y)) {
    spdlog::warn("===== Shooter.Continue: saved launch y {} is not a number; using the line", y);
    y = _bottomLine;
  }
  _turnStartPosition = _turnEndPosition = Vec3{x, y, 0};
  _transform_StartBall->set_local_position(_turnStartPosition);
  int count = status._ballCount;
  if (count < 1) {
    spdlog::warn("===== Shooter.Continue: saved ball count {} is below 1; using 1", count);
    count = 1;
  }
  SetBallList(count);
  // The text goes first because UpdateBallCountPosition measures the label's width.
  SetBallCountText(_originBallCount);
  _transform_BallCount->set_active(true);
  UpdateBallCountPosition();
}

Ball* Shooter::TakeBall(int index) {
  Ball* ball = ObjectPool::GetObject<Ball>(node());
  if (!ball) return nullptr;
  ball->node().set_name(fmt::format("ball {}", index));
  // A pooled ball may carry state from its last use, so it is reset before being placed.
  ball->Initialize(kBallRadius);
  ball->node().set_local_position(_turnStartPosition);
  return ball;
}

// Appends without clearing, so the lists must be empty, as Reset_Common leaves them. The full
// count is remembered in _originBallCount although fewer bodies may carry it: 595 balls need 298
// bodies, and the rest becomes power in Shoot.
void Shooter::SetBallList(int originBallCount) {
  _originBallCount = originBallCount;
  const int bodies = BallPower::BodyCount(originBallCount);
  _ball_List.reserve(static_cast<std::size_t>(bodies));
  for (int i = 0; i < bodies; ++i) {
    Ball* ball = TakeBall(i);
    if (!ball) {
      spdlog::error("===== Shooter: the pool has no ball template; {} of {} balls made", i, bodies);
      break;
    }
    ball->set_place(Ball::Place::Ready);
    _ball_List.push_back(ball);
    _ball_ReadyToShoot_List.push_back(ball);
  }
  ReserveLists();
}

void Shooter::ReserveLists() {
  // Room for every ball in every list, so a volley never grows a list.
  const std::size_t n = _ball_List.size() + _pickUpBall_List.size() + 16;
  for (auto* list : {&_ball_ReadyToShoot_List, &_ball_OnMove_List, &_ball_OnGather_List,
                     &_ball_TurnEnded_List, &_ball_Spare_List, &_pickUpBall_List})
    list->reserve(n);
  _thread_Move_List.reserve(n);
  _thread_Move_Expired_List.reserve(n);
  _thread_GatherBall_List.reserve(n);
  _thread_GatherBall_Expired_List.reserve(n);
  _thread_PickUpDrop_List.reserve(n);
  _thread_PickUpDrop_Expired_List.reserve(n);
}

// --- turns

void Shooter::SetNewTurn() {
  _returnBallCount = 0;
  _returnedEmptyBall = false;
  _ball_ReadyToShoot_List.clear();
  _ball_OnMove_List.clear();
  _ball_OnGather_List.clear();
  _ball_TurnEnded_List.clear();
  _ball_Spare_List.clear();
  // The last landing point becomes the new launch point. This has to precede the ball loop, the
  // label and the marker, which all read _turnStartPosition.
  _turnStartPosition = _turnEndPosition;

  for (Ball* ball : _ball_List) {
    ball->OffTrail();
    ball->collider().set_enabled(false);
    ball->node().set_local_position(_turnStartPosition);
    ball->set_place(Ball::Place::Ready);
    _ball_ReadyToShoot_List.push_back(ball);
    ball->node().set_active(false);
  }

  SetSkipable(false);
  SetBallCountText(_originBallCount);
  _transform_BallCount->set_active(true);
  UpdateBallCountPosition();

  _transform_StartBall->set_local_position(_turnStartPosition);
  ShowStartMarker(true);
  ShowEndMarker(false);

  _thread_GatherBall_List.clear();
  _thread_AddBall = {};
  // A callback still waiting from the previous turn is discarded, so it cannot fire into this one.
  _callback_AddBallEnd = nullptr;
  _addBallEndDue = false;
  _thread_CheckTurnEnd = {};
  _turnEndDue = false;

  _adRewardSpeedModeTurn = Preferences::GetInt(PreferenceKey_Config::AdRewardSpeedModeTurn, 0);
  _adRewardPowerModeTurn = Preferences::GetInt(PreferenceKey_Config::AdRewardPowerModeTurn, 0);
}

// Launches nothing itself: it gives each ball its power and delay and leaves a waiting task for
// FixedMoveNext. The callback replaces the one before it and is called once the turn-end check
// finishes with _turnEndDue set.
void Shooter::Shoot(Vec3 dir, Callback turnEndCallback) {
  _callback_TurnEnd = std::move(turnEndCallback);
  _turnEndDue = false;

  // Read once, so that the split and the colour agree for the whole volley.
  const bool power = IsPowerModeOn();
  const VolleySplit split = BallPower::Split(_originBallCount, power);
  // Fixed steps between two launches: ball 5 waits 15 steps at speed 2 and 20 at other speeds.
  const int gap = _ballSpeed == 2 ? 3 : 4;
  const Color color = power ? ColorSet::Color_PowerBall() : ColorSet::Color_Ball();
  // A shortage is only logged. The loop below still fires the balls that exist, and the volley
  // then carries less power than _originBallCount.
  if (split.ballCount > static_cast<int>(_ball_List.size()))
    spdlog::error("===== Shooter.Shoot: {} balls needed for {} but only {} exist", split.ballCount,
                  _originBallCount, _ball_List.size());

  ReserveLists();
  _ball_ReadyToShoot_List.clear();
  _ball_Spare_List.clear();
  _thread_Move_List.clear();
  _readyPower = 0;
  // Launch delays count from this zero, so it must be reset along with the task list.
  _moveStep = 0;
  const Vec2 direction{dir.x, dir.y};
  for (std::size_t i = 0; i < _ball_List.size(); ++i) {
    Ball& ball = *_ball_List[i];
    ball.material_Model()->color = color;
    ball.material_Trail()->color = color;
    // A cleared volley faded the trail shadow too; give it its colour back.
    if (const auto& shadow = MaterialHolder::Material_BallTrailShadow())
      ball.material_TrailShadow()->color = shadow->color;
    ball.collider().set_enabled(true);
    const int index = static_cast<int>(i);
    if (index < split.ballCount) {
      ball.set_frameDelay(index * gap);
      ball.set_power(split.PowerOf(index));
      _readyPower += ball.power();
      ball.set_place(Ball::Place::Ready);
      _ball_ReadyToShoot_List.push_back(&ball);
      // Delays grow with the index, so the tasks are queued in launch order. FixedMoveNext relies
      // on that when it stops at the first task not yet due.
      _thread_Move_List.push_back(
          BallMoveTask{&ball, direction, ball.frameDelay(), BallMoveTask::Phase::Waiting});
    } else {
      // Power mode needs fewer bodies than the normal split: with 80 balls, 80 bodies exist but 40
      // fly, and the other 40 wait here, inactive.
      ball.set_place(Ball::Place::Spare);
      _ball_Spare_List.push_back(&ball);
      ball.node().set_active(false);
    }
  }

  _thread_AddBall = {};
  _callback_AddBallEnd = nullptr;
  _addBallEndDue = false;
  _thread_CheckTurnEnd = Thread_CheckTurnEnd();
}

// --- driving

void Shooter::FixedMoveNext() {
  const float dt = engine::Time::kFixedDelta;

  _thread_Move_Expired_List.clear();
  // A ball with delay 4 is held back while _moveStep is 0 to 3 and takes its first step on the
  // fifth call. StepMove returning false means the task is done; its index is noted instead of
  // erased, so the loop's positions stay valid.
  for (std::size_t i = 0; i < _thread_Move_List.size(); ++i) {
    BallMoveTask& task = _thread_Move_List[i];
    // Waiting tasks close the list in launch order: the first one not yet
    // due holds back the rest, so a long volley's wait costs nothing per step.
    if (task.phase == BallMoveTask::Phase::Waiting && task.launchStep > _moveStep) break;
    if (!StepMove(task)) _thread_Move_Expired_List.push_back(i);
  }
  if (!_thread_Move_List.empty()) ++_moveStep;
  if (!_thread_Move_Expired_List.empty()) {
    // Squeezes out the finished tasks in one pass and keeps the order, which the early stop above
    // depends on. With tasks 0 to 4 and 1 and 3 finished, copying starts at slot 1: task 2 moves
    // to slot 1, task 4 to slot 2, and the size becomes 3. It works because the noted indices are
    // ascending.
    std::size_t next = 0, kept = _thread_Move_Expired_List.front();
    for (std::size_t i = kept; i < _thread_Move_List.size(); ++i) {
      if (next < _thread_Move_Expired_List.size() && _thread_Move_Expired_List[next] == i) {
        ++next;
        continue;
      }
      _thread_Move_List[kept++] = _thread_Move_List[i];
    }
    _thread_Move_List.resize(kept);
  }

  _thread_GatherBall_Expired_List.clear();
  // Unlike the moves, every gathering task is stepped; none of them waits for its turn.
  for (std::size_t i = 0; i < _thread_GatherBall_List.size(); ++i)
    if (!StepGather(_thread_GatherBall_List[i], dt)) _thread_GatherBall_Expired_List.push_back(i);
  if (!_thread_GatherBall_Expired_List.empty()) {
    std::size_t next = 0, kept = 0;
    for (std::size_t i = 0; i < _thread_GatherBall_List.size(); ++i) {
      if (next < _thread_GatherBall_Expired_List.size() &&
          _thread_GatherBall_Expired_List[next] == i) {
        ++next;
        continue;
      }
      _thread_GatherBall_List[kept++] = _thread_GatherBall_List[i];
    }
    _thread_GatherBall_List.resize(kept);
  }

  // Runs after the moves and gathers, so it sees this step's results. The check can end without
  // the due flag, and then nobody is told.
  if (_thread_CheckTurnEnd.valid() && !_thread_CheckTurnEnd.step(dt)) {
    _thread_CheckTurnEnd = {};
    if (_turnEndDue) {
      _turnEndDue = false;
      // The callback is taken out and the member emptied before the call, because the callback may
      // start another shot and store a new one; clearing afterwards would wipe that. The explicit
      // null is needed since a moved-from std::function has an unspecified value.
      Callback callback = std::move(_callback_TurnEnd);
      _callback_TurnEnd = nullptr;
      if (callback) callback();
    }
  }
}

void Shooter::MoveNext() {
  MoveNext(engine_.time().delta());
}

// Takes the frame time as a parameter so that a caller can step it with a time of its own.
void Shooter::MoveNext(float dt) {
  if (_thread_Skip.running && !StepSkip(dt)) _thread_Skip.running = false;

  if (_thread_AddBall.valid() && !_thread_AddBall.step(dt)) {
    _thread_AddBall = {};
    if (_addBallEndDue) {
      _addBallEndDue = false;
      // As with the turn end, the members are cleared first so the callback may set up a new run.
      Callback callback = std::move(_callback_AddBallEnd);
      _callback_AddBallEnd = nullptr;
      if (callback) callback();
    }
  }

  _thread_PickUpDrop_Expired_List.clear();
  for (std::size_t i = 0; i < _thread_PickUpDrop_List.size(); ++i)
    if (!StepDrop(_thread_PickUpDrop_List[i], dt)) _thread_PickUpDrop_Expired_List.push_back(i);
  // The same squeeze as for the gathers: ascending indices, order kept.
  if (!_thread_PickUpDrop_Expired_List.empty()) {
    std::size_t next = 0, kept = 0;
    for (std::size_t i = 0; i < _thread_PickUpDrop_List.size(); ++i) {
      if (next < _thread_PickUpDrop_Expired_List.size() &&
          _thread_PickUpDrop_Expired_List[next] == i) {
        ++next;
        continue;
      }
      _thread_PickUpDrop_List[kept++] = _thread_PickUpDrop_List[i];
    }
    _thread_PickUpDrop_List.resize(kept);
  }

  if (_thread_GameOver.valid() && !_thread_GameOver.step(dt)) _thread_GameOver = {};
}

// --- labels and markers

void Shooter::SetBallCountText(int count) {
  // An unchanged count leaves the label alone, so its text is not rebuilt for nothing.
  if (count == _shownBallCount) return;
  _shownBallCount = count;
  _strBuilder.clear();
  fmt::format_to(std::back_inserter(_strBuilder), "x{0}", count);
  _textMesh_BallCount->text = _strBuilder;
}

// Keeps the count under the launch point but inside the stage. With a stage 18 wide and a label 4
// wide the centre may run from -7 to 7, so a launch at x = 8 puts it at 7. The text must be up to
// date, as its rendered width sets the range.
void Shooter::UpdateBallCountPosition() {
  const float half_stage = static_cast<float>(InGameState::CurrentStageWidth()) / 2;
  const float width = _textMesh_BallCount->rendered_width() * _transform_BallCount->local_scale().x;
  const float lo = -half_stage + width / 2;
  const float hi = half_stage - width / 2;
  // A label wider than the stage stays centred.
  const float x = lo <= hi ? std::clamp(_turnStartPosition.x, lo, hi) : 0.0f;
  _transform_BallCount->set_local_position(Vec3{x, IsTallScreen() ? -0.5f : -0.25f, 0});
}

void Shooter::ShowStartMarker(bool shown) {
  _transform_StartBall->set_active(shown);
}
void Shooter::ShowEndMarker(bool shown) {
  _transform_EndBall->set_active(shown);
}

void Shooter::SetSkipable(bool b) {
  // Stored even without a label, so Initialize can apply it later.
  _ableToSkip = b;
  if (_transform_Skip) _transform_Skip->set_active(b);
}

void Shooter::set_skipText(std::string text) {
  _skipText = std::move(text);
  if (_textMesh_Skip) _textMesh_Skip->text = _skipText;
}

// --- list moves

void Shooter::RemoveBall(std::vector<Ball*>& list, Ball& ball) {
  // Keeps the order of the remaining balls; a ball that is not in the list changes nothing.
  auto it = std::find(list.begin(), list.end(), &ball);
  if (it != list.end()) list.erase(it);
}

// Keeps the ball's place in step with the list that holds it. The ball is appended even when it
// was not found in `from`, so the caller must name the list it is really in, or it ends up in two.
void Shooter::MoveBall(std::vector<Ball*>& from, std::vector<Ball*>& to, Ball& ball,
                       Ball::Place place) {
  RemoveBall(from, ball);
  to.push_back(&ball);
  ball.set_place(place);
}

}  // namespace zintara
