/*
 * Runs the physics step and keeps the lists behind it. Bodies and colliders register here and list
 * themselves as dirty when they change; a step pushes those changes into Box2D, advances it, pulls
 * moved poses back to the nodes and then delivers the contacts. Entries remember their own index
 * in each list, so joining and leaving take constant time. Pointers in the lists are not owned,
 * which is why each object must be removed before it dies.
 */
#include "physics/world.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/engine.h"
#include "physics/body.h"
#include "physics/collider.h"
#include "physics/world_state.h"

namespace zintara::physics {

namespace detail {

WorldState::WorldState() : world(to_b2(World::kGravity)) {
  world.SetContactListener(&recorder);
  // Room for a busy step up front, so a volley's steps do not grow them.
  constexpr std::size_t kRoom = 256;
  queue.reserve(kRoom);
  delivering.reserve(kRoom);
  dirty_bodies.reserve(kRoom);
  dirty_colliders.reserve(kRoom);
  moving_bodies.reserve(kRoom);
  held.reserve(kRoom);
  cast_found.reserve(kRoom);
}

// Bodies and colliders may outlive the world. This runs before the b2World member is destroyed, so
// they drop their pointers into it first.
WorldState::~WorldState() {
  for (Body* b : bodies) b->forget_world();
  for (Collider* c : colliders) c->forget_world();
}

void WorldState::add(Body* body) {
  body->registry_index_ = bodies.size();
  bodies.push_back(body);
  mark_dirty(body);
}

void WorldState::remove(Body* body) {
  // Leaves the dirty and moving lists too, or a later walk would reach a dead body.
  unlist(body);
  set_moving(body, false);
  std::size_t i = body->registry_index_;
  if (i >= bodies.size() || bodies[i] != body) return;
  // The last entry fills the gap: removing index 1 of 4 moves entry 3 to slot 1. Order in the list
  // therefore means nothing.
  bodies[i] = bodies.back();
  bodies[i]->registry_index_ = i;
  bodies.pop_back();
}

std::uint64_t WorldState::add(Collider* collider) {
  std::uint64_t id = next_collider_id++;
  collider->registry_index_ = colliders.size();
  colliders.push_back(collider);
  collider_by_id.emplace(id, collider);
  mark_dirty(collider);
  return id;
}

void WorldState::remove(Collider* collider) {
  unlist(collider);
  // From here on find() returns null for the id, so contacts still queued for this collider are
  // passed over.
  collider_by_id.erase(collider->id());
  std::size_t i = collider->registry_index_;
  if (i >= colliders.size() || colliders[i] != collider) return;
  colliders[i] = colliders.back();
  colliders[i]->registry_index_ = i;
  colliders.pop_back();
}

Collider* WorldState::find(std::uint64_t id) const {
  auto it = collider_by_id.find(id);
  return it == collider_by_id.end() ? nullptr : it->second;
}

void WorldState::mark_dirty(Body* body) {
  // At most one entry per body, however many changes come before the next sync.
  if (body->dirty_index_ != kNotListed) return;
  body->dirty_index_ = dirty_bodies.size();
  dirty_bodies.push_back(body);
}

void WorldState::mark_dirty(Collider* collider) {
  if (collider->dirty_index_ != kNotListed) return;
  collider->dirty_index_ = dirty_colliders.size();
  dirty_colliders.push_back(collider);
}

void WorldState::unlist(Body* body) {
  std::size_t i = body->dirty_index_;
  // The slot is nulled rather than filled from the end: sync_to_box2d() may be walking the list,
  // and an entry moved behind the walk would be missed.
  if (i < dirty_bodies.size() && dirty_bodies[i] == body) dirty_bodies[i] = nullptr;
  body->dirty_index_ = kNotListed;
}

void WorldState::unlist(Collider* collider) {
  std::size_t i = collider->dirty_index_;
  if (i < dirty_colliders.size() && dirty_colliders[i] == collider) dirty_colliders[i] = nullptr;
  collider->dirty_index_ = kNotListed;
}

void WorldState::set_moving(Body* body, bool moving) {
  std::size_t i = body->moving_index_;
  const bool listed = i < moving_bodies.size() && moving_bodies[i] == body;
  if (moving == listed) return;
  if (moving) {
    body->moving_index_ = moving_bodies.size();
    moving_bodies.push_back(body);
    return;
  }
  moving_bodies[i] = moving_bodies.back();
  moving_bodies[i]->moving_index_ = i;
  moving_bodies.pop_back();
  // Must follow the swap: when the body is itself the last entry, the line that updates the moved
  // index writes to this same body.
  body->moving_index_ = kNotListed;
}

void WorldState::hold(Collider* collider) {
  std::size_t i = collider->held_index_;
  if (i < held.size() && held[i] == collider) return;
  collider->held_index_ = held.size();
  held.push_back(collider);
}

void WorldState::unhold(Collider* collider) {
  std::size_t i = collider->held_index_;
  collider->held_index_ = kNotListed;
  // The slot is compared as well as the range, since an index may be stale: unholding the last
  // entry writes its old index back below.
  if (i >= held.size() || held[i] != collider) return;
  held[i] = held.back();
  held[i]->held_index_ = i;
  held.pop_back();
}

// Bodies go before colliders so that colliders marked by the first loop are handled in the same
// call. A body marked during the second loop waits for the next one.
void WorldState::sync_to_box2d() {
  // By index: a body made now marks its node's colliders, and a collider
  // that binds to a body may mark itself again; both join the walk.
  for (std::size_t i = 0; i < dirty_bodies.size(); ++i) {
    Body* b = dirty_bodies[i];
    if (!b) continue;
    // Cleared before the calls, so a body marked again meanwhile gets a new entry instead of being
    // lost.
    b->dirty_index_ = kNotListed;
    b->settle();
    b->push_pose();
  }
  dirty_bodies.clear();
  for (std::size_t i = 0; i < dirty_colliders.size(); ++i) {
    Collider* c = dirty_colliders[i];
    if (!c) continue;
    c->dirty_index_ = kNotListed;
    c->sync();
  }
  dirty_colliders.clear();
}

void WorldState::pull_poses() {
  // Game code may have moved any parent since the last step.
  pull_parent = nullptr;
  // By index: writing a node's pose runs other components' hooks.
  for (std::size_t i = 0; i < moving_bodies.size(); ++i) moving_bodies[i]->pull_pose();
  pull_parent = nullptr;
}

// Forgets pull_parent when the written node is that parent or one of its ancestors, because
// anything worked out from it is then out of date.
void WorldState::pose_written(const engine::Node& node) {
  for (const engine::Node* p = pull_parent; p; p = p->parent())
    if (p == &node) {
      pull_parent = nullptr;
      return;
    }
}

// Marks every collider, as a new matrix can also move a shape between fixture and held;
// refresh_fixture() decides that at the next sync.
void WorldState::refilter() {
  for (Collider* c : colliders) {
    c->shape_dirty_ = true;
    mark_dirty(c);
  }
}

b2Filter WorldState::filter_for(int layer) const {
  b2Filter f;
  // The cast loses nothing: the highest layer index is 15, whose bit is 0x8000. Group 0 leaves the
  // decision to the category and mask bits.
  f.categoryBits = static_cast<uint16>(layer_bit(layer));
  f.maskBits = static_cast<uint16>(layers.collision_mask(layer));
  f.groupIndex = 0;
  return f;
}

}  // namespace detail

World::World() : state_(std::make_unique<detail::WorldState>()) {}

World::~World() = default;

void World::step(float dt) {
  auto& s = *state_;
  // The flag stays set during dispatch, so a handler that asks for a step is turned away here as
  // well.
  if (s.stepping) {
    spdlog::error("Physics step requested from inside a physics step; ignored");
    return;
  }
  // The negated test also catches NaN; infinity needs the second one.
  if (!(dt > 0) || !std::isfinite(dt)) {
    spdlog::warn("Physics step of {} s ignored", dt);
    return;
  }
  // Clears the flag on every way out, including an exception from a handler.
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(s.stepping);

  s.sync_to_box2d();
  s.world.Step(dt, kVelocityIterations, kPositionIterations);
  ++s.step_count;
  // Before dispatch(), so handlers find the nodes at their poses after the step.
  s.pull_poses();
  s.dispatch();
}

void World::attach(engine::Engine& engine) {
  // The engine keeps a pointer to this World, which must stay alive and in place for as long as
  // the engine may call it.
  engine.set_physics_step([this](float dt) { step(dt); });
}

const Layers& World::layers() const {
  return state_->layers;
}

void World::set_layers_collide(int a, int b, bool touch) {
  state_->layers.set_collides(a, b, touch);
  state_->refilter();
}

int World::box2d_body_count() const {
  return state_->world.GetBodyCount();
}

// Held shapes have no proxy and are not counted.
int World::box2d_proxy_count() const {
  return state_->world.GetProxyCount();
}

}  // namespace zintara::physics
