#pragma once
// The game's pool: balls, pick-ups, bricks and debris pieces, filled at start
// so a game does not create objects until a need exceeds these numbers.
//
// Those classes live in the game layer above, so their templates come from
// there. Each game type registers its own template with its prefill count
// (the field's types and the ball arrive from different parts of the game);
// templates set before Initialize are registered and filled by it, a
// template set afterwards is registered and filled at once:
//
//   auto& pool = scene.create_child("ObjectPool").add_component<ObjectPool_Imp>();
//   pool.SetTemplate<Brick>(make_brick, ObjectPool_Imp::kPrefillBrick);
//   pool.SetTemplates<Ball, BallPickUp, Brick, BrickBreakEffect>(  // or all four at once
//       make_ball, make_pick_up, make_brick, make_break_effect);
//   pool.Initialize();
//   Ball* ball = ObjectPool::GetObject<Ball>(shooter_node);

#include <functional>
#include <utility>
#include <vector>

#include "data/object_pool.h"

namespace zintara {

class ObjectPool_Imp : public ObjectPool {
 public:
  static constexpr int kPrefillBall = 100;
  static constexpr int kPrefillBallPickUp = 10;
  static constexpr int kPrefillBrick = 60;
  static constexpr int kPrefillBrickBreakEffect = 300;

  // One type's template and how many of it to make at start.
  template <class T>
  void SetTemplate(PoolTemplate<T> factory, int prefill) {
    if (!factory) return;
    auto registration = [this, factory = std::move(factory)] { RegisterTemplate<T>(factory); };
    auto fill = [this, prefill] { Fill<T>(prefill); };
    if (filled_) {
      registration();
      fill();
      return;
    }
    register_.push_back(std::move(registration));
    fill_.push_back(std::move(fill));
  }

  template <class Ball, class BallPickUp, class Brick, class BrickBreakEffect>
  void SetTemplates(PoolTemplate<Ball> ball, PoolTemplate<BallPickUp> pickUp,
                    PoolTemplate<Brick> brick, PoolTemplate<BrickBreakEffect> breakEffect) {
    SetTemplate<Ball>(std::move(ball), kPrefillBall);
    SetTemplate<BallPickUp>(std::move(pickUp), kPrefillBallPickUp);
    SetTemplate<Brick>(std::move(brick), kPrefillBrick);
    SetTemplate<BrickBreakEffect>(std::move(breakEffect), kPrefillBrickBreakEffect);
  }

 protected:
  // Registers the templates and fills the pool, once; without templates the
  // pool stays empty (logged) and every request yields none.
  void Initialize_Instance() override;

 private:
  std::vector<std::function<void()>> register_;
  std::vector<std::function<void()>> fill_;
  bool filled_ = false;
};

}  // namespace zintara
