#pragma once
// A debris piece: a small flat square with its drop shadow that the brick
// generator, the stage and the shooter scatter when something breaks. It
// rests where it is put (kinematic, weightless) until AddForce throws it,
// after which it falls under 1.5 × gravity and spins with the force's
// offset from its centre. All pieces of one break share one material pair,
// so animating the pair's colours fades them together.

#include "engine/draw_list.h"
#include "engine/material.h"
#include "engine/node.h"

namespace zintara::physics {
class World;
class Body;
class BoxCollider;
}  // namespace zintara::physics

namespace zintara::engine {
class QuadRenderer;
}

namespace zintara {

class BrickBreakEffect : public engine::Component {
 public:
  static constexpr float kGravityScale = 1.5f;

  // Builds a piece (root, body, model and shadow) under `parent`.
  static BrickBreakEffect& Create(engine::Node& parent, physics::World& world);

  // Root scale 1, rotation 0, at rest (kinematic, weightless, still); the
  // holder's default materials; the shadow shows only in the light palette.
  void Initialize();
  // Model and shadow local scale.
  void SetScale(engine::Vec3 scale);
  void SetMaterial(engine::MaterialPtr modelMat, engine::MaterialPtr shadowMat);
  // Shows the piece only inside `area` (world units); Initialize lifts it.
  void KeepInside(const engine::ClipRect& area);
  // Falls from now on: velocities cleared, then `force` over the next
  // physics step at world point `position` (not an impulse).
  void AddForce(engine::Vec2 force, engine::Vec2 position);

  engine::Node& transform() const { return node(); }
  engine::Node& transform_Model() const { return *_transform_Model; }
  engine::Node& transform_Shadow() const { return *_transform_Shadow; }
  engine::QuadRenderer& renderer_Model() const { return *_renderer_Model; }
  engine::QuadRenderer& renderer_Shadow() const { return *_renderer_Shadow; }
  physics::Body& rigidbody() const { return *_rigidbody; }

 private:
  physics::Body* _rigidbody = nullptr;
  physics::BoxCollider* _collider = nullptr;
  engine::Node* _transform_Model = nullptr;
  engine::QuadRenderer* _renderer_Model = nullptr;
  engine::Node* _transform_Shadow = nullptr;
  engine::QuadRenderer* _renderer_Shadow = nullptr;
};

}  // namespace zintara
