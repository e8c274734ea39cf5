/*
 * Builds and runs one ball: its body, its collider, and the disc and trail renderers that draw it
 * and its shadows. Create wires the nodes, gives each renderer a material instance owned by the
 * ball, hooks the body's contact callbacks and ends in Initialize, which is also the reset for
 * reuse. A flight goes from Shoot, which frees the body and enables the collider, to Sleep, which
 * undoes both. In between, OnCollisionEnter settles brick hits through DealDamage, and trigger
 * touches go to the handler given to Shoot.
 */
#include "game/shooting/ball.h"

#include "data/material_holder.h"
#include "data/object_pool_imp.h"
#include "data/user_data.h"
#include "engine/renderers.h"
#include "game/field/brick.h"
#include "game/field/in_game_state.h"
#include "physics/body.h"
#include "physics/collider.h"
#include "physics/contact.h"
#include "physics/layers.h"

namespace zintara {

using engine::Vec2;
using engine::Vec3;

namespace {

// Writes values into the existing instance instead of swapping the pointer, because the renderer
// was given that same instance in Create. A null source resets it to a default material.
void CopyInto(const engine::MaterialPtr& instance, const engine::MaterialPtr& source) {
  *instance = source ? *source : engine::Material{};
}

}  // namespace

Ball& Ball::Create(engine::Node& parent, physics::World& world) {
  engine::Node& root = parent.create_child("Ball");
  auto& body = root.add_component<physics::Body>(world, physics::BodyType::Kinematic);
  auto& collider = root.add_component<physics::CircleCollider>(world, 0.5f);
  collider.set_layer(physics::kLayerBall);
  collider.set_enabled(false);

  // Shadows first: at equal depth the later node draws on top.
  engine::Node& trail_shadow = root.create_child("TrailShadow");
  auto& trail_shadow_renderer = trail_shadow.add_component<engine::TrailRenderer>();
  engine::Node& shadow = root.create_child("Shadow");
  auto& shadow_renderer = shadow.add_component<engine::DiscRenderer>();
  engine::Node& trail = root.create_child("Trail");
  auto& trail_renderer = trail.add_component<engine::TrailRenderer>();
  engine::Node& model = root.create_child("Model");
  auto& model_renderer = model.add_component<engine::DiscRenderer>();

  auto& ball = root.add_component<Ball>();
  ball._rigidbody = &body;
  ball._collider = &collider;
  ball._transform_Model = &model;
  ball._renderer_Model = &model_renderer;
  ball._transform_Shadow = &shadow;
  ball._renderer_Shadow = &shadow_renderer;
  ball._transform_Trail = &trail;
  ball._trail = &trail_renderer;
  ball._transform_TrailShadow = &trail_shadow;
  ball._trailShadow = &trail_shadow_renderer;
  ball._material_Model = engine::Material::make();
  ball._material_Shadow = engine::Material::make();
  ball._material_Trail = engine::Material::make();
  ball._material_TrailShadow = engine::Material::make();
  model_renderer.material = ball._material_Model;
  shadow_renderer.material = ball._material_Shadow;
  trail_renderer.material = ball._material_Trail;
  trail_shadow_renderer.material = ball._material_TrailShadow;

  // Set once: the handlers run for every contact of every flight.
  Ball* self = &ball;
  body.on_collision_enter = [self](const physics::Collision& c) { self->OnCollisionEnter(c); };
  body.on_trigger_enter = [self](physics::Collider& other) { self->OnTriggerEnter(other); };
  // Comes last, since it writes through the pointers and materials assigned above.
  ball.Initialize(InGameState::BallRadius());
  return ball;
}

void Ball::RegisterTemplate(ObjectPool_Imp& pool, physics::World& world) {
  // The template keeps this raw pointer, so the world must outlive every use of the template.
  physics::World* w = &world;
  pool.SetTemplate<Ball>([w](engine::Node& parent) -> Ball& { return Ball::Create(parent, *w); },
                         ObjectPool_Imp::kPrefillBall);
}

// The depth is local, but the shadow offset is added to the world position, so the parent's scale
// or rotation does not distort it. Setting the local position first makes a repeated call start
// over instead of adding a second offset.
void Ball::PlaceShadow(engine::Node& shadow, float depth) {
  shadow.set_local_position(Vec3{0, 0, depth});
  const Vec3 offset = InGameState::PositionModifier_Shadow();
  const Vec3 p = shadow.position();
  shadow.set_position(Vec3{p.x + offset.x, p.y + offset.y, p.z + offset.z});
}

// Serves new and reused balls alike. Power, frame delay, previous velocity and steering keep their
// old values; Shooter::Shoot sets the first two for each ball it queues.
void Ball::Initialize(float radius) {
  // Scale and rotation are restored first because PlaceShadow below works from the root's current
  // transform.
  node().set_local_scale(1.0f);
  node().set_local_rotation(0);

  _rigidbody->set_velocity({0, 0});
  _rigidbody->set_kinematic(true);
  _collider->set_enabled(false);
  _collider->set_radius(radius);

  const float diameter = 2 * radius;
  _transform_Model->set_local_scale(diameter);
  _transform_Model->set_local_position(Vec3{0, 0, 0});
  _transform_Shadow->set_local_scale(diameter);
  PlaceShadow(*_transform_Shadow, kShadowDepth);
  PlaceShadow(*_transform_TrailShadow, kShadowDepth);
  _transform_Trail->set_local_position(Vec3{0, 0, kTrailDepth});
  // A comet tail narrower than the ball: the trails of a volley follow one
  // another along the same path and would otherwise merge into a band.
  _trail->width = kTrailWidth * diameter;
  // With a radius of 0.4 both heads are 0.55 × 0.8 = 0.44 wide.
  _trailShadow->width = kTrailWidth * diameter;
  _trail->end_width = 0;
  _trailShadow->end_width = 0;

  SetModelMaterial(MaterialHolder::Material_PlayerBall());
  SetShadowMaterial(MaterialHolder::Material_BallShadow());
  SetTrailMaterial(MaterialHolder::Material_BallTrail());
  SetTrailShadowMaterial(MaterialHolder::Material_BallTrailShadow());
  RefreshShadows();

  SetTrailsShown(false);
  OffTrail();

  _onMoving = false;
  _onDirect = false;
  _isHitted = false;
  _callback_Trigger = nullptr;
  _place = Place::None;
}

// The power is not touched here, so it must be set beforehand. The trail time has to be restored
// because OffTrail left it at zero. The handler is kept as a raw pointer and must outlive the
// flight.
void Ball::Shoot(Vec3 velocity, TriggerHandler* triggerCallback) {
  _callback_Trigger = triggerCallback;
  _trail->time = kTrailTime;
  _trailShadow->time = kTrailTime;
  _onMoving = true;
  _isHitted = false;
  _rigidbody->set_kinematic(false);
  _rigidbody->set_velocity({velocity.x, velocity.y});
  _collider->set_enabled(true);
  SetTrailsShown(true);
}

// The kinematic test makes a second call harmless: only the collider is switched off again. Trails
// and trigger handler stay as they are; OffTrail and Initialize deal with those.
void Ball::Sleep() {
  _onMoving = false;
  if (!_rigidbody->is_kinematic()) {
    _rigidbody->set_velocity({0, 0});
    _rigidbody->sleep();
    _rigidbody->set_kinematic(true);
  }
  _collider->set_enabled(false);
}

void Ball::OffTrail() {
  _trail->time = 0;
  _trailShadow->time = 0;
  // A hidden ball's trails are not advanced, so erase them here and now.
  _trail->clear();
  _trailShadow->clear();
}

void Ball::SetVelocity(Vec2 velocity) {
  _rigidbody->set_velocity(velocity);
}

void Ball::SetModelMaterial(const engine::MaterialPtr& source) {
  CopyInto(_material_Model, source);
}
void Ball::SetShadowMaterial(const engine::MaterialPtr& source) {
  CopyInto(_material_Shadow, source);
}
void Ball::SetTrailMaterial(const engine::MaterialPtr& source) {
  CopyInto(_material_Trail, source);
}
void Ball::SetTrailShadowMaterial(const engine::MaterialPtr& source) {
  CopyInto(_material_TrailShadow, source);
}

// The trail shadow also follows the trail's own flag, so a palette change does not bring up the
// shadow of a hidden trail.
void Ball::RefreshShadows() {
  const bool show = !UserData::OnDarkMode();
  _renderer_Shadow->enabled = show;
  _trailShadow->enabled = show && _trail->enabled;
}

void Ball::SetTrailsShown(bool shown) {
  _trail->enabled = shown;
  _trailShadow->enabled = shown && !UserData::OnDarkMode();
}

// DealDamage receives the ball as a BrickHitter, through which power and velocity can be changed.
// A true result leaves the body's velocity as it then stands; false puts _velocity_Previous back,
// which undoes the bounce.
void Ball::OnCollisionEnter(const physics::Collision& collision) {
  Brick* brick = collision.other ? collision.other->node().get_component<Brick>() : nullptr;
  // Walls and anything else keep the engine's bounce.
  if (!brick) return;
  const Vec2 velocity = _rigidbody->velocity();
  const float length = velocity.length();
  // A velocity of (3, 4) has length 5 and gives (0.6, 0.8); a ball almost at rest gives zero,
  // which avoids dividing by a vanishing length.
  const Vec2 direction = length > kNormalizeThreshold ? velocity / length : Vec2{};
  // Without contact points the ball's own position serves as the impact.
  const Vec2 impact =
      collision.contact_points.empty() ? node().position().xy() : collision.contact_points.front();
  _isHitted = true;
  if (!brick->DealDamage(_power, direction, impact, this, _velocity_Previous))
    _rigidbody->set_velocity(_velocity_Previous);
}

// A touch is dropped while no handler is set, as after Initialize.
void Ball::OnTriggerEnter(physics::Collider& other) {
  if (_callback_Trigger) _callback_Trigger->Callback_Trigger(*this, other);
}

}  // namespace zintara
