// A broken brick stops touching at the next physics step, even when that
// step falls in the same frame (time scale above 1) before the generator
// takes the brick away; contacts already begun in the breaking step still
// reach it and let their balls pass.

#include <gtest/gtest.h>

#include "../shooting/shooter_scene.h"
#include "game/field/brick.h"
#include "game/shooting/ball.h"
#include "physics/body.h"

namespace zintara {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::ShooterScene;

constexpr float kSpeed = 0.288f * 60;

class BrokenBrickTest : public ::testing::Test {
 protected:
  Ball& Launch(Vec2 at, int power) {
    Ball* ball = ObjectPool::GetObject<Ball>(scene_.field().field());
    ball->Initialize(0.36f);
    ball->node().set_local_position(Vec3{at, 0});
    ball->node().set_active(true);
    ball->set_power(power);
    ball->Shoot(Vec3{0, kSpeed, 0}, nullptr);
    balls_.push_back(ball);
    return *ball;
  }
  // A fixed step with no frame work, keeping each ball's velocity before the
  // step as the shooter does.
  void FixedStep() {
    for (Ball* b : balls_) b->set_velocity_Previous(b->rigidbody().velocity());
    scene_.FixedStepOnly();
  }
  // Fixed steps, each in a frame of its own, until `brick` is hit.
  bool FramesUntilHit(const Brick& brick, int hp) {
    for (int i = 0; i < 300; ++i) {
      for (Ball* b : balls_) b->set_velocity_Previous(b->rigidbody().velocity());
      scene_.Frame();
      if (brick.HP() != hp) return true;
    }
    return false;
  }
  Brick& Place(int hp) {
    // Column 2 (x = -1.5), row 3: the lower face at y = 7 - 0.95.
    scene_.field().Continue({{2, 3, hp}});
    return *scene_.field().generator().brick_List().front();
  }
  static void ExpectStraightUp(const Ball& ball) {
    EXPECT_NEAR(ball.rigidbody().velocity().x, 0, 1e-4);
    EXPECT_NEAR(ball.rigidbody().velocity().y, kSpeed, 1e-3);
  }

  ShooterScene scene_;
  std::vector<Ball*> balls_;
};

TEST_F(BrokenBrickTest, PowerToSpareGoesOnStraightThroughTwoFixedStepsOfOneFrame) {
  Brick& brick = Place(3);
  Ball& ball = Launch({-1.5f, 0.36f}, 5);
  // No frame work at all: the generator does not run between the breaking
  // step and the next one.
  for (int i = 0; i < 300 && brick.HP() == 3; ++i) FixedStep();
  ASSERT_EQ(brick.HP(), -2);
  EXPECT_EQ(ball.power(), 2);
  ExpectStraightUp(ball);
  // The generator has not run yet: the brick is broken but still there.
  ASSERT_EQ(scene_.field().generator().brick_Expired_List().size(), 1u);

  // The second step of the frame.
  const float y = ball.node().position().y;
  FixedStep();
  ExpectStraightUp(ball);
  EXPECT_NEAR(ball.node().position().y - y, 0.288f, 1e-3f) << "no bounce in the second step";
  EXPECT_EQ(brick.HP(), -2);
  EXPECT_EQ(ball.power(), 2);

  // And once the frame goes on, the ball keeps flying up.
  scene_.Frame();
  EXPECT_GT(ball.rigidbody().velocity().y, 0);
}

TEST_F(BrokenBrickTest, ASecondBallInTheBreakingStepPassesAndChangesNothing) {
  Brick& brick = Place(3);
  Ball& left = Launch({-2.0f, 0.36f}, 3);
  Ball& right = Launch({-1.0f, 0.36f}, 3);
  ASSERT_TRUE(FramesUntilHit(brick, 3));
  // Both touched in the same step: the first broke it exactly (and keeps
  // its bounce), the second found it broken and goes on.
  EXPECT_EQ(brick.HP(), 0);
  const bool left_bounced = left.rigidbody().velocity().y < 0;
  const bool right_bounced = right.rigidbody().velocity().y < 0;
  EXPECT_NE(left_bounced, right_bounced);
  Ball& passing = left_bounced ? right : left;
  ExpectStraightUp(passing);
  EXPECT_EQ(passing.power(), 3);
  EXPECT_EQ(scene_.field().generator().breakEffect_List().size(), 24u) << "one burst";

  FixedStep();
  ExpectStraightUp(passing);
}

TEST_F(BrokenBrickTest, ABrokenBrickLeavesTheBrickLayerUntilItIsSetUpAgain) {
  Brick& brick = Place(1);
  const Vec3 at = brick.node().local_position();
  auto& world = scene_.world();
  const auto mask = world.layers().mask_of({"Brick"});
  auto cast = [&] {
    world.step(engine::Time::kFixedDelta);
    return world.circle_cast({-1.5f, 0.36f}, 0.36f, {0, 1}, 20, mask).has_value();
  };
  ASSERT_TRUE(cast());
  ASSERT_FALSE(brick.DealDamage(3, {0, 1}, {-1.5f, 6.05f}, nullptr, {}));
  EXPECT_FALSE(cast());
  // A reuse (as the pool does) makes a brick like a new one.
  brick.Initialize(2, 3, 4, {});
  brick.node().set_local_position(at);
  brick.collider().set_enabled(true);
  EXPECT_TRUE(cast());
}

}  // namespace
}  // namespace zintara
