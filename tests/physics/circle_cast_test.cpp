// The aim guide's probe: a circle swept against the layers it names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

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

// The first touch of a circle of radius r swept from o along unit u against
// an axis-aligned box, worked out by hand: the box grown by r along each axis,
// and a circle of r around each corner.
float FirstTouch(Vec2 o, Vec2 u, float r, Vec2 centre, Vec2 half) {
  constexpr float kNone = std::numeric_limits<float>::infinity();
  auto in_box = [&](Vec2 lo, Vec2 hi) {
    float t_in = 0, t_out = kNone;
    const float os[2] = {o.x, o.y}, us[2] = {u.x, u.y}, los[2] = {lo.x, lo.y},
                his[2] = {hi.x, hi.y};
    for (int a = 0; a < 2; ++a) {
      if (us[a] == 0) {
        if (os[a] < los[a] || os[a] > his[a]) return kNone;
        continue;
      }
      float t1 = (los[a] - os[a]) / us[a], t2 = (his[a] - os[a]) / us[a];
      if (t1 > t2) std::swap(t1, t2);
      t_in = std::max(t_in, t1);
      t_out = std::min(t_out, t2);
    }
    return t_in <= t_out ? t_in : kNone;
  };
  auto in_circle = [&](Vec2 c) {
    Vec2 rel = o - c;
    float b = Vec2::dot(rel, u), k = rel.sqr_length() - r * r;
    if (k <= 0) return 0.0f;
    float disc = b * b - k;
    if (b >= 0 || disc < 0) return kNone;
    return -b - std::sqrt(disc);
  };
  float t = std::min(in_box(centre - Vec2{half.x + r, half.y}, centre + Vec2{half.x + r, half.y}),
                     in_box(centre - Vec2{half.x, half.y + r}, centre + Vec2{half.x, half.y + r}));
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      t = std::min(t, in_circle(centre + Vec2{sx * half.x, sy * half.y}));
  return t;
}

TEST_F(CircleCastTest, AimsAcrossAFullFieldFindTheNearestBrickOrWall) {
  // The play field: walls left, right and on top, and a brick in most cells
  // of a 6 x 9 grid, some bricks swept by a step since they last moved.
  struct Box {
    Vec2 centre, half;
    Collider* collider;
  };
  std::vector<Box> boxes;
  auto add = [&](Vec2 centre, Vec2 size, int layer) {
    boxes.push_back({centre, size * 0.5f, &scene.box(centre, size, layer)});
  };
  add({-10, 13.5f}, {2, 27}, kLayerStage);
  add({10, 13.5f}, {2, 27}, kLayerStage);
  add({0, 28}, {22, 2}, kLayerStage);
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 6; ++col)
      if ((row * 7 + col * 3) % 5 != 0)
        add({-7.5f + 3.0f * static_cast<float>(col), 3.0f + 2.6f * static_cast<float>(row)},
            {2.9f, 1.9f}, kLayerBrick);
  scene.world.step(kDt);
  // Moved after the step: the cast must see them where they are now.
  for (std::size_t i = 3; i < boxes.size(); i += 4) {
    boxes[i].centre.y -= 0.65f;
    boxes[i].collider->node().set_position(boxes[i].centre);
  }

  int compared = 0;
  for (float x : {-8.6f, -4.1f, 0.0f, 2.7f, 8.6f}) {
    for (float angle = 10; angle <= 170; angle += 2.5f) {
      const float a = angle * engine::kDeg2Rad;
      const Vec2 o{x, 0.36f}, u{std::cos(a), std::sin(a)};
      // Box2D's polygons carry a skin of 0.01 and its cast a slop of 0.005:
      // each true touch lies between those of a slightly larger and a
      // slightly smaller circle.
      constexpr float kInf = std::numeric_limits<float>::infinity();
      float lo = kInf, hi = kInf;
      const Collider* nearest = nullptr;
      std::vector<float> los;
      for (const Box& b : boxes) {
        los.push_back(FirstTouch(o, u, kBallRadius + 0.01f, b.centre, b.half));
        lo = std::min(lo, los.back());
        float t = FirstTouch(o, u, kBallRadius, b.centre, b.half);
        if (t < hi) {
          hi = t;
          nearest = b.collider;
        }
      }
      auto hit = scene.world.circle_cast(o, kBallRadius, u, 54, brick_and_stage);
      ASSERT_TRUE(hit) << "x " << x << " angle " << angle;
      EXPECT_GE(hit->distance, lo - 1e-3f) << "x " << x << " angle " << angle;
      EXPECT_LE(hit->distance, hi + 1e-3f) << "x " << x << " angle " << angle;
      // Whichever circle is right, the nearest box is plain unless another
      // could touch as soon.
      int rivals = 0;
      for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].collider != nearest && los[i] <= hi) ++rivals;
      if (rivals == 0) {
        EXPECT_EQ(hit->collider, nearest) << "x " << x << " angle " << angle;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 250);
}

TEST_F(CircleCastTest, FindsABallWhereItIsNowBetweenSteps) {
  Body& ball = scene.ball({0, 4}, {30, 0});
  scene.steps(3);  // its box in the tree covers its last step's sweep
  const Vec2 at = ball.node().position().xy();
  auto hit = scene.world.circle_cast({at.x, 0}, kBallRadius, {0, 1}, 54, layer_bit(kLayerBall));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &PhysicsScene::collider_of(ball));
  EXPECT_NEAR(hit->distance, at.y - 2 * kBallRadius, 1e-3f);
  // Beside its path now, though inside the box of its sweep.
  EXPECT_FALSE(
      scene.world.circle_cast({at.x - 0.9f, 0}, kBallRadius, {0, 1}, 54, layer_bit(kLayerBall)));
}

}  // namespace
}  // namespace zintara::physics::testing
