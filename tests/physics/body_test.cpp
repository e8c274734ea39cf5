// Bodies: forces, gravity scale, kinematic rest, sleep, and the two-way pose
// link with their nodes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/fake_backend.h"
#include "physics_scene.h"

namespace zintara::physics::testing {
namespace {

using engine::Vec2;

// Pieces start kinematic, so a test that wants forces or gravity to act must call
// set_kinematic(false) first. GoogleTest builds a new fixture, and with it a new scene, for each
// test.
class BodyTest : public ::testing::Test {
 protected:
  // A debris piece: a small flat box in the Debris layer.
  Body& piece(Vec2 at) {
    engine::Node& n = scene.root.create_child("Piece");
    n.set_position(at);
    auto& body = n.add_component<Body>(scene.world, BodyType::Kinematic);
    n.add_component<BoxCollider>(scene.world, Vec2{0.45f, 0.225f}).set_layer(kLayerDebris);
    return body;
  }

  PhysicsScene scene;
};

TEST_F(BodyTest, DebrisPushedOffCentreSpinsAndFallsUnderItsGravityScale) {
  Body& body = piece({0, 5});
  body.set_gravity_scale(1.5f);
  body.set_kinematic(false);
  body.set_velocity({});
  body.set_angular_velocity(0);
  const Vec2 force{30, 60};
  body.add_force_at_position(force, {0.2f, 5.1f});  // above and right of the centre
  scene.world.step(kDt);

  // A force over one step, not an impulse: dv = (F / m + g * scale) * dt with m = 1.
  EXPECT_NEAR(body.velocity().x, force.x * kDt, 1e-4f);
  // Gravity takes 1.5 * 9.81 = 14.715 from the upward 60, leaving 45.285 * kDt after one step.
  EXPECT_NEAR(body.velocity().y, (force.y - 1.5f * 9.81f) * kDt, 1e-4f);
  // Torque = r x F = 0.2 * 60 - 0.1 * 30 > 0: counter-clockwise.
  EXPECT_GT(body.angular_velocity(), 1.0f);

  scene.steps(60);
  // Falling shows that the force lasted one step only: had it stayed, the net 45.285 upwards would
  // keep the piece climbing.
  EXPECT_LT(body.velocity().y, -10.0f);
  EXPECT_LT(body.node().position().y, 5.0f);
  EXPECT_NE(body.node().rotation(), 0.0f);  // the spin reached the node
}

// The piece starts above everything on the line x = 0: the brick spans y 2.05 to 3.95, the ball
// sits at 1.5 and the stage box spans -1 to 1. Ending below -5 means it went through all three.
TEST_F(BodyTest, DebrisFallsThroughWallsBricksAndBalls) {
  scene.box({0, 0}, {36, 2}, kLayerStage);
  scene.box({0, 3}, {2.9f, 1.9f}, kLayerBrick);
  Body& ball = scene.ball({0, 1.5f}, {});
  Body& body = piece({0, 6});
  body.set_kinematic(false);
  body.set_gravity_scale(1.5f);
  int events = 0;
  body.on_collision_enter = [&](const Collision&) { ++events; };
  body.on_trigger_enter = [&](Collider&) { ++events; };
  scene.steps(90);
  EXPECT_EQ(events, 0);
  EXPECT_LT(body.node().position().y, -5.0f);
  // The ball was at rest, so even a contact that raised no event would show here as a velocity.
  EXPECT_EQ(ball.velocity(), Vec2{});
}

TEST_F(BodyTest, KinematicPieceAtRestStaysWhereItWasPut) {
  Body& body = piece({2, 7});
  body.set_gravity_scale(1.5f);  // kinematic bodies ignore gravity
  scene.steps(120);
  // Compared exactly, not with a tolerance: 120 steps may not add even a rounding error to the
  // pose.
  EXPECT_EQ(body.node().position().xy(), (Vec2{2, 7}));
  EXPECT_EQ(body.velocity(), Vec2{});
}

TEST_F(BodyTest, BodiesAreWeightlessUnlessTheyAskForGravity) {
  Body& ball = scene.ball({0, 5}, {0, 0});
  scene.steps(60);
  EXPECT_EQ(ball.gravity_scale(), 0.0f);
  EXPECT_EQ(ball.node().position().xy(), (Vec2{0, 5}));
}

TEST_F(BodyTest, NodeMovedByGameCodeTeleportsTheBody) {
  Body& ball = scene.ball({0, 5}, {6, 0});
  scene.steps(3);
  // The node's new position must win over the body's own pose in the next step, while the velocity
  // carries on: x becomes -4 + 6 * kDt. If the body's pose won, the ball would continue from about
  // 18 * kDt.
  ball.node().set_position(Vec2{-4, 2});
  scene.world.step(kDt);
  EXPECT_NEAR(ball.node().position().x, -4 + 6 * kDt, 1e-5f);
  EXPECT_NEAR(ball.node().position().y, 2, 1e-5f);
}

TEST_F(BodyTest, PoseReachesANodeUnderAMovedParent) {
  engine::Node& field = scene.root.create_child("Field");
  field.set_position(Vec2{10, 0});
  field.set_local_rotation(90);
  engine::Node& n = field.create_child("Ball");
  n.set_local_position(Vec2{1, 0});  // world (10, 1)
  auto& body = n.add_component<Body>(scene.world);
  // Velocity is in world axes. Read in the parent's frame, which is turned by 90 degrees, (0, 6)
  // would move the ball along world -x and leave its height at 1.
  body.set_velocity({0, 6});
  scene.world.step(kDt);
  EXPECT_NEAR(n.position().x, 10, 1e-4f);
  EXPECT_NEAR(n.position().y, 1 + 6 * kDt, 1e-4f);
  EXPECT_NEAR(n.local_position().x, 1 + 6 * kDt, 1e-4f);  // rotated into the parent's frame
}

TEST_F(BodyTest, InactiveNodeTakesItsBodyOutOfTheSimulation) {
  scene.box({0, 18.5f}, {36, 1});
  Body& ball = scene.ball({0, 16}, {0, 17.28f});
  int hits = 0;
  PhysicsScene::collider_of(ball).on_collision_enter = [&](const Collision&) { ++hits; };
  ball.node().set_active(false);
  scene.steps(10);
  EXPECT_EQ(ball.node().position().y, 16.0f);
  // No velocity is set again, so the hit depends on the ball keeping its 17.28 through the
  // inactive spell. It has 1.64 to travel, from 16 to 18 less its radius of 0.36.
  ball.node().set_active(true);
  scene.steps(10);
  EXPECT_EQ(hits, 1);
}

TEST_F(BodyTest, SleepingStopsAndKinematicBallsWaitUntilShotAgain) {
  Body& ball = scene.ball({0, 5}, {0, 17.28f});
  scene.steps(2);
  // A ball put away: stopped, asleep, kinematic.
  ball.set_velocity({});
  ball.sleep();
  EXPECT_TRUE(ball.is_sleeping());
  ball.set_kinematic(true);
  Vec2 rest = ball.node().position().xy();
  scene.steps(10);
  EXPECT_EQ(ball.node().position().xy(), rest);

  // Shot again.
  ball.set_kinematic(false);
  ball.set_velocity({3, 17.28f});
  // Checked after both calls, so this does not settle which of them wakes the ball.
  EXPECT_FALSE(ball.is_sleeping());
  scene.world.step(kDt);
  EXPECT_NEAR(ball.node().position().y, rest.y + 17.28f * kDt, 1e-4f);
}

TEST_F(BodyTest, MassIsTheBodysWhateverItsCollidersSize) {
  Body& small = piece({-3, 5});
  Body& big = piece({3, 5});
  // The area grows from 0.10125 to 16, so a mass derived from size would be about 158 times the
  // small piece's. Only set_mass may make a difference: 12 / 1 against 12 / 2.
  big.node().get_component<BoxCollider>()->set_size({4, 4});
  big.set_mass(2);
  for (Body* b : {&small, &big}) {
    b->set_kinematic(false);
    b->add_force({12, 0});
  }
  scene.world.step(kDt);
  EXPECT_NEAR(small.velocity().x, 12 * kDt, 1e-5f);
  EXPECT_NEAR(big.velocity().x, 6 * kDt, 1e-5f);
  big.set_mass(-1);  // refused
  EXPECT_EQ(big.mass(), 2.0f);
}

TEST(PhysicsEngineHook, EngineRunsTheStepOncePerFixedStepAfterTheListeners) {
  engine::Engine engine(std::make_unique<engine::testing::FakeBackend>(), 1);
  World world;
  world.attach(engine);
  engine::Node& n = engine.scene().create_child("Ball");
  auto& body = n.add_component<Body>(world);
  // A value the node never reaches here, so a listener that did not run fails the last check.
  float seen_at_listener = -1;
  auto steer = engine.add_fixed_listener([&] {
    seen_at_listener = n.position().x;
    body.set_velocity({6, 0});  // a fixed listener steers, physics moves
  });
  engine.run(10);
  std::uint64_t steps = engine.time().fixed_step_count();
  // Also guards the unsigned steps - 1 below, which would wrap around at zero.
  ASSERT_GT(steps, 0u);
  EXPECT_NEAR(n.position().x, 6 * kDt * static_cast<float>(steps), 1e-4f);
  // The listener runs before the move of its own step, so its last reading is one step behind.
  // With three steps it sees 0, 6 * kDt and 12 * kDt, and the node ends at 18 * kDt.
  EXPECT_NEAR(seen_at_listener, 6 * kDt * static_cast<float>(steps - 1), 1e-4f);
  // Locals die in reverse order, world before engine, so a node left in the engine's scene would
  // outlast the World its Body was built on.
  n.destroy();
}

}  // namespace
}  // namespace zintara::physics::testing
