// The ball's side of a contact: damage through the brick, bounce or pass.

#include "game/shooting/ball.h"

#include <gtest/gtest.h>

#include "engine/renderers.h"
#include "game/field/brick.h"
#include "physics/body.h"
#include "physics/collider.h"
#include "shooter_scene.h"

namespace zintara {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::ShooterScene;

constexpr float kSpeed = 0.288f * 60;

class BallTest : public ::testing::Test {
 protected:
  // A ball from the pool at (x, y), launched with `velocity`.
  Ball& Launch(Vec2 at, Vec2 velocity, int power) {
    Ball* ball = ObjectPool::GetObject<Ball>(scene_.field().field());
    ball->Initialize(0.36f);
    ball->node().set_local_position(Vec3{at, 0});
    ball->node().set_active(true);
    ball->set_power(power);
    ball->Shoot(Vec3{velocity, 0}, nullptr);
    return *ball;
  }
  // Fixed steps as the shooter runs them: the velocity before the step is
  // kept as the previous one. Stops once `until` holds.
  template <class F>
  int StepUntil(Ball& ball, F until, int max = 300) {
    for (int i = 0; i < max; ++i) {
      ball.set_velocity_Previous(ball.rigidbody().velocity());
      scene_.Frame();
      if (until()) return i + 1;
    }
    return -1;
  }

  ShooterScene scene_;
};

TEST_F(BallTest, PowerFiveGoesThroughThreeThenBouncesOffTwo) {
  // Column 2 (x = -1.5): 3 hit points in row 3, 2 in row 6, straight above the ball.
  scene_.field().Continue({{2, 3, 3}, {2, 6, 2}});
  const auto& bricks = scene_.field().generator().brick_List();
  ASSERT_EQ(bricks.size(), 2u);
  Brick& low = *bricks[0];
  Brick& high = *bricks[1];
  Ball& ball = Launch({-1.5f, 0.36f}, {0, kSpeed}, 5);

  ASSERT_GT(StepUntil(ball, [&] { return low.HP() != 3; }), 0);
  EXPECT_EQ(low.HP(), -2);
  EXPECT_EQ(ball.power(), 2);
  EXPECT_TRUE(ball.isHitted());
  // On as before the contact: straight up at the same speed.
  EXPECT_NEAR(ball.rigidbody().velocity().x, 0, 1e-4);
  EXPECT_NEAR(ball.rigidbody().velocity().y, kSpeed, 1e-3);

  ASSERT_GT(StepUntil(ball, [&] { return high.HP() != 2; }), 0);
  EXPECT_EQ(high.HP(), 0);
  EXPECT_EQ(ball.power(), 2);
  // Broken exactly: the bounce stands.
  EXPECT_NEAR(ball.rigidbody().velocity().y, -kSpeed, 1e-3);
}

TEST_F(BallTest, PowerOneBouncesOffALiveBrick) {
  scene_.field().Continue({{2, 3, 3}});
  Brick& brick = *scene_.field().generator().brick_List()[0];
  Ball& ball = Launch({-1.5f, 0.36f}, {0, kSpeed}, 1);
  ASSERT_GT(StepUntil(ball, [&] { return brick.HP() != 3; }), 0);
  EXPECT_EQ(brick.HP(), 2);
  EXPECT_EQ(ball.power(), 1);
  EXPECT_LT(ball.rigidbody().velocity().y, 0);
}

TEST_F(BallTest, WallsBounceWithoutCountingAsAHit) {
  Ball& ball = Launch({0, 10}, {kSpeed, 0}, 1);
  ASSERT_GT(StepUntil(ball, [&] { return ball.rigidbody().velocity().x < 0; }), 0);
  EXPECT_FALSE(ball.isHitted());
  EXPECT_NEAR(ball.rigidbody().velocity().x, -kSpeed, 1e-3);
}

TEST_F(BallTest, AShotClearsTheLastFlightsHit) {
  scene_.field().Continue({{2, 3, 50}});
  Ball& ball = Launch({-1.5f, 0.36f}, {0, kSpeed}, 1);
  ASSERT_GT(StepUntil(ball, [&] { return ball.isHitted(); }), 0);
  ball.Sleep();
  ball.Shoot(Vec3{0, kSpeed, 0}, nullptr);
  EXPECT_FALSE(ball.isHitted());
  EXPECT_TRUE(ball.onMoving());
  EXPECT_FALSE(ball.rigidbody().is_kinematic());
}

TEST_F(BallTest, SleepStopsTheBallAndTakesItOutOfTheSimulation) {
  Ball& ball = Launch({0, 5}, {3, 4}, 1);
  ball.Sleep();
  EXPECT_FALSE(ball.onMoving());
  EXPECT_TRUE(ball.rigidbody().is_kinematic());
  EXPECT_FALSE(ball.collider().enabled());
  EXPECT_EQ(ball.rigidbody().velocity(), (Vec2{0, 0}));
  // Already kinematic: only the collider is touched.
  ball.collider().set_enabled(true);
  ball.Sleep();
  EXPECT_FALSE(ball.collider().enabled());
}

TEST_F(BallTest, InitializeMakesAnIdleBallWithErasedTrails) {
  Ball& ball = Launch({0, 5}, {0, kSpeed}, 3);
  scene_.Frames(10);
  EXPECT_GT(ball.trail().point_count(), 0u);
  ball.Initialize(0.36f);
  EXPECT_FALSE(ball.onMoving());
  EXPECT_TRUE(ball.rigidbody().is_kinematic());
  EXPECT_FALSE(ball.collider().enabled());
  EXPECT_FLOAT_EQ(ball.collider().radius(), 0.36f);
  EXPECT_FLOAT_EQ(ball.transform_Model().local_scale().x, 0.72f);
  EXPECT_EQ(ball.trail().point_count(), 0u);
  EXPECT_FLOAT_EQ(ball.trail().time, 0);
  EXPECT_FALSE(ball.trail().enabled);
  EXPECT_EQ(ball.callback_Trigger(), nullptr);
  // The shadow sits 0.1 behind, moved by the shadow offset.
  const Vec3 s = ball.transform_Shadow().local_position();
  EXPECT_NEAR(s.x, 0.1f, 1e-6);
  EXPECT_NEAR(s.y, -0.2f, 1e-6);
  EXPECT_NEAR(s.z, 0.1f, 1e-6);
}

TEST_F(BallTest, EachBallColoursItsOwnMaterials) {
  Ball& a = Launch({0, 5}, {0, kSpeed}, 1);
  Ball& b = Launch({2, 5}, {0, kSpeed}, 1);
  a.material_Model()->color = engine::Color{1, 0, 0, 1};
  EXPECT_NE(b.material_Model()->color, a.material_Model()->color);
  EXPECT_EQ(a.renderer_Model().material, a.material_Model());
}

}  // namespace
}  // namespace zintara
