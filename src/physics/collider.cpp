/*
 * Keeps one node's shape in step with Box2D by way of dirty flags. Setters and node hooks store
 * values, set shape_dirty_ or pose_dirty_ and list the collider with the world; sync() later does
 * the work. It binds to a host b2Body, moves a static host, then makes, reshapes or drops the
 * fixture. A shape is either a fixture or a held copy, not both, and the drop functions let the
 * host's mass follow each change. When a Body or the world goes away first, the lose_ and forget_
 * functions clear pointers without calling Box2D.
 */
#include "physics/collider.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "physics/body.h"
#include "physics/world.h"
#include "physics/world_state.h"

namespace zintara::physics {

using detail::to_b2;

namespace {
// Shapes thinner than this touch nothing (a brick popping in from scale 0).
constexpr float kMinExtent = 0.5f * b2_linearSlop;
// Used for fixtures and by held_mass() alike; if the two differed, a body's mass would change when
// its layer starts or stops touching others.
constexpr float kDensity = 1;
}  // namespace

Collider::Collider(World& world, Shape shape) : world_(&world.state()), shape_(shape) {
  // Lists the collider as dirty as well; nothing is made in Box2D until the first sync.
  id_ = world_->add(this);
}

Collider::~Collider() {
  // Comes first because it needs world_ to destroy a static host. After forget_world() the Box2D
  // pointers are null, and all that is left is to leave the Body's list.
  release_host();
  if (world_) world_->remove(this);
}

void Collider::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  mark_shape_dirty();
}

bool Collider::is_live() const {
  return world_ && enabled_ && node().active_in_hierarchy();
}

void Collider::set_is_trigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  mark_shape_dirty();
}

void Collider::set_layer(int layer) {
  // With the world gone there is no table to check against, so the value is stored as it is.
  if (world_ && (layer < 0 || layer >= world_->layers.count())) {
    spdlog::warn("Collider on \"{}\": layer {} is not in the table; using Default", node().name(),
                 layer);
    layer = kLayerDefault;
  }
  layer_ = layer;
  mark_shape_dirty();
}

void Collider::set_offset(engine::Vec2 offset) {
  offset_ = offset;
  mark_shape_dirty();
}

void Collider::on_active_changed(bool) {
  mark_shape_dirty();
}

void Collider::on_transform_changed() {
  if (!world_ || world_->writing_node == &node()) return;
  // A collider that cannot touch holds nothing in Box2D to move (a landed
  // ball sliding home); becoming live builds it where the node is.
  if (!fixture_ && !held_ && !own_body_ && !is_live()) return;
  pose_dirty_ = true;
  request_sync();
}

void Collider::mark_shape_dirty() {
  shape_dirty_ = true;
  request_sync();
}

void Collider::request_sync() {
  if (world_) world_->mark_dirty(this);
}

b2Body* Collider::host() const {
  return body_ ? body_->body_ : own_body_;
}

void Collider::sync() {
  if (!world_) return;
  if (!is_live()) {
    // Nothing to touch: no fixture, no static body of its own in Box2D's
    // lists meanwhile, and a body left without a live shape may leave too.
    // Becoming live marks the shape again.
    if (body_) {
      drop_fixture();
      drop_held_shape();
      body_->settle();
    } else {
      release_host();
    }
    // Dropping pose_dirty_ loses nothing: bind() places a new static body at the node's current
    // pose, and refresh_fixture() reads the scale afresh.
    shape_dirty_ = pose_dirty_ = false;
    return;
  }
  if (!bound_) bind();
  // A live shape brings its body into Box2D.
  if (body_ && !body_->body_) body_->realise();
  if (pose_dirty_) {
    pose_dirty_ = false;
    if (own_body_)
      own_body_->SetTransform(detail::node_position(node()), detail::node_angle(node()));
    // Moving or turning alone rebuilds nothing. This test stands before the shape_dirty_ one so
    // that a rescale, say from 1 to 0.5, is rebuilt in the same sync.
    if (node().lossy_scale() != built_scale_) shape_dirty_ = true;
  }
  if (shape_dirty_) refresh_fixture();
}

