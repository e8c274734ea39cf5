// The fixed-step side of a volley: launching, steering, landing, gathering,
// the turn-end watcher and the clearing of a volley that hit nothing.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "data/material_holder.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"
#include "game/field/ball_pick_up.h"
#include "game/field/brick_generator.h"
#include "game/shooting/flight_steering.h"
#include "game/shooting/shooter.h"
#include "physics/body.h"
#include "physics/collider.h"

namespace zintara {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Advances one ball's task by one fixed step. True keeps the task for another step, false means it
// is finished. The launch and the move between lists fall on different steps, so a launched ball
// still counts as ready until its next step, where it joins the flying balls and is steered at
// once.
bool Shooter::StepMove(BallMoveTask& task) {
  Ball& ball = *task.ball;
  switch (task.phase) {
    case BallMoveTask::Phase::Waiting:
      if (_moveStep < task.launchStep) return true;
      Launch(task);
      task.phase = BallMoveTask::Phase::Joining;
      return true;
    case BallMoveTask::Phase::Joining:
      MoveBall(_ball_ReadyToShoot_List, _ball_OnMove_List, ball, Ball::Place::OnMove);
      RemoveBall(_ball_Spare_List, ball);
      // The label counts power, not balls: with 10 waiting, a ball of power 3 takes it to 7.
      _readyPower -= ball.power();
      SetBallCountText(_readyPower);
      task.phase = BallMoveTask::Phase::Steering;
      [[fallthrough]];
    case BallMoveTask::Phase::Steering:
      // Landed elsewhere, or the volley was cleared.
      if (ball.place() != Ball::Place::OnMove) return false;
      if (!Steer(ball)) task.phase = BallMoveTask::Phase::Landed;
      return true;
    case BallMoveTask::Phase::Landed:
      return false;
  }
  return false;
}

void Shooter::Launch(BallMoveTask& task) {
  Ball& ball = *task.ball;
  ball.node().set_active(true);
  const Vec2 direction = FlightSteering::Normalize(task.direction);
  // At the default 0.288 per step and ball speed 1 this gives 0.288 * 1 * 60 = 17.28 units per
  // second.
  const Vec2 velocity =
      direction * (_speedPerFrame * static_cast<float>(_ballSpeed) * kVelocityFactor);
  ball.Shoot(Vec3{velocity, 0}, this);
}

namespace {

// Bit for bit: +0 and -0 aim differently.
bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SameBits(Vec2 a, Vec2 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

}  // namespace

// The step's length depends only on the speed settings, so speed lost or gained in a collision is
// restored here. The result is kept on the ball and reused while the velocity and both settings
// are unchanged, which saves the trigonometry.
Vec2 Shooter::SteeringStep(Ball& ball, Vec2 velocity) const {
  Ball::Steering& last = ball.steering();
  if (last.valid && SameBits(last.velocity, velocity) && last.ballSpeed == _ballSpeed &&
      SameBits(last.speedPerFrame, _speedPerFrame))
    return last.step;
  const float angle = FlightSteering::ClampFlightAngle(FlightSteering::FlightAngle(velocity));
  const float rad = angle * engine::kDeg2Rad;
  const Vec2 v = Vec2{std::cos(rad), std::sin(rad)} * static_cast<float>(_ballSpeed);
  const Vec2 step = v * _speedPerFrame;
  last = Ball::Steering{velocity, step, _ballSpeed, _speedPerFrame, true};
  return step;
}

bool Shooter::Steer(Ball& ball) {
  const Vec2 velocity = ball.rigidbody().velocity();
  const Vec2 step = SteeringStep(ball, velocity);
  // Looks one step ahead so that the ball is stopped before it passes the line: at y 0.5 with a
  // step of -0.2 it would reach 0.3, below 0.36, and lands now.
  const float predictedY = ball.node().local_position().y + step.y;
  if (predictedY <= _bottomLine) {
    Land(ball, step);
    return false;
  }
  ball.set_velocity_Previous(velocity);
  ball.rigidbody().set_velocity(step * kVelocityFactor);
  return true;
}

void Shooter::Land(Ball& ball, Vec2 step) {
  // Must run while the ball is still listed as flying. One hit among the flying balls is enough to
  // keep the flag down; once set, it makes CheckClear start the clearing.
  if (!ball.isHitted() && !_returnedEmptyBall &&
      std::none_of(_ball_OnMove_List.begin(), _ball_OnMove_List.end(),
                   [](const Ball* b) { return b->isHitted(); }))
    _returnedEmptyBall = true;

  ball.Sleep();
  const Vec3 p = ball.node().local_position();
  const float x = FlightSteering::LandingX(p.xy(), step, _bottomLine);
  ball.node().set_local_position(Vec3{x, _bottomLine, p.z});

  // The first ball to land fixes the gathering point for the whole volley, so the count may only
  // rise after this test. The ball itself stays at the unclamped x and slides over from there.
  if (_returnBallCount == 0) {
    _turnEndPosition = Vec3{FlightSteering::ClampLandingX(x), _bottomLine, p.z};
    _transform_EndBall->set_local_position(_turnEndPosition);
    ShowEndMarker(true);
  }
  _returnBallCount += ball.power();
  ball.set_onDirect(true);
  MoveBall(_ball_OnMove_List, _ball_OnGather_List, ball, Ball::Place::OnGather);
  _thread_GatherBall_List.push_back(BallGatherTask{&ball, BallGatherTask::Phase::Moving, 0});
}

// Slides a landed ball to the gathering point, then keeps its node active for the trail time. From
// a distance of 2, steps of 0.576 leave 1.424, 0.848 and 0.272, and the fourth call snaps it into
// place.
bool Shooter::StepGather(BallGatherTask& task, float dt) {
  Ball& ball = *task.ball;
  if (task.phase == BallGatherTask::Phase::Moving) {
    if (ball.onDirect()) {
      const Vec3 p = ball.node().local_position();
      const Vec2 to = _turnEndPosition.xy() - p.xy();
      const float distance = to.length();
      // Also catches a distance of zero, as for a ball already on the point, before the division
      // below.
      if (distance < kGatherStep) {
        ball.node().set_local_position(_turnEndPosition);
        ball.set_onDirect(false);
      } else {
        const Vec2 next = p.xy() + to * (kGatherStep / distance);
        ball.node().set_local_position(Vec3{next, p.z});
      }
      return true;
    }
    // The ball leaves the gathering list before its trail wait, so the turn end is not held up by
    // trails.
    MoveBall(_ball_OnGather_List, _ball_TurnEnded_List, ball, Ball::Place::TurnEnded);
    task.phase = BallGatherTask::Phase::TrailWait;
    task.elapsed = 0;
    // The wait's first step counts nothing.
    return true;
  }
  task.elapsed += dt;
  if (task.elapsed < Ball::kTrailTime) return true;
  ball.node().set_active(false);
  return false;
}

// Waits in order for the last launch, the last landing, then gathering and falling pick-ups. An
// empty volley can only start clearing during the first two waits.
engine::Task Shooter::Thread_CheckTurnEnd() {
  while (!_ball_ReadyToShoot_List.empty()) {
    CheckClear();
    co_await engine::next_step();
  }
  ShowStartMarker(false);
  _transform_BallCount->set_active(false);
  while (!_ball_OnMove_List.empty()) {
    CheckClear();
    co_await engine::next_step();
  }
  while (!_ball_OnGather_List.empty() || !_thread_PickUpDrop_List.empty())
    co_await engine::next_step();

  // Pick-ups about to reach the bottom row count as collected.
  for (BallPickUp* pickUp : BrickGenerator::GetBottomPickUp_List())
    if (pickUp) AddPickUpBall(*pickUp, pickUp->node().position().xy());

  while (_thread_Skip.running) co_await engine::next_step();
  _turnEndDue = true;
}

void Shooter::CheckClear() {
  // The flag stays set while this is called every step; without the running test the clearing
  // would restart each time and never finish.
  if (!_thread_Skip.running && _returnedEmptyBall) Skip_AllClear();
}

void Shooter::Skip_AllClear() {
  SetSkipable(false);
  _thread_Skip = SkipBallTask{};
  _thread_Skip.running = true;
  _thread_Skip.startDelay = kSkipStartDelay;
  _thread_Skip.duration = kSkipDuration;
}

// The first call only records the start colour and counts no time. With a delay and duration of 1
// s each, balls keep their full colour up to 1 s, are half faded at 1.5 s and end at 2 s, or
// sooner once none is flying.
bool Shooter::StepSkip(float dt) {
  SkipBallTask& task = _thread_Skip;
  const bool first = !task.started;
  if (first) {
    task.started = true;
    task.color = BallColor();
    task.elapsed = 0;
  } else {
    task.elapsed += dt;
  }
  const float total = task.startDelay + task.duration;
  if (task.elapsed < total && (first || !_ball_OnMove_List.empty())) {
    const float t = engine::clamp01((task.elapsed - task.startDelay) / task.duration);
    const Color c = Color::lerp(task.color, task.color.with_alpha(0), t);
    const auto& shadow_source = MaterialHolder::Material_BallTrailShadow();
    const Color shadow = shadow_source ? shadow_source->color : ColorSet::Color_Ball_Shadow();
    const Color s = Color::lerp(shadow, shadow.with_alpha(0), t);
    for (Ball* ball : _ball_OnMove_List) {
      ball->material_Model()->color = c;
      ball->material_Trail()->color = c;
      ball->material_TrailShadow()->color = s;
    }
    return true;
  }
  FinishSkip();
  return false;
}

void Shooter::FinishSkip() {
  ShowStartMarker(false);
  // The tasks go together with the lists they work on. Emptying the lists also releases the waits
  // in Thread_CheckTurnEnd.
  _thread_Move_List.clear();
  _thread_GatherBall_List.clear();
  _ball_ReadyToShoot_List.clear();
  _ball_OnMove_List.clear();
  _ball_OnGather_List.clear();
  _ball_Spare_List.clear();
  for (Ball* ball : _ball_List) {
    ball->Sleep();
    ball->set_onDirect(false);
    // Balls that finished gathering keep their place, since their list is not cleared here.
    if (ball->place() != Ball::Place::TurnEnded) ball->set_place(Ball::Place::None);
    ball->node().set_active(false);
  }
}

}  // namespace zintara
