// The aim guide's probe: a circle swept against the layers it names.

#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.h"

namespace zintara::physics::testing {
namespace {

using engine::Vec2;

class CircleCastTest : public ::testing::Test {
 protected:
  PhysicsScene scene;
  LayerMask brick_and_stage = scene.world.layers().mask_of({"Brick", "Stage"});
  LayerMask stage_only = scene.world.layers().mask_of({"Stage"});
};

TEST_F(CircleCastTest, CircleStraightUpStopsWhereItTouchesTheLowerFace) {
  // Lower face at 9.5: the centre travels 9.5 - 0.36.
  BoxCollider& brick = scene.box({0, 10.45f}, {2.9f, 1.9f}, kLayerBrick);
  auto hit = scene.world.circle_cast({0, 0}, kBallRadius, {0, 1}, 54, brick_and_stage);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.14f, 1e-3f);
  EXPECT_EQ(hit->collider, &brick);
  EXPECT_NEAR(hit->point.y, 9.5f, 0.02f);
  EXPECT_NEAR(hit->normal.x, 0.0f, 1e-5f);
  EXPECT_NEAR(hit->normal.y, -1.0f, 1e-5f);
}

TEST_F(CircleCastTest, DirectionNeedNotBeUnitAndTheNearestOfSeveralWins) {
  scene.box({0, 15}, {2, 2}, kLayerBrick);
  BoxCollider& near = scene.box({0, 6}, {2, 2}, kLayerStage);
  auto hit = scene.world.circle_cast({0, 0}, kBallRadius, {0, 7}, 54, brick_and_stage);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &near);
  EXPECT_NEAR(hit->distance, 5 - kBallRadius, 1e-3f);
}

TEST_F(CircleCastTest, OnlyTheMaskedLayersAndNoTriggersAreSeen) {
  BoxCollider& stage = scene.box({0, 20}, {4, 2}, kLayerStage);
  BoxCollider& brick = scene.box({0, 12}, {4, 2}, kLayerBrick);
  scene.box({0, 8}, {4, 2}, kLayerDefault);
  BoxCollider& trigger = scene.box({0, 4}, {4, 2}, kLayerBrick);
  trigger.set_is_trigger(true);

  struct Case {
    LayerMask mask;
    Collider* expected;
  } cases[] = {
      {brick_and_stage, &brick},
      {stage_only, &stage},
      {layer_bit(kLayerBall), nullptr},
      {0, nullptr},
  };
  for (const Case& c : cases) {
    auto hit = scene.world.circle_cast({0, 0}, kBallRadius, {0, 1}, 54, c.mask);
    EXPECT_EQ(hit ? hit->collider : nullptr, c.expected) << "mask " << c.mask;
  }
}

TEST_F(CircleCastTest, CornerHitsTouchTheCorner) {
  // Aimed along the diagonal at the corner (4, 4): the centre stops 0.36 short of it.
  scene.box({5, 5}, {2, 2}, kLayerBrick);
  auto hit = scene.world.circle_cast({0, 0}, kBallRadius, {1, 1}, 54, brick_and_stage);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4 * std::sqrt(2.0f) - kBallRadius, 3e-3f);
  EXPECT_NEAR(hit->point.x, 4.0f, 0.01f);
  EXPECT_NEAR(hit->point.y, 4.0f, 0.01f);
  EXPECT_NEAR(hit->normal.x, -std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(hit->normal.y, -std::sqrt(0.5f), 1e-3f);
}

TEST_F(CircleCastTest, MissesBeyondTheDistanceAndBesideThePath) {
  scene.box({0, 30}, {4, 2}, kLayerBrick);
  scene.box({5, 5}, {2, 2}, kLayerBrick);
  EXPECT_FALSE(scene.world.circle_cast({0, 0}, kBallRadius, {0, 1}, 20, brick_and_stage));
  EXPECT_TRUE(scene.world.circle_cast({0, 0}, kBallRadius, {0, 1}, 54, brick_and_stage));
}

TEST_F(CircleCastTest, StartingInsideAColliderHitsAtZero) {
  // A ball against the right wall aiming right (the wall's inner face at 9).
  BoxCollider& wall = scene.box({27, 9}, {36, 36}, kLayerStage);
  auto hit = scene.world.circle_cast({8.9f, 1}, kBallRadius, {1, 0.2f}, 54, stage_only);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &wall);
  EXPECT_EQ(hit->distance, 0.0f);
}

TEST_F(CircleCastTest, CircleTargetsAreHitExactly) {
  engine::Node& n = scene.root.create_child("Round");
  n.set_position(Vec2{3, 8});
  auto& round = n.add_component<CircleCollider>(scene.world, 1.0f);
  round.set_layer(kLayerBrick);
  auto hit = scene.world.circle_cast({3, 0}, kBallRadius, {0, 1}, 54, brick_and_stage);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8 - 1 - kBallRadius, 1e-5f);
  EXPECT_NEAR(hit->point.y, 7.0f, 1e-5f);
}

TEST_F(CircleCastTest, FollowsNodesMovedScaledOrDisabledSinceTheLastStep) {
  BoxCollider& brick = scene.box({0, 10}, {2, 2}, kLayerBrick);
  scene.world.step(kDt);

  brick.node().set_position(Vec2{0, 6});  // lower face now at 5
  auto hit = scene.world.circle_cast({0, 0}, kBallRadius, {0, 1}, 54, brick_and_stage);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5 - kBallRadius, 1e-3f);

  brick.node().set_local_scale(2.0f);  // lower face now at 4
  hit = scene.world.circle_cast({0, 0}, kBallRadius, {0, 1}, 54, brick_and_stage);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4 - kBallRadius, 1e-3f);

  brick.node().set_active(false);
  EXPECT_FALSE(scene.world.circle_cast({0, 0}, kBallRadius, {0, 1}, 54, brick_and_stage));
  brick.node().set_active(true);
  brick.set_enabled(false);
  EXPECT_FALSE(scene.world.circle_cast({0, 0}, kBallRadius, {0, 1}, 54, brick_and_stage));
}

TEST_F(CircleCastTest, BadArgumentsGiveNoHit) {
  scene.box({0, 5}, {2, 2}, kLayerBrick);
  EXPECT_FALSE(scene.world.circle_cast({0, 0}, kBallRadius, {0, 0}, 54, brick_and_stage));
  EXPECT_FALSE(
      scene.world.circle_cast({0, 0}, kBallRadius, {0, 1}, std::nanf(""), brick_and_stage));
}

}  // namespace
}  // namespace zintara::physics::testing
