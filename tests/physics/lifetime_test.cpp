// Handlers may destroy and disable colliders and bodies; queued events of
// what went away are dropped, and nothing dangles (run under ASan too).

#include <gtest/gtest.h>

#include <vector>

#include "physics_scene.h"

namespace zintara::physics::testing {
namespace {

using engine::Vec2;

// Two balls that touch the same brick in the same step, from below.
class SharedBrickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brick = &scene.box({0, 5}, {2.9f, 1.9f}, kLayerBrick);
    first = &scene.ball({-0.5f, 3.5f}, {0, 17.28f});
    second = &scene.ball({0.5f, 3.5f}, {0, 17.28f});
    for (Body* b : {first, second})
      PhysicsScene::collider_of(*b).on_collision_enter = [this, b](const Collision& c) {
        hits.push_back({b, c.other});
        if (on_hit) on_hit(*b);
      };
  }

  struct Hit {
    Body* ball;
    Collider* other;
  };
  PhysicsScene scene;
  BoxCollider* brick = nullptr;
  Body* first = nullptr;
  Body* second = nullptr;
  std::vector<Hit> hits;
  std::function<void(Body&)> on_hit;
};

TEST_F(SharedBrickTest, BothBallsHearTheBrickWhenNothingChanges) {
  int brick_side = 0;
  brick->on_collision_enter = [&](const Collision&) { ++brick_side; };
  scene.steps(10);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].other, brick);
  EXPECT_EQ(hits[1].other, brick);
  EXPECT_EQ(brick_side, 2);
}

TEST_F(SharedBrickTest, BrickDestroyedByTheFirstHandlerIsNotDeliveredAgain) {
  on_hit = [&](Body&) {
    if (brick) brick->node().destroy();
    brick = nullptr;
  };
  scene.steps(10);
  // The second ball's contact was solved inside the step (it bounced), but
  // its handler is not told about a brick that no longer exists.
  ASSERT_EQ(hits.size(), 1u);
  scene.steps(10);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(SharedBrickTest, BrickDisabledByTheFirstHandlerIsNotDeliveredAgain) {
  on_hit = [&](Body&) { brick->set_enabled(false); };
  scene.steps(10);
  EXPECT_EQ(hits.size(), 1u);
  // Enabled again it touches again.
  brick->set_enabled(true);
  first->node().set_position(Vec2{-0.5f, 3.0f});
  first->set_velocity({0, 17.28f});
  on_hit = nullptr;
  scene.steps(10);
  EXPECT_EQ(hits.size(), 2u);
}

TEST_F(SharedBrickTest, HandlerDestroyingItsOwnBallAndTheOtherIsSafe) {
  on_hit = [&](Body& ball) {
    Body* other = &ball == first ? second : first;
    if (other) other->node().destroy();
    ball.node().destroy();
    first = second = nullptr;
  };
  scene.steps(10);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(scene.root.child_count(), 1u);  // only the brick is left
}

TEST(PhysicsLifetime, CollidersAndBodiesOutlivingTheWorldAreInert) {
  engine::Node root("Root");
  Body* body = nullptr;
  {
    World world;
    engine::Node& n = root.create_child("Ball");
    body = &n.add_component<Body>(world);
    n.add_component<CircleCollider>(world, 0.36f);
    world.step(kDt);
    EXPECT_EQ(world.box2d_body_count(), 1);
  }
  body->set_velocity({1, 2});
  body->add_force({3, 4});
  EXPECT_EQ(body->velocity(), (Vec2{1, 2}));
  root.child(0)->destroy();
}

// A node's components die in the order they were added; either order of
// Body and collider must leave Box2D clean.
TEST(PhysicsLifetime, NodesWithBodyAndColliderDieCleanlyInEitherOrder) {
  PhysicsScene scene;
  engine::Node& body_first = scene.root.create_child("BodyFirst");
  auto& b1 = body_first.add_component<Body>(scene.world, BodyType::Kinematic);
  auto& c1 = body_first.add_component<BoxCollider>(scene.world, Vec2{1, 1});
  engine::Node& collider_first = scene.root.create_child("ColliderFirst");
  auto& c2 = collider_first.add_component<BoxCollider>(scene.world, Vec2{1, 1});
  auto& b2 = collider_first.add_component<Body>(scene.world, BodyType::Kinematic);
  scene.world.step(kDt);
  EXPECT_EQ(c1.attached_body(), &b1);
  EXPECT_EQ(c2.attached_body(), &b2);
  EXPECT_EQ(scene.world.box2d_body_count(), 2);  // no stray static bodies

  body_first.destroy();
  collider_first.destroy();
  EXPECT_EQ(scene.world.box2d_body_count(), 0);
  scene.world.step(kDt);
  EXPECT_EQ(scene.world.box2d_body_count(), 0);
}

}  // namespace
}  // namespace zintara::physics::testing
