// Collision and trigger events arrive after the step: the handler sees the
// resolved bounce, and what it writes is what the next step uses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_scene.h"

namespace zintara::physics::testing {
namespace {

using engine::Vec2;

// The top wall of the stage: 36 units square, its lower face on y = 18.
constexpr Vec2 kTopWallCentre{0, 36};
constexpr Vec2 kWallSize{36, 36};

class ContactEventsTest : public ::testing::Test {
 protected:
  PhysicsScene scene;
};

TEST_F(ContactEventsTest, HandlerReadsTheMirroredVelocityAndWallSideHearsToo) {
  BoxCollider& wall = scene.box(kTopWallCentre, kWallSize);
  Body& ball = scene.ball({0, 16}, {3, 17.28f});

  std::vector<Vec2> seen_velocity;
  Collision ball_side, wall_side;
  PhysicsScene::collider_of(ball).on_collision_enter = [&](const Collision& c) {
    seen_velocity.push_back(ball.velocity());
    ball_side = c;
  };
  wall.on_collision_enter = [&](const Collision& c) { wall_side = c; };

  scene.steps(30);

  ASSERT_EQ(seen_velocity.size(), 1u);
  // Restitution 1, friction 0, no gravity: exactly the mirror image.
  EXPECT_FLOAT_EQ(seen_velocity[0].x, 3.0f);
  EXPECT_FLOAT_EQ(seen_velocity[0].y, -17.28f);
  EXPECT_FLOAT_EQ(ball.velocity().x, 3.0f);
  EXPECT_FLOAT_EQ(ball.velocity().y, -17.28f);

  EXPECT_EQ(ball_side.other, &wall);
  EXPECT_EQ(ball_side.other_body, nullptr);  // the wall has no Body
  ASSERT_FALSE(ball_side.contact_points.empty());
  EXPECT_NEAR(ball_side.contact_points[0].y, 18.0f, 0.02f);
  EXPECT_NEAR(ball_side.normal.y, -1.0f, 1e-5f);  // from the wall towards the ball

  EXPECT_EQ(wall_side.other, &PhysicsScene::collider_of(ball));
  EXPECT_EQ(wall_side.other_body, &ball);
  EXPECT_NEAR(wall_side.normal.y, 1.0f, 1e-5f);
  EXPECT_EQ(wall_side.contact_points, ball_side.contact_points);
}

TEST_F(ContactEventsTest, VelocityWrittenInTheHandlerIsTheNextStepsVelocity) {
  scene.box(kTopWallCentre, kWallSize);
  Body& ball = scene.ball({0, 16}, {0, 17.28f});
  const Vec2 replaced{-6, 3};
  Vec2 at_event;
  bool hit = false;
  PhysicsScene::collider_of(ball).on_collision_enter = [&](const Collision&) {
    hit = true;
    ball.set_velocity(replaced);
    at_event = ball.node().position().xy();
  };
  for (int i = 0; i < 30 && !hit; ++i) scene.world.step(kDt);
  ASSERT_TRUE(hit);

  scene.world.step(kDt);
  Vec2 moved = ball.node().position().xy() - at_event;
  EXPECT_NEAR(moved.x, replaced.x * kDt, 1e-4f);
  EXPECT_NEAR(moved.y, replaced.y * kDt, 1e-4f);
  EXPECT_FLOAT_EQ(ball.velocity().x, replaced.x);
  EXPECT_FLOAT_EQ(ball.velocity().y, replaced.y);
}

TEST_F(ContactEventsTest, BodyHandlerFollowsTheCollidersOwn) {
  scene.box(kTopWallCentre, kWallSize);
  Body& ball = scene.ball({0, 17}, {0, 17.28f});
  std::vector<std::string> order;
  PhysicsScene::collider_of(ball).on_collision_enter = [&](const Collision&) {
    order.push_back("collider");
  };
  ball.on_collision_enter = [&](const Collision& c) {
    order.push_back("body");
    EXPECT_EQ(c.other->layer(), kLayerStage);
  };
  scene.steps(10);
  EXPECT_EQ(order, (std::vector<std::string>{"collider", "body"}));
}

TEST_F(ContactEventsTest, PassingThroughAPickUpTriggersOnceOnBothSidesAndKeepsTheVelocity) {
  engine::Node& pick = scene.root.create_child("PickUp");
  pick.set_position(Vec2{0, 5});
  auto& trigger = pick.add_component<CircleCollider>(scene.world, 2 * kBallRadius);
  trigger.set_is_trigger(true);
  trigger.set_layer(kLayerPickUp);

  Body& ball = scene.ball({0, 1}, {0, 17.28f});
  int ball_triggers = 0, pick_triggers = 0, collisions = 0;
  auto& ball_collider = PhysicsScene::collider_of(ball);
  ball_collider.on_trigger_enter = [&](Collider& other) {
    ++ball_triggers;
    EXPECT_EQ(&other, &trigger);
  };
  ball_collider.on_collision_enter = [&](const Collision&) { ++collisions; };
  trigger.on_trigger_enter = [&](Collider& other) {
    ++pick_triggers;
    EXPECT_EQ(&other, &ball_collider);
  };
  trigger.on_collision_enter = [&](const Collision&) { ++collisions; };

  scene.steps(40);  // from y = 1 to well past the disc
  EXPECT_EQ(ball_triggers, 1);
  EXPECT_EQ(pick_triggers, 1);
  EXPECT_EQ(collisions, 0);
  EXPECT_FLOAT_EQ(ball.velocity().y, 17.28f);
  EXPECT_GT(ball.node().position().y, 10.0f);
}

TEST_F(ContactEventsTest, ReshapingATouchedColliderRaisesNoNewEvent) {
  engine::Node& pick = scene.root.create_child("PickUp");
  pick.set_position(Vec2{0, 5});
  auto& trigger = pick.add_component<CircleCollider>(scene.world, 2 * kBallRadius);
  trigger.set_is_trigger(true);
  Body& ball = scene.ball({0, 4.5f}, {});
  int enters = 0;
  trigger.on_trigger_enter = [&](Collider&) { ++enters; };
  scene.steps(2);
  ASSERT_EQ(enters, 1);
  trigger.set_radius(3 * kBallRadius);  // the pulse of a pick-up's ring
  pick.set_local_scale(1.5f);
  scene.steps(2);
  EXPECT_EQ(enters, 1);
  // Shrunk clear of the ball and grown back, it is entered again.
  trigger.set_radius(0.05f);
  scene.steps(2);
  trigger.set_radius(2 * kBallRadius);
  scene.steps(2);
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(ball.velocity(), Vec2{});
}

TEST_F(ContactEventsTest, BallsPassThroughBallsButADefaultLayerCircleStopsThem) {
  // Head-on along one line, as the balls of a volley travel.
  Body& a = scene.ball({-3, 5}, {17.28f, 0});
  Body& b = scene.ball({3, 5}, {-17.28f, 0});
  int events = 0;
  for (Body* body : {&a, &b}) {
    PhysicsScene::collider_of(*body).on_collision_enter = [&](const Collision&) { ++events; };
    PhysicsScene::collider_of(*body).on_trigger_enter = [&](Collider&) { ++events; };
  }
  scene.steps(30);
  EXPECT_EQ(events, 0);
  EXPECT_FLOAT_EQ(a.velocity().x, 17.28f);
  EXPECT_FLOAT_EQ(b.velocity().x, -17.28f);
  EXPECT_GT(a.node().position().x, 3.0f);

  // The same pair in the Default layer does meet: the matrix, not luck.
  Body& c = scene.ball({-3, 10}, {17.28f, 0});
  Body& d = scene.ball({3, 10}, {-17.28f, 0});
  PhysicsScene::collider_of(c).set_layer(kLayerDefault);
  PhysicsScene::collider_of(d).set_layer(kLayerDefault);
  PhysicsScene::collider_of(c).on_collision_enter = [&](const Collision&) { ++events; };
  scene.steps(30);
  EXPECT_EQ(events, 1);
  EXPECT_LT(c.velocity().x, 0.0f);

  // And a changed matrix reaches colliders that already exist.
  scene.world.set_layers_collide(kLayerBall, kLayerBall, true);
  a.node().set_position(Vec2{-3, 14});
  b.node().set_position(Vec2{3, 14});
  a.set_velocity({17.28f, 0});
  b.set_velocity({-17.28f, 0});
  scene.steps(30);
  EXPECT_EQ(events, 3);
  EXPECT_LT(a.velocity().x, 0.0f);
}

}  // namespace
}  // namespace zintara::physics::testing
