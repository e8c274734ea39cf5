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

TEST_F(StepWorkTest, ALandedBallLeavesBox2DUntilWokenOrLiveAgain) {
  // Landed as the shooter lands a ball: stopped, asleep, kinematic, its
  // collider off, the node still shown while it slides to the landing point.
  struct Case {
    const char* name;
    void (*bring_back)(Body&);
    bool asleep_after;
    Vec2 velocity_after;
  };
  const Case cases[] = {
      {"a velocity wakes it",
       [](Body& b) {
         b.set_velocity({6, 0});
       },
       false,
       {6, 0}},
      {"shot again",
       [](Body& b) {
         b.set_kinematic(false);
         b.set_velocity({6, 0});
         PhysicsScene::collider_of(b).set_enabled(true);
       },
       false,
       {6, 0}},
      {"woken", [](Body& b) { b.wake_up(); }, false, {0, 0}},
      {"its collider live again",
       [](Body& b) { PhysicsScene::collider_of(b).set_enabled(true); },
       true,
       {0, 0}},
  };
  scene.box({0, 12}, {2, 1}, kLayerBrick);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body& ball = scene.ball({0, 5}, {0, 6});
    scene.steps(2);
    EXPECT_EQ(scene.world.box2d_body_count(), 2);
    ball.set_velocity({});
    ball.sleep();
    ball.set_kinematic(true);
    PhysicsScene::collider_of(ball).set_enabled(false);
    scene.world.step(kDt);
    EXPECT_EQ(scene.world.box2d_body_count(), 1);
    EXPECT_TRUE(ball.is_sleeping());
    ball.node().set_position(Vec2{3, 0.36f});
    scene.steps(2);
    EXPECT_EQ(scene.world.box2d_body_count(), 1);
    EXPECT_EQ(ball.node().position().xy(), (Vec2{3, 0.36f}));

    c.bring_back(ball);
    scene.world.step(kDt);
    EXPECT_EQ(scene.world.box2d_body_count(), 2);
    EXPECT_EQ(ball.is_sleeping(), c.asleep_after);
    EXPECT_EQ(ball.velocity(), c.velocity_after);
    EXPECT_NEAR(ball.node().position().x, 3 + c.velocity_after.x * kDt, 1e-5f);
    EXPECT_NEAR(ball.node().position().y, 0.36f, 1e-5f);
    ball.node().destroy();
    scene.world.step(kDt);
  }
}

TEST_F(StepWorkTest, InactiveObjectsAreOutOfBox2DAndComeBackAsTheyLeft) {
  // A flying ball, a ball put away asleep, a brick, and a collider disabled
  // on an active node: Box2D holds a body for each while they are live.
  Body& flying = scene.ball({-4, 5}, {6, 0});
  Body& resting = scene.ball({4, 5}, {0, 0});
  resting.sleep();
  resting.set_kinematic(true);
  BoxCollider& brick = scene.box({0, 12}, {2, 1}, kLayerBrick);
  BoxCollider& off = scene.box({0, -12}, {2, 1});
  off.set_enabled(false);
  scene.steps(2);
  EXPECT_EQ(scene.world.box2d_body_count(), 3);

  for (engine::Node* n : {&flying.node(), &resting.node(), &brick.node()}) n->set_active(false);
  scene.world.step(kDt);
  EXPECT_EQ(scene.world.box2d_body_count(), 0);
  EXPECT_EQ(flying.velocity(), (Vec2{6, 0}));
  EXPECT_TRUE(resting.is_sleeping());
  EXPECT_TRUE(resting.is_kinematic());
  // Changed while out: the changes wait for it.
  flying.node().set_position(Vec2{-4, 2});
  resting.set_kinematic(false);
  EXPECT_FALSE(resting.is_sleeping());  // a type change wakes a body, as in Box2D
  resting.sleep();
  scene.steps(3);

  for (engine::Node* n : {&flying.node(), &resting.node(), &brick.node()}) n->set_active(true);
  off.set_enabled(true);
  scene.world.step(kDt);
  EXPECT_EQ(scene.world.box2d_body_count(), 4);
  EXPECT_NEAR(flying.node().position().x, -4 + 6 * kDt, 1e-5f);
  EXPECT_NEAR(flying.node().position().y, 2, 1e-5f);
  EXPECT_TRUE(resting.is_sleeping());
  EXPECT_EQ(resting.node().position().xy(), (Vec2{4, 5}));
  // The brick is back where it was and still stops a ball.
  int hits = 0;
  flying.node().set_position(Vec2{0, 9});
  flying.set_velocity({0, 17.28f});
  PhysicsScene::collider_of(flying).on_collision_enter = [&](const Collision&) { ++hits; };
  scene.steps(30);
  EXPECT_EQ(hits, 1);
  EXPECT_LT(flying.velocity().y, 0);
}

TEST_F(StepWorkTest, AForceGivenWhileOutActsOnlyIfTheBodyIsBackBeforeTheStep) {
  for (bool back_before_step : {true, false}) {
    SCOPED_TRACE(back_before_step ? "back before the step" : "back after a step");
    Body& piece = scene.ball({0, 0}, {0, 0});
    scene.world.step(kDt);
    piece.node().set_active(false);
    piece.add_force_at_position({60, 0}, {0, 1});  // off the centre: it also turns
    if (!back_before_step) scene.world.step(kDt);
    piece.node().set_active(true);
    scene.world.step(kDt);
    if (back_before_step) {
      EXPECT_GT(piece.velocity().x, 0);
      EXPECT_LT(piece.angular_velocity(), 0);
    } else {
      EXPECT_EQ(piece.velocity(), (Vec2{0, 0}));
      EXPECT_EQ(piece.angular_velocity(), 0);
    }
    piece.node().destroy();
  }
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
