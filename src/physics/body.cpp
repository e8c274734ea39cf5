#include "physics/body.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "physics/collider.h"
#include "physics/world.h"
#include "physics/world_state.h"

namespace zintara::physics {

using detail::from_b2;
using detail::to_b2;

namespace {
bool finite(engine::Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

b2BodyType to_b2_type(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}
}  // namespace

Body::Body(World& world, BodyType type)
    : world_(&world.state()), type_(type), awake_(type != BodyType::Static) {
  world_->add(this);
}

Body::~Body() {
  // Box2D destroys the fixtures with the body; the colliders fall back to
  // bodies of their own at the next step if they live on.
  for (Collider* c : colliders_) c->lose_body();
  colliders_.clear();
  if (!world_) return;
  if (body_) world_->world.DestroyBody(body_);
  world_->remove(this);
}

bool Body::has_live_collider() const {
  for (const Collider* c : colliders_)
    if (c->is_live()) return true;
  return false;
}

bool Body::wanted_in_box2d() const {
  if (!world_ || !node().active_in_hierarchy()) return false;
  const bool awake = body_ ? body_->IsAwake() : awake_;
  return awake || has_live_collider();
}

void Body::settle() {
  if (wanted_in_box2d())
    realise();
  else if (body_ && (!node().active_in_hierarchy() || !body_->GetFixtureList()))
    // An active node's body waits for its last shape to go, in its
    // collider's turn of the sync, so Box2D's proxies come and go in the
    // same order whether or not the body leaves with them.
    unrealise();
}

b2Body* Body::realise() {
  if (body_ || !wanted_in_box2d()) return body_;
  const engine::Node& n = node();
  b2BodyDef def;
  def.type = to_b2_type(type_);
  def.position = detail::node_position(n);
  def.angle = detail::node_angle(n);
  def.linearVelocity = to_b2(velocity_);
  def.angularVelocity = angular_velocity_ * engine::kDeg2Rad;
  def.gravityScale = gravity_scale_;
  def.bullet = bullet_;
  def.awake = awake_ || type_ == BodyType::Static;
  body_ = world_->world.CreateBody(&def);
  synced_x_ = body_->GetPosition().x;
  synced_y_ = body_->GetPosition().y;
  synced_angle_ = body_->GetAngle();
  pose_dirty_ = false;
  // Colliders already on the node move onto this body at the next sync.
  for (auto& c : n.components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->body_ != this) {
      col->bound_ = false;
      world_->mark_dirty(col);
    }
  apply_mass();
  update_moving();
  if (force_pending_) {
    force_pending_ = false;
    if (pending_step_ == world_->step_count && body_->GetType() == b2_dynamicBody) {
      // The moment about the origin, taken about the centre of mass now.
      const b2Vec2 c = body_->GetWorldCenter();
      const engine::Vec2 f = pending_point_force_;
      body_->ApplyForceToCenter(to_b2(pending_centre_force_ + f), true);
      body_->ApplyTorque(pending_moment_ - (c.x * f.y - c.y * f.x), true);
    }
  }
  return body_;
}

void Body::unrealise() {
  if (!body_ || !world_) return;
  velocity_ = from_b2(body_->GetLinearVelocity());
  angular_velocity_ = body_->GetAngularVelocity() * engine::kRad2Deg;
  awake_ = body_->IsAwake();
  // Box2D destroys the fixtures with the body; the colliders stay bound to
  // this body and make them again when it is back.
  for (Collider* c : colliders_) c->lose_fixture();
  world_->world.DestroyBody(body_);
  body_ = nullptr;
  pose_dirty_ = true;
  update_moving();
}

void Body::set_type(BodyType type) {
  const BodyType old = type_;
  type_ = type;
  if (!body_ && !realise()) {
    // What Box2D does to a disabled body whose type changes.
    // A static body never counts as awake; a kinematic one keeps its sleep,
    // as set_type does below.
    if (type == old) return;
    if (type == BodyType::Static) {
      velocity_ = {};
      angular_velocity_ = 0;
      awake_ = false;
    } else if (type == BodyType::Dynamic) {
      awake_ = true;
    }
    realise();
    return;
  }
  if (b2Body* b = body_) {
    const bool asleep = !b->IsAwake();
    b->SetType(to_b2_type(type));
    // Box2D wakes a body whose type changes. A ball put away (asleep, then
    // kinematic) would then be solved as an island of its own every step
    // until it fell asleep again; kinematic bodies feel nothing, and a
    // velocity wakes them, so they may stay asleep.
    if (asleep && type == BodyType::Kinematic) b->SetAwake(false);
    apply_mass();
    update_moving();
  }
}

void Body::set_kinematic(bool kinematic) {
  set_type(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

engine::Vec2 Body::velocity() const {
  return body_ ? from_b2(body_->GetLinearVelocity()) : velocity_;
}

void Body::set_velocity(engine::Vec2 v) {
  if (!finite(v)) {
    spdlog::warn("Body on \"{}\": velocity ({}, {}) is not finite; set to zero", node().name(), v.x,
                 v.y);
    v = {};
  }
  velocity_ = v;
  if (!realise() && world_) {
    out_of_world_velocity(v.x * v.x + v.y * v.y > 0);
    realise();  // woken, it comes into Box2D
  }
  if (body_) body_->SetLinearVelocity(to_b2(v));
}

void Body::out_of_world_velocity(bool moving) {
  // As Box2D treats a disabled body: a static one keeps still, a velocity wakes.
  if (type_ == BodyType::Static) {
    velocity_ = {};
    angular_velocity_ = 0;
  } else if (moving) {
    awake_ = true;
  }
}

float Body::angular_velocity() const {
  return body_ ? body_->GetAngularVelocity() * engine::kRad2Deg : angular_velocity_;
}

void Body::set_angular_velocity(float degrees_per_second) {
  if (!std::isfinite(degrees_per_second)) {
    spdlog::warn("Body on \"{}\": angular velocity is not finite; set to zero", node().name());
    degrees_per_second = 0;
  }
  angular_velocity_ = degrees_per_second;
  if (!realise() && world_) {
    out_of_world_velocity(degrees_per_second != 0);
    realise();
  }
  if (body_) body_->SetAngularVelocity(degrees_per_second * engine::kDeg2Rad);
}

void Body::set_gravity_scale(float scale) {
  if (!std::isfinite(scale)) {
    spdlog::warn("Body on \"{}\": gravity scale is not finite; set to zero", node().name());
    scale = 0;
  }
  gravity_scale_ = scale;
  if (b2Body* b = realise()) b->SetGravityScale(scale);
}

void Body::set_mass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) {
    spdlog::warn("Body on \"{}\": mass {} is not a positive number; keeping {}", node().name(),
                 mass, mass_);
    return;
  }
  mass_ = mass;
  realise();
  apply_mass();
}

void Body::set_bullet(bool bullet) {
  bullet_ = bullet;
  if (b2Body* b = realise()) b->SetBullet(bullet);
}

void Body::sleep() {
  velocity_ = {};
  angular_velocity_ = 0;
  awake_ = false;
  force_pending_ = false;
  if (body_) body_->SetAwake(false);
  // Without a shape that can touch, it leaves Box2D at the next step.
  if (world_) world_->mark_dirty(this);
}

void Body::wake_up() {
  if (!realise() && world_ && type_ != BodyType::Static) {
    awake_ = true;
    realise();
  }
  if (body_) body_->SetAwake(true);
}

bool Body::is_sleeping() const {
  return body_ ? !body_->IsAwake() : world_ && !awake_;
}

void Body::keep_force(engine::Vec2 force, const engine::Vec2* world_point) {
  if (!world_ || type_ != BodyType::Dynamic) return;
  awake_ = true;
  if (!force_pending_ || pending_step_ != world_->step_count) {
    pending_centre_force_ = pending_point_force_ = {};
    pending_moment_ = 0;
  }
  force_pending_ = true;
  pending_step_ = world_->step_count;
  if (!world_point) {
    pending_centre_force_ = pending_centre_force_ + force;
    return;
  }
  pending_point_force_ = pending_point_force_ + force;
  pending_moment_ += world_point->x * force.y - world_point->y * force.x;
}

void Body::add_force(engine::Vec2 force) {
  if (!finite(force)) {
    spdlog::warn("Body on \"{}\": force ({}, {}) is not finite; ignored", node().name(), force.x,
                 force.y);
    return;
  }
  if (b2Body* b = realise()) {
    b->ApplyForceToCenter(to_b2(force), true);
  } else {
    keep_force(force, nullptr);
    realise();
  }
}

void Body::add_force_at_position(engine::Vec2 force, engine::Vec2 world_point) {
  if (!finite(force) || !finite(world_point)) {
    spdlog::warn("Body on \"{}\": force ({}, {}) at ({}, {}) is not finite; ignored", node().name(),
                 force.x, force.y, world_point.x, world_point.y);
    return;
  }
  if (b2Body* b = realise()) {
    b->ApplyForce(to_b2(force), to_b2(world_point), true);
  } else {
    keep_force(force, &world_point);
    realise();
  }
}

void Body::on_active_changed(bool) {
  if (world_) settle();
}

void Body::on_transform_changed() {
  if (!world_ || world_->writing_node == &node()) return;
  pose_dirty_ = true;
  // Out of Box2D it comes back where the node is: nothing to push meanwhile.
  if (body_) world_->mark_dirty(this);
}

void Body::update_moving() {
  if (world_)
    world_->set_moving(this, body_ && body_->GetType() != b2_staticBody && body_->IsEnabled());
}

void Body::push_pose() {
  if (!body_ || !pose_dirty_) return;
  pose_dirty_ = false;
  body_->SetTransform(detail::node_position(node()), detail::node_angle(node()));
  synced_x_ = body_->GetPosition().x;
  synced_y_ = body_->GetPosition().y;
  synced_angle_ = body_->GetAngle();
}

void Body::pull_pose() {
  if (!body_ || body_->GetType() == b2_staticBody || !body_->IsEnabled() || !body_->IsAwake())
    return;
  b2Vec2 p = body_->GetPosition();
  float angle = body_->GetAngle();
  bool turned = angle != synced_angle_;
  if (p.x == synced_x_ && p.y == synced_y_ && !turned) return;

  engine::Node& n = node();
  engine::Vec2 local = from_b2(p);
  float local_rotation = angle * engine::kRad2Deg;
  if (engine::Node* parent = n.parent()) {
    if (world_->pull_parent != parent) {
      engine::Affine2 m = parent->world_matrix();
      world_->pull_parent = parent;
      world_->pull_parent_inverse = m.inverse();
      world_->pull_parent_rotation = m.rotation_deg();
    }
    local = world_->pull_parent_inverse.apply(local);
    local_rotation -= world_->pull_parent_rotation;
  }
  world_->writing_node = &n;
  n.set_local_position(engine::Vec3{local, n.local_position().z});
  if (turned) n.set_local_rotation(local_rotation);
  world_->writing_node = nullptr;
  world_->pose_written(n);
  synced_x_ = p.x;
  synced_y_ = p.y;
  synced_angle_ = angle;
}

void Body::apply_mass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  const bool held = has_held_shape();
  b2MassData md;
  if (held) {
    shapes_mass(md);
  } else {
    body_->ResetMassData();
    body_->GetMassData(&md);
  }
  // Keep the colliders' centre and inertia shape, at this body's mass.
  float centre_sq = b2Dot(md.center, md.center);
  float inertia_at_centre = md.I - md.mass * centre_sq;
  float ratio = md.mass > 0 ? mass_ / md.mass : 1.0f;
  md.I = inertia_at_centre * ratio + mass_ * centre_sq;
  md.mass = mass_;
  body_->SetMassData(&md);
  // ResetMassData moves the centre of mass to the same place first, and the
  // velocity follows each move: the second call rounds it as that pair does
  // (the first move is this one's, the second moves by zero).
  if (held) body_->SetMassData(&md);
}

bool Body::has_held_shape() const {
  for (const Collider* c : colliders_)
    if (c->held_) return true;
  return false;
}

void Body::shapes_mass(b2MassData& md) const {
  // ResetMassData's sums and their order: the fixtures as Box2D lists them,
  // then the shapes held outside it.
  float mass = 0, inertia = 0;
  b2Vec2 centre = b2Vec2_zero;
  auto add = [&](const b2MassData& m) {
    mass += m.mass;
    centre += m.mass * m.center;
    inertia += m.I;
  };
  b2MassData m;
  for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetDensity() == 0.0f) continue;
    f->GetMassData(&m);
    add(m);
  }
  for (const Collider* c : colliders_) {
    if (!c->held_) continue;
    c->held_mass(m);
    add(m);
  }
  if (mass > 0.0f) {
    const float inv_mass = 1.0f / mass;
    centre *= inv_mass;
  }
  if (inertia > 0.0f && !body_->IsFixedRotation())
    inertia -= mass * b2Dot(centre, centre);
  else
    inertia = 0.0f;
  // As GetMassData reports it.
  md.mass = mass;
  md.I = inertia + mass * b2Dot(centre, centre);
  md.center = centre;
}

void Body::forget_world() {
  world_ = nullptr;
  body_ = nullptr;
}

}  // namespace zintara::physics
