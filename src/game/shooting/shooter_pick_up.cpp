// Pick-up balls: released by a touched pick-up, falling to the bottom line,
// and joining the player's balls at the next turn.

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "data/curve_holder.h"
#include "data/material_holder.h"
#include "data/object_pool.h"
#include "data/play_limits.h"
#include "data/sound_player.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"
#include "game/field/ball_pick_up.h"
#include "game/shooting/shooter.h"
#include "physics/collider.h"

namespace zintara {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDropModelDepth = -0.5f;    // drawn in front while it falls
constexpr float kJoinedModelDepth = -0.1f;  // and a little in front once it joined

}  // namespace

// A collider without a BallPickUp, or with an expired one, releases no ball.
void Shooter::Callback_Trigger(Ball& ball, physics::Collider& collider) {
  BallPickUp* pickUp = collider.node().get_component<BallPickUp>();
  if (!pickUp || pickUp->isExpired()) return;
  AddPickUpBall(*pickUp, ball.node().position().xy());
}

void Shooter::AddPickUpBall(BallPickUp& pickUp, Vec2 impactPosition) {
  // Read first: collecting hands the pick-up back to the pool.
  const Vec2 at = node().inverse_transform_point(pickUp.node().position().xy());
  pickUp.GetPickUp(impactPosition);

  Ball* ball = ObjectPool::GetObject<Ball>(node());
  // Without a pooled ball the pick-up is still collected, but nothing falls and no ball joins
  // later.
  if (!ball) return;
  ball->node().set_name("ball pick-up");
  ball->Initialize(kBallRadius);
  ball->node().set_local_position(Vec3{at.x, at.y, 0});
  ball->SetModelMaterial(MaterialHolder::Material_BallPickUp());
  ball->SetShadowMaterial(MaterialHolder::Material_BallPickUp_Shadow());
  ball->node().set_active(true);

  const float speed = _speedPerFrame * static_cast<float>(_ballSpeed) * kVelocityFactor;
  PickUpDropTask task;
  task.ball = ball;
  task.startY = at.y;
  // Height over flight speed: a drop of 4 at speed 8 takes 0.5. A ball at or below the line gives
  // 0, and so does a speed of zero, which must not reach the division; StepDrop then puts the ball
  // on the line at once.
  task.duration = speed > 0 ? std::max(at.y - _bottomLine, 0.0f) / speed : 0.0f;
  // The ball goes into two lists: the first drives the fall, the second keeps it until
  // Thread_AddBall makes it one of the player's balls.
  _thread_PickUpDrop_List.push_back(task);
  _pickUpBall_List.push_back(ball);
}

// Returns true while the ball is still falling. The first call adds no time, so the fall starts at
// startY: with dt 0.02 and a duration of 0.05 the calls see 0, 0.02 and 0.04, and the fourth lands
// it.
bool Shooter::StepDrop(PickUpDropTask& task, float dt) {
  Ball& ball = *task.ball;
  if (task.started) task.elapsed += dt;
  task.started = true;
  const Vec3 p = ball.node().local_position();
  ball.transform_Model().set_local_position(Vec3{0, 0, kDropModelDepth});
  if (task.elapsed < task.duration) {
    const float t = engine::clamp01(task.elapsed / task.duration);
    ball.node().set_local_position(Vec3{p.x, engine::lerp(task.startY, _bottomLine, t), p.z});
    return true;
  }
  ball.node().set_local_position(Vec3{p.x, _bottomLine, p.z});
  return false;
}

void Shooter::AddBall(Callback endCallback) {
  // Drops still running are cut off first, so StepDrop no longer moves balls that Thread_AddBall
  // is gathering; they are collected from wherever they are.
  _thread_PickUpDrop_List.clear();
  _callback_AddBallEnd = std::move(endCallback);
  _addBallEndDue = false;
  _thread_AddBall = Thread_AddBall();
}

