#pragma once
// A small play field for physics tests: a world, a scene root, and makers
// for the game's kinds of objects.

#include "engine/node.h"
#include "physics/body.h"
#include "physics/collider.h"
#include "physics/world.h"

namespace zintara::physics::testing {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr float kBallRadius = 0.36f;

struct PhysicsScene {
  // The world is declared first so the nodes (and their components) go first.
  World world;
  engine::Node root{"Root"};

  // A static box, like a wall or a brick without a Body.
  BoxCollider& box(engine::Vec2 centre, engine::Vec2 size, int layer = kLayerStage) {
    engine::Node& n = root.create_child("Box");
    n.set_position(centre);
    auto& c = n.add_component<BoxCollider>(world, size);
    c.set_layer(layer);
    return c;
  }

  // A flying ball: dynamic, weightless, bullet, in the Ball layer.
  Body& ball(engine::Vec2 position, engine::Vec2 velocity) {
    engine::Node& n = root.create_child("Ball");
    n.set_position(position);
    auto& body = n.add_component<Body>(world, BodyType::Dynamic);
    body.set_bullet(true);
    body.set_velocity(velocity);
    n.add_component<CircleCollider>(world, kBallRadius).set_layer(kLayerBall);
    return body;
  }

  static CircleCollider& collider_of(Body& b) { return *b.node().get_component<CircleCollider>(); }

  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(kDt);
  }
};

}  // namespace zintara::physics::testing
