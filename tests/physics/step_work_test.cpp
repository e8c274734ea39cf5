// A step looks only at what changed and at the bodies Box2D may move; these
// cases change things the lists must not miss: hidden or pooled objects,
// nodes moved through a parent, type changes, and objects gone before the
// step that would have looked at them (run under ASan too).

#include <gtest/gtest.h>

#include <vector>

#include "physics_scene.h"

namespace zintara::physics::testing {
namespace {

using engine::Vec2;

class StepWorkTest : public ::testing::Test {
 protected:
  PhysicsScene scene;
};

TEST_F(StepWorkTest, ABodyMovedWhileHiddenSetsOutFromItsNewPlace) {
  // One flew before it was put away; one was made hidden, as a pool fills.
  Body& flown = scene.ball({0, 5}, {6, 0});
  scene.steps(3);
  flown.node().set_active(false);
  engine::Node& hidden = scene.root.create_child("Pooled");
  hidden.set_active(false);
  Body& pooled = hidden.add_component<Body>(scene.world);
  hidden.add_component<CircleCollider>(scene.world, kBallRadius).set_layer(kLayerBall);
  scene.steps(2);
  for (Body* b : {&flown, &pooled}) {
    // Taken out as a pool does: moved and given a velocity while inactive.
    b->node().set_position(Vec2{-4, 2});
    b->set_velocity({0, 3});
    scene.steps(2);
    EXPECT_EQ(b->node().position().xy(), (Vec2{-4, 2}));
    b->node().set_active(true);
    scene.world.step(kDt);
    EXPECT_NEAR(b->node().position().x, -4, 1e-5f);
    EXPECT_NEAR(b->node().position().y, 2 + 3 * kDt, 1e-5f);
    b->node().set_active(false);
  }
}

TEST_F(StepWorkTest, CollidersFollowAParentMovedLongAfterTheirLastChange) {
  engine::Node& row = scene.root.create_child("Row");
  engine::Node& brick = row.create_child("Brick");
  brick.add_component<BoxCollider>(scene.world, Vec2{2, 2}).set_layer(kLayerBrick);
  Body& ball = scene.ball({0, 0}, {0, 0});
  ball.set_kinematic(true);
  scene.steps(5);

  // Only the parent is written; the brick's collider must move with it.
  row.set_position(Vec2{0, 10});
  ball.set_kinematic(false);
  ball.set_velocity({0, 17.28f});
  int hits = 0;
  PhysicsScene::collider_of(ball).on_collision_enter = [&](const Collision& c) {
    ++hits;
    EXPECT_NEAR(c.contact_points[0].y, 9, 0.02f);
  };
  scene.steps(40);
  EXPECT_EQ(hits, 1);
}

TEST_F(StepWorkTest, BodiesFollowTheirNodesOnlyWhileNotStatic) {
  engine::Node& n = scene.root.create_child("Piece");
  n.set_position(Vec2{0, 5});
  Body& piece = n.add_component<Body>(scene.world, BodyType::Static);
  scene.steps(2);
  piece.set_type(BodyType::Dynamic);
  piece.set_velocity({0, 6});
  scene.world.step(kDt);
  EXPECT_NEAR(n.position().y, 5 + 6 * kDt, 1e-5f);

  piece.set_type(BodyType::Static);
  const Vec2 rest = n.position().xy();
  scene.steps(3);
  EXPECT_EQ(n.position().xy(), rest);
  piece.set_type(BodyType::Kinematic);
  piece.set_velocity({6, 0});
  scene.world.step(kDt);
  EXPECT_NEAR(n.position().x, rest.x + 6 * kDt, 1e-5f);
}

TEST_F(StepWorkTest, BodiesUnderAMovingBodyLandWhereBox2DPutThem) {
  // Siblings share a parent frame; the parent, itself a body at the top of
  // its tree, moves between their pulls, so the later sibling must see the
  // parent's new frame.
  engine::Node carrier("Carrier");
  carrier.set_position(Vec2{2, 3});
  engine::Node& a = carrier.create_child("A");
  a.set_local_position(Vec2{1, 0});
  a.add_component<Body>(scene.world).set_velocity({0, -6});
  carrier.add_component<Body>(scene.world).set_velocity({0, 6});
  engine::Node& b = carrier.create_child("B");
  b.set_local_position(Vec2{-1, 0});
  b.add_component<Body>(scene.world).set_velocity({6, 0});
  scene.world.step(kDt);
  EXPECT_NEAR(carrier.position().y, 3 + 6 * kDt, 1e-5f);
  EXPECT_NEAR(b.position().x, 1 + 6 * kDt, 1e-5f);
  EXPECT_NEAR(b.position().y, 3, 1e-5f);
}

TEST_F(StepWorkTest, ABallPutAwayStaysAsleepUntilMovedOrShot) {
  Body& ball = scene.ball({0, 5}, {0, 17.28f});
  scene.steps(2);
  ball.set_velocity({});
  ball.sleep();
  ball.set_kinematic(true);  // a sleeping ball is not solved every step
  scene.steps(3);
  EXPECT_TRUE(ball.is_sleeping());
  // Gathered by game code while asleep: the body follows its node.
  ball.node().set_position(Vec2{3, 0.36f});
  scene.world.step(kDt);
  EXPECT_EQ(ball.node().position().xy(), (Vec2{3, 0.36f}));
  ball.set_velocity({6, 0});
  scene.world.step(kDt);
  EXPECT_FALSE(ball.is_sleeping());
  EXPECT_NEAR(ball.node().position().x, 3 + 6 * kDt, 1e-5f);
}

TEST_F(StepWorkTest, ObjectsGoneBeforeTheirFirstStepLeaveNothingBehind) {
  std::vector<engine::Node*> made;
  for (int i = 0; i < 20; ++i) {
    Body& b = scene.ball({static_cast<float>(i), 0}, {0, 1});
    made.push_back(&b.node());
    made.push_back(&scene.box({static_cast<float>(i), 8}, {1, 1}).node());
  }
  // Every other one goes before any step, after a change that lists it again.
  for (std::size_t i = 0; i < made.size(); i += 2) {
    made[i]->set_position(Vec2{-1, -1});
    made[i]->destroy();
  }
  scene.world.step(kDt);
  EXPECT_EQ(scene.world.box2d_body_count(), 20);
  for (std::size_t i = 1; i < made.size(); i += 2) made[i]->destroy();
  scene.world.step(kDt);
  EXPECT_EQ(scene.world.box2d_body_count(), 0);
}

}  // namespace
}  // namespace zintara::physics::testing