// Runs in stages: slide the picked-up balls to the start position, add them to the player's lists,
// show the label, then wait for the remaining move and gather tasks. Without picked-up balls only
// the wait is left.
engine::Task Shooter::Thread_AddBall() {
  if (!_pickUpBall_List.empty()) {
    const Color ball_color = BallColor();
    const Color shadow_color = ColorSet::Color_Ball_Shadow();
    // Start positions match _pickUpBall_List by index, so the list must not change until the slide
    // is over.
    std::vector<Vec3> from;
    from.reserve(_pickUpBall_List.size());
    for (Ball* ball : _pickUpBall_List) from.push_back(ball->node().local_position());

    float elapsed = 0;
    while (elapsed < kAddBallGatherTime) {
      const float t = engine::clamp01(elapsed / kAddBallGatherTime);
      for (std::size_t i = 0; i < _pickUpBall_List.size(); ++i) {
        Ball& ball = *_pickUpBall_List[i];
        const Vec3 a = from[i];
        const Vec3 b = _turnStartPosition;
        ball.node().set_local_position(
            Vec3{engine::lerp(a.x, b.x, t), engine::lerp(a.y, b.y, t), engine::lerp(a.z, b.z, t)});
        ball.material_Model()->color = Color::lerp(ColorSet::Color_PickUp(), ball_color, t);
        ball.material_Shadow()->color =
            Color::lerp(ColorSet::Color_PickUp_Shadow(), shadow_color, t);
      }
      elapsed += co_await engine::next_step();
    }

    for (Ball* ball : _pickUpBall_List) {
      ball->node().set_local_position(_turnStartPosition);
      ball->transform_Model().set_local_position(Vec3{0, 0, kJoinedModelDepth});
      ball->SetModelMaterial(MaterialHolder::Material_PlayerBall());
      ball->SetShadowMaterial(MaterialHolder::Material_BallShadow());
      ball->set_place(Ball::Place::Ready);
      _ball_List.push_back(ball);
      _ball_ReadyToShoot_List.push_back(ball);
      _originBallCount = saturating_add(_originBallCount, 1);
    }
    ReserveLists();
    SetBallCountText(_originBallCount);
    UpdateBallCountPosition();
    SoundPlayer_Imp::Play_Success(1);
    _textMesh_BallAdd->text = fmt::format("+{0}", _pickUpBall_List.size());

    // The "+N" label rises and fades.
    const Vec3 start = _turnStartPosition + Vec3{0, 2 * kBallRadius, -0.6f};
    const Vec3 end = start + Vec3{0, kAddLabelRise, 0};
    _transform_StartBall->set_local_position(_turnStartPosition);
    _transform_BallAdd->set_active(true);
    elapsed = 0;
    for (;;) {
      const float t = engine::clamp01(elapsed / kAddLabelTime);
      const float rise = engine::clamp01(CurveHolder::DeAcceleratedRising()(t));
      const float fade = engine::clamp01(CurveHolder::AcceleratedRising()(t));
      _transform_BallAdd->set_local_position(
          Vec3{start.x, engine::lerp(start.y, end.y, rise), start.z});
      _textMesh_BallAdd->color = Color::lerp(ball_color, ball_color.with_alpha(0), fade);
      // Tested after the label is updated, so the state at t = 1 is applied before the label is
      // hidden.
      if (elapsed >= kAddLabelTime) break;
      elapsed += co_await engine::next_step();
    }
    _transform_BallAdd->set_active(false);
  }

  // The joined balls are hidden, not returned to the pool, since _ball_List and
  // _ball_ReadyToShoot_List still point at them; only the pick-up list lets go.
  for (Ball* ball : _pickUpBall_List) ball->node().set_active(false);
  _pickUpBall_List.clear();

  while (!_thread_Move_List.empty() || !_thread_GatherBall_List.empty())
    co_await engine::next_step();
  // Only raises the flag; the callback stored by AddBall is not called from this coroutine.
  _addBallEndDue = true;
}

}  // namespace zintara
