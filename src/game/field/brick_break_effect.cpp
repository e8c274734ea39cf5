/*
 * Builds debris pieces, puts them back to rest for each reuse and throws them. Create wires one
 * root with a body, a collider, a model and a shadow; Initialize clears what an earlier use left
 * behind, and SetScale and SetMaterial then give the piece its look. The body stays kinematic
 * until AddForce hands it over to the physics.
 */
#include "game/field/brick_break_effect.h"

#include "data/material_holder.h"
#include "data/user_data.h"
#include "engine/renderers.h"
#include "game/field/in_game_state.h"
#include "physics/body.h"
#include "physics/collider.h"
#include "physics/layers.h"

namespace zintara {

using engine::Vec3;

BrickBreakEffect& BrickBreakEffect::Create(engine::Node& parent, physics::World& world) {
  engine::Node& root = parent.create_child("BrickBreakEffect");
  auto& body = root.add_component<physics::Body>(world, physics::BodyType::Kinematic);
  // A shape gives the piece its inertia, so a push off its centre spins it;
  // the debris layer touches nothing.
  auto& collider = root.add_component<physics::BoxCollider>(world);
  collider.set_layer(physics::kLayerDebris);
  engine::Node& model = root.create_child("Model");
  auto& model_renderer = model.add_component<engine::QuadRenderer>();
  engine::Node& shadow = root.create_child("Shadow");
  auto& shadow_renderer = shadow.add_component<engine::QuadRenderer>();

  auto& piece = root.add_component<BrickBreakEffect>();
  piece._rigidbody = &body;
  piece._collider = &collider;
  piece._transform_Model = &model;
  piece._renderer_Model = &model_renderer;
  piece._transform_Shadow = &shadow;
  piece._renderer_Shadow = &shadow_renderer;
  return piece;
}

void BrickBreakEffect::Initialize() {
  node().set_local_scale(1.0f);
  node().set_local_rotation(0);
  _rigidbody->set_gravity_scale(0);
  KeepInside({});
  _rigidbody->set_kinematic(true);
  // A reused piece may still carry the speed of its last fall; at rest means still.
  _rigidbody->set_velocity({0, 0});
  _rigidbody->set_angular_velocity(0);

  // The shadow goes back to its local spot, 0.1 along z, before the offset is added in world
  // space. Without that first step each reuse would add the offset again and the shadow would
  // drift away from its piece.
  _transform_Shadow->set_local_position(Vec3{0, 0, 0.1f});
  const Vec3 offset = InGameState::PositionModifier_Shadow();
  const Vec3 p = _transform_Shadow->position();
  _transform_Shadow->set_position(Vec3{p.x + offset.x, p.y + offset.y, p.z + offset.z});

  SetMaterial(MaterialHolder::Material_BreakEffect(),
              MaterialHolder::Material_BreakEffect_Shadow());
  _renderer_Model->enabled = true;
  _renderer_Shadow->enabled = !UserData::OnDarkMode();
}

void BrickBreakEffect::KeepInside(const engine::ClipRect& area) {
  _renderer_Model->clip = area;
  _renderer_Shadow->clip = area;
}

// The collider follows the model's x and y, so the size also decides how readily a push turns the
// piece.
void BrickBreakEffect::SetScale(Vec3 scale) {
  _transform_Model->set_local_scale(scale);
  _transform_Shadow->set_local_scale(scale);
  _collider->set_size({scale.x, scale.y});
}

void BrickBreakEffect::SetMaterial(engine::MaterialPtr modelMat, engine::MaterialPtr shadowMat) {
  _renderer_Model->material = std::move(modelMat);
  _renderer_Shadow->material = std::move(shadowMat);
}

// The body must be dynamic before the force is added, as a kinematic body does not respond to
// forces. Clearing both velocities makes the throw depend on this force alone.
void BrickBreakEffect::AddForce(engine::Vec2 force, engine::Vec2 position) {
  _rigidbody->set_gravity_scale(kGravityScale);
  _rigidbody->set_kinematic(false);
  _rigidbody->set_velocity({0, 0});
  _rigidbody->set_angular_velocity(0);
  _rigidbody->add_force_at_position(force, position);
}

}  // namespace zintara
