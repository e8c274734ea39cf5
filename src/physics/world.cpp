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
}

WorldState::~WorldState() {
  for (Body* b : bodies) b->forget_world();
  for (Collider* c : colliders) c->forget_world();
}

void WorldState::add(Body* body) {
  body->registry_index_ = bodies.size();
  bodies.push_back(body);
}

void WorldState::remove(Body* body) {
  std::size_t i = body->registry_index_;
  if (i >= bodies.size() || bodies[i] != body) return;
  bodies[i] = bodies.back();
  bodies[i]->registry_index_ = i;
  bodies.pop_back();
}

std::uint64_t WorldState::add(Collider* collider) {
  std::uint64_t id = next_collider_id++;
  collider->registry_index_ = colliders.size();
  colliders.push_back(collider);
  collider_by_id.emplace(id, collider);
  return id;
}

void WorldState::remove(Collider* collider) {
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

void WorldState::sync_to_box2d() {
  for (Body* b : bodies) {
    b->realise();
    b->push_pose();
  }
  for (Collider* c : colliders) c->sync();
}

void WorldState::pull_poses() {
  // By index: writing a node's pose runs other components' hooks.
  for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->pull_pose();
}

void WorldState::refilter() {
  for (Collider* c : colliders) c->shape_dirty_ = true;
}

b2Filter WorldState::filter_for(int layer) const {
  b2Filter f;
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
  if (s.stepping) {
    spdlog::error("Physics step requested from inside a physics step; ignored");
    return;
  }
  if (!(dt > 0) || !std::isfinite(dt)) {
    spdlog::warn("Physics step of {} s ignored", dt);
    return;
  }
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(s.stepping);

  s.sync_to_box2d();
  s.world.Step(dt, kVelocityIterations, kPositionIterations);
  s.pull_poses();
  s.dispatch();
}

void World::attach(engine::Engine& engine) {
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

}  // namespace zintara::physics