void Collider::bind() {
  bound_ = true;
  Body* body = node().get_component<Body>();
  if (body && body->world_ != world_) {
    spdlog::warn("Collider on \"{}\": the node's Body belongs to another world; ignoring it",
                 node().name());
    body = nullptr;
  }
  // Without a Body both pointers are null, so own_body_ tells a collider that has its static host
  // from one not bound yet.
  if (body == body_ && (body_ || own_body_)) return;  // already on the right host
  release_host();
  // Set again because release_host() has just cleared it.
  bound_ = true;
  shape_dirty_ = true;
  if (body) {
    body_ = body;
    body->colliders_.push_back(this);
    body->realise();
    return;
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = detail::node_position(node());
  def.angle = detail::node_angle(node());
  own_body_ = world_->world.CreateBody(&def);
  pose_dirty_ = false;
}

// Ends in one of three ways: nothing for a shape too thin, a held shape for a layer that touches
// nothing, or a fixture made or reshaped in place.
void Collider::refresh_fixture() {
  shape_dirty_ = false;
  b2Body* h = host();
  engine::Vec2 scale = node().lossy_scale();
  // Recorded even when no shape results, so sync() does not mark the shape again for the same
  // scale.
  built_scale_ = scale;
  if (!h || !is_live()) {
    drop_fixture();
    drop_held_shape();
    return;
  }

  // The offset keeps the sign of the scale while sizes use its absolute value: offset 2 at scale
  // -0.5 puts the centre at -1, on the mirrored side.
  b2Vec2 centre(offset_.x * scale.x, offset_.y * scale.y);
  b2CircleShape circle;
  b2PolygonShape box;
  b2Shape* shape = nullptr;
  float r = 0, hx = 0, hy = 0;
  if (shape_ == Shape::Circle) {
    // Radius 0.5 at scale (2, -3) gives 1.5.
    r = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (r > kMinExtent) {
      circle.m_radius = r;
      circle.m_p = centre;
      shape = &circle;
    }
  } else {
    // Half extents, as SetAsBox takes them: size 1 at scale 3 gives 1.5. One thin axis is enough
    // to leave the box without a shape.
    hx = 0.5f * std::fabs(size_.x * scale.x);
    hy = 0.5f * std::fabs(size_.y * scale.y);
    if (hx > kMinExtent && hy > kMinExtent) {
      box.SetAsBox(hx, hy, centre, 0.0f);
      shape = &box;
    }
  }
  if (!shape) {
    spdlog::debug("Collider on \"{}\" has no extent at this scale; it touches nothing",
                  node().name());
    drop_fixture();
    drop_held_shape();
    return;
  }

  b2Filter filter = world_->filter_for(layer_);
  if (filter.maskBits == 0) {
    drop_fixture();
    hold_shape(r, {hx, hy}, detail::from_b2(centre));
    return;
  }
  drop_held_shape();
  // shape_ is set in the constructor and kept, so the fixture's shape has the type the casts below
  // rely on.
  if (fixture_) {
    // Reshape in place, so contacts that go on touching raise no new event.
    if (shape_ == Shape::Circle)
      *static_cast<b2CircleShape*>(fixture_->GetShape()) = circle;
    else
      *static_cast<b2PolygonShape*>(fixture_->GetShape()) = box;
    fixture_->SetSensor(trigger_);
    const b2Filter& old = fixture_->GetFilterData();
    // SetFilterData makes Box2D filter the fixture's contacts again, so it is skipped when the
    // bits are the same.
    if (old.categoryBits != filter.categoryBits || old.maskBits != filter.maskBits)
      fixture_->SetFilterData(filter);
    // Refreshes the broad-phase boxes of the new shape.
    h->SetTransform(h->GetPosition(), h->GetAngle());
  } else {
    b2FixtureDef def;
    def.shape = shape;
    def.density = kDensity;
    def.friction = 0;
    def.restitution = 1;
    def.restitutionThreshold = 0;  // slow balls bounce too
    def.isSensor = trigger_;
    def.filter = filter;
    // The id rather than the address: a queued contact can outlive its collider, and find() then
    // returns null.
    def.userData.pointer = static_cast<uintptr_t>(id_);
    fixture_ = h->CreateFixture(&def);
  }
  // Needed after a reshape too, since writing through GetShape() does not make Box2D work out the
  // mass again.
  if (body_) body_->apply_mass();
}

void Collider::drop_fixture() {
  if (!fixture_) return;
  fixture_->GetBody()->DestroyFixture(fixture_);
  fixture_ = nullptr;
  if (body_) body_->apply_mass();
}

void Collider::hold_shape(float radius, engine::Vec2 half, engine::Vec2 centre) {
  const bool reshape = held_;
  held_radius_ = radius;
  held_half_ = half;
  held_centre_ = centre;
  // held_shape() and held_mass() yield nothing until this is set, so it comes before apply_mass().
  held_ = true;
  world_->hold(this);
  // Box2D's own work on the host for a fixture, so the host moves the same
  // bit for bit: a reshape in place refreshes its transform (as in
  // refresh_fixture), a new fixture resets the mass of a body without mass;
  // a dynamic host's mass follows in apply_mass.
  b2Body* h = host();
  if (reshape)
    h->SetTransform(h->GetPosition(), h->GetAngle());
  else if (h->GetType() != b2_dynamicBody)
    h->ResetMassData();
  if (body_) body_->apply_mass();
}

void Collider::drop_held_shape() {
  if (!held_) return;
  held_ = false;
  world_->unhold(this);
  b2Body* h = host();
  if (!h) return;
  // As DestroyFixture would.
  if (h->GetType() != b2_dynamicBody) h->ResetMassData();
  if (body_) body_->apply_mass();
}

// The result points into the caller's circle or box and is good only as long as they are.
const b2Shape* Collider::held_shape(b2CircleShape& circle, b2PolygonShape& box) const {
  if (!held_) return nullptr;
  if (shape_ == Shape::Circle) {
    circle.m_radius = held_radius_;
    circle.m_p = detail::to_b2(held_centre_);
    return &circle;
  }
  box.SetAsBox(held_half_.x, held_half_.y, detail::to_b2(held_centre_), 0.0f);
  return &box;
}

// Leaves md untouched when no shape is held, so the caller must fill it beforehand.
void Collider::held_mass(b2MassData& md) const {
  b2CircleShape circle;
  b2PolygonShape box;
  if (const b2Shape* shape = held_shape(circle, box)) shape->ComputeMass(&md, kDensity);
}

// Shapes go first, while host() still finds the body; destroying the body first would leave
// fixture_ dangling. With bound_ cleared, the next sync of a live collider chooses a host again.
void Collider::release_host() {
  drop_fixture();
  drop_held_shape();
  if (own_body_) {
    world_->world.DestroyBody(own_body_);
    own_body_ = nullptr;
  }
  if (body_) {
    std::erase(body_->colliders_, this);
    body_ = nullptr;
  }
  bound_ = false;
}

void Collider::forget_held_shape() {
  if (!held_) return;
  held_ = false;
  if (world_) world_->unhold(this);
}

// body_ and bound_ stay, so the next sync of a live collider brings the same Body back and builds
// the shape anew.
void Collider::lose_fixture() {
  fixture_ = nullptr;
  forget_held_shape();
  mark_shape_dirty();
}

// Unlike lose_fixture(), this also gives up the host, so a live collider looks for a Body again
// and otherwise gets a static one.
void Collider::lose_body() {
  fixture_ = nullptr;
  forget_held_shape();
  body_ = nullptr;
  bound_ = false;
  mark_shape_dirty();
}

// body_ is kept so that the destructor can still leave the Body's list. A null world_ turns later
// sync requests into no-ops.
void Collider::forget_world() {
  held_ = false;
  world_ = nullptr;
  fixture_ = nullptr;
  own_body_ = nullptr;
}

CircleCollider::CircleCollider(World& world, float radius, engine::Vec2 offset)
    : Collider(world, Shape::Circle) {
  set_radius(radius);
  set_offset(offset);
}

void CircleCollider::set_radius(float radius) {
  // Written as a negated test so that NaN, which fails every comparison, is caught too.
  if (!(radius >= 0) || !std::isfinite(radius)) {
    spdlog::warn("Circle collider: radius {} is not a size; using 0", radius);
    radius = 0;
  }
  radius_ = radius;
  mark_shape_dirty();
}

BoxCollider::BoxCollider(World& world, engine::Vec2 size, engine::Vec2 offset)
    : Collider(world, Shape::Box) {
  set_size(size);
  set_offset(offset);
}

void BoxCollider::set_size(engine::Vec2 size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0 || size.y < 0) {
    spdlog::warn("Box collider: size ({}, {}) is not a size; using its absolute value or 0", size.x,
                 size.y);
    // Each axis is mended by itself: (-2, NaN) becomes (2, 0).
    size = {std::isfinite(size.x) ? std::fabs(size.x) : 0,
            std::isfinite(size.y) ? std::fabs(size.y) : 0};
  }
  size_ = size;
  mark_shape_dirty();
}

}  // namespace zintara::physics
