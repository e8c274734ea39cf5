#pragma once
// The game's pool: balls, pick-ups, bricks and debris pieces, filled at start
// so a game does not create objects until a need exceeds these numbers.
//
// Those classes live in the game layer above, so their templates come from
// there, before Initialize:
//
//   auto& pool = scene.create_child("ObjectPool").add_component<ObjectPool_Imp>();
//   pool.SetTemplates<Ball, BallPickUp, Brick, BrickBreakEffect>(
//       make_ball, make_pick_up, make_brick, make_break_effect);
//   pool.Initialize();
//   Ball* ball = ObjectPool::GetObject<Ball>(shooter_node);

#include <functional>
#include <utility>

#include "data/object_pool.h"

namespace zintara {

class ObjectPool_Imp : public ObjectPool {
 public:
  static constexpr int kPrefillBall = 100;
  static constexpr int kPrefillBallPickUp = 10;
  static constexpr int kPrefillBrick = 60;
  static constexpr int kPrefillBrickBreakEffect = 300;

  template <class Ball, class BallPickUp, class Brick, class BrickBreakEffect>
  void SetTemplates(PoolTemplate<Ball> ball, PoolTemplate<BallPickUp> pickUp,
                    PoolTemplate<Brick> brick, PoolTemplate<BrickBreakEffect> breakEffect) {
    register_ = [this, ball = std::move(ball), pickUp = std::move(pickUp), brick = std::move(brick),
                 breakEffect = std::move(breakEffect)] {
      RegisterTemplate<Ball>(ball);
      RegisterTemplate<Brick>(brick);
      RegisterTemplate<BrickBreakEffect>(breakEffect);
      RegisterTemplate<BallPickUp>(pickUp);
    };
    fill_ = [this] {
      Fill<Ball>(kPrefillBall);
      Fill<BallPickUp>(kPrefillBallPickUp);
      Fill<Brick>(kPrefillBrick);
      Fill<BrickBreakEffect>(kPrefillBrickBreakEffect);
    };
  }

 protected:
  // Registers the templates and fills the pool, once; without templates the
  // pool stays empty (logged) and every request yields none.
  void Initialize_Instance() override;

 private:
  std::function<void()> register_;
  std::function<void()> fill_;
  bool filled_ = false;
};

}  // namespace zintara
