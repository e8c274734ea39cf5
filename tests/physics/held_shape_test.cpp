// Shapes of a layer that touches nothing (debris) are held outside Box2D's
// broad-phase: their bodies move bit for bit as with a fixture, casts that
// ask for the layer still find them, and a layer that comes to touch
// something gets its fixtures back.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "physics_scene.h"

namespace zintara::physics::testing {
namespace {

using engine::Vec2;

struct Shape {
  const char* name;
  bool circle;
  Vec2 offset;
};

// The break effect's life of a piece: resting, pushed off its centre,
// shrunk every step while it falls and spins, moved by game code, put away
// and used again, and made kinematic again.
std::vector<std::uint32_t> PieceLife(PhysicsScene& scene, const Shape& shape) {
  engine::Node& n = scene.root.create_child("Piece");
  n.set_position(Vec2{1.3f, 6.1f});
  auto& body = n.add_component<Body>(scene.world, BodyType::Kinematic);
  Collider* collider = nullptr;
  if (shape.circle)
    collider = &n.add_component<CircleCollider>(scene.world, 0.3f, shape.offset);
  else
    collider = &n.add_component<BoxCollider>(scene.world, Vec2{0.45f, 0.225f}, shape.offset);
  collider->set_layer(kLayerDebris);

  std::vector<std::uint32_t> trace;
  auto record = [&] {
    const Vec2 v = body.velocity();
    for (float f :
         {n.position().x, n.position().y, n.rotation(), v.x, v.y, body.angular_velocity()})
      trace.push_back(std::bit_cast<std::uint32_t>(f));
  };
  auto push = [&](Vec2 force, Vec2 at) {
    body.set_gravity_scale(1.5f);
    body.set_kinematic(false);
    body.set_velocity({});
    body.set_angular_velocity(0);
    body.add_force_at_position(force, at);
  };

  scene.world.step(kDt);
  record();
  push({30, 60}, {1.5f, 6.2f});
  for (int i = 0; i < 90; ++i) {
    n.set_local_scale(1.0f - 0.5f * static_cast<float>(i) / 90.0f);
    if (i == 40) n.set_position(Vec2{-2.0f, 4.0f});
    if (i == 55) collider->set_enabled(false);
    if (i == 58) collider->set_enabled(true);
    scene.world.step(kDt);
    record();
  }
  n.set_active(false);
  scene.world.step(kDt);
  n.set_local_scale(1.0f);
  n.set_active(true);
  push({-40, 20}, {-2.1f, 3.0f});
  for (int i = 0; i < 30; ++i) {
    n.set_local_scale(1.0f + 0.02f * static_cast<float>(i));
    scene.world.step(kDt);
    record();
  }
  body.set_kinematic(true);
  body.set_velocity({1, 2});
  scene.steps(5);
  record();
  return trace;
}

TEST(HeldShapeTest, APieceMovesBitForBitAsItDoesWithAFixture) {
  const Shape shapes[] = {
      {"centred box", false, {0, 0}},
      {"box off its centre", false, {0.07f, -0.03f}},
      {"circle off its centre", true, {-0.05f, 0.11f}},
  };
  for (const Shape& shape : shapes) {
    PhysicsScene held, fixture;
    // Debris that touches a layer nobody uses keeps a fixture and touches nothing.
    fixture.world.set_layers_collide(kLayerDebris, kLayerPickUp, true);
    const auto a = PieceLife(held, shape);
    const auto b = PieceLife(fixture, shape);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
      ASSERT_EQ(a[i], b[i]) << shape.name << ": value " << i % 6 << " of record " << i / 6;
    EXPECT_EQ(held.world.box2d_proxy_count(), 0) << shape.name;
    EXPECT_EQ(fixture.world.box2d_proxy_count(), 1) << shape.name;
  }
}

TEST(HeldShapeTest, CastsFindHeldShapesOnlyWhenTheyAskForTheirLayer) {
  PhysicsScene scene;
  BoxCollider& piece = scene.box({0, 6}, {2, 2}, kLayerDebris);
  BoxCollider& brick = scene.box({0, 10}, {2, 2}, kLayerBrick);
  scene.box({0, 3}, {2, 2}, kLayerDebris).set_is_trigger(true);

  const LayerMask with_debris = layer_bit(kLayerBrick) | layer_bit(kLayerDebris);
  struct Case {
    LayerMask mask;
    Collider* expected;
    float distance;
  } cases[] = {
      {with_debris, &piece, 5 - kBallRadius},
      {layer_bit(kLayerBrick), &brick, 9 - kBallRadius},
  };
  for (const Case& c : cases) {
    auto hit = scene.world.circle_cast({0, 0}, kBallRadius, {0, 1}, 54, c.mask);
    ASSERT_TRUE(hit) << "mask " << c.mask;
    EXPECT_EQ(hit->collider, c.expected) << "mask " << c.mask;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << "mask " << c.mask;
  }
  EXPECT_EQ(scene.world.box2d_proxy_count(), 1);  // the brick's
  // Shrunk, the piece is cast against at its new size.
  piece.node().set_local_scale(0.5f);
  auto hit = scene.world.circle_cast({0, 0}, kBallRadius, {0, 1}, 54, with_debris);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.5f - kBallRadius, 1e-3f);
}

TEST(HeldShapeTest, ALayerThatComesToTouchGetsItsFixturesBackAndLosesThemAgain) {
  PhysicsScene scene;
  BoxCollider& piece = scene.box({0, 5}, {4, 1}, kLayerDebris);
  Body& ball = scene.ball({0, 2}, {0, 12});
  int hits = 0;
  piece.on_collision_enter = [&](const Collision&) { ++hits; };
  scene.steps(30);
  EXPECT_EQ(hits, 0);
  EXPECT_GT(ball.node().position().y, 5.0f);  // passed through

  ball.node().set_position(Vec2{0, 2});
  ball.set_velocity({0, 12});
  scene.world.set_layers_collide(kLayerDebris, kLayerBall, true);
  scene.steps(30);
  EXPECT_EQ(hits, 1);
  EXPECT_LT(ball.velocity().y, 0.0f);  // bounced
  EXPECT_EQ(scene.world.box2d_proxy_count(), 2);

  scene.world.set_layers_collide(kLayerDebris, kLayerBall, false);
  scene.world.step(kDt);
  EXPECT_EQ(scene.world.box2d_proxy_count(), 1);
}

TEST(HeldShapeTest, ABrickTurnedDebrisLeavesTheBroadPhaseAndComesBack) {
  PhysicsScene scene;
  BoxCollider& brick = scene.box({0, 5}, {2, 1}, kLayerBrick);
  scene.world.step(kDt);
  EXPECT_EQ(scene.world.box2d_proxy_count(), 1);
  brick.set_layer(kLayerDebris);
  scene.world.step(kDt);
  EXPECT_EQ(scene.world.box2d_proxy_count(), 0);
  brick.set_layer(kLayerBrick);
  auto hit = scene.world.circle_cast({0, 0}, kBallRadius, {0, 1}, 54, layer_bit(kLayerBrick));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &brick);
  EXPECT_EQ(scene.world.box2d_proxy_count(), 1);
}

}  // namespace
}  // namespace zintara::physics::testing
