#pragma once
// The inside of a World, shared by the physics sources only: the Box2D world,
// the registries of bodies and colliders, the lists of what a step must look
// at, and the queue of begun contacts.

#include <box2d/box2d.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "physics/layers.h"

namespace zintara::physics {
class Body;
class Collider;
}  // namespace zintara::physics

namespace zintara::physics::detail {

inline b2Vec2 to_b2(engine::Vec2 v) {
  return {v.x, v.y};
}
inline engine::Vec2 from_b2(const b2Vec2& v) {
  return {v.x, v.y};
}

// A node's world pose as Box2D wants it (radians).
inline b2Vec2 node_position(const engine::Node& n) {
  return to_b2(n.position().xy());
}
inline float node_angle(const engine::Node& n) {
  return n.rotation() * engine::kDeg2Rad;
}

// Not in a work list.
inline constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

// A contact as Box2D began it, kept by collider id until after the step.
struct QueuedContact {
  bool trigger = false;
  std::uint64_t a = 0, b = 0;
  int point_count = 0;
  std::array<engine::Vec2, b2_maxManifoldPoints> points{};
  engine::Vec2 normal;  // from a towards b
};

// Box2D calls this inside Step, before the solver: it only records.
class ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(std::vector<QueuedContact>& queue) : queue_(queue) {}
  void BeginContact(b2Contact* contact) override;

 private:
  std::vector<QueuedContact>& queue_;
};

struct WorldState {
  WorldState();
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  void add(Body* body);
  void remove(Body* body);
  std::uint64_t add(Collider* collider);
  void remove(Collider* collider);
  Collider* find(std::uint64_t id) const;

  // A step walks only what can change, so its cost follows the active set
  // rather than the pool: the bodies and colliders marked since the last
  // sync, and the bodies Box2D may move.
  void mark_dirty(Body* body);
  void mark_dirty(Collider* collider);
  void unlist(Body* body);
  void unlist(Collider* collider);
  // Enabled and not static.
  void set_moving(Body* body, bool moving);

  // Creates what is missing and pushes what game code changed into Box2D.
  void sync_to_box2d();
  // Copies the bodies Box2D moved into their nodes.
  void pull_poses();
  // Delivers the queued contacts, dropping those whose colliders went away.
  void dispatch();
  b2Filter filter_for(int layer) const;
  // Every collider takes its layer's filter again at the next sync.
  void refilter();

  Layers layers;
  std::vector<QueuedContact> queue;
  // The queue being delivered; swapped with `queue`, so both keep their room.
  std::vector<QueuedContact> delivering;
  ContactRecorder recorder{queue};
  b2World world;
  std::vector<Body*> bodies;
  std::vector<Collider*> colliders;
  // Slots of members that went away before the sync are null.
  std::vector<Body*> dirty_bodies;
  std::vector<Collider*> dirty_colliders;
  std::vector<Body*> moving_bodies;
  // Colliders holding their shape outside Box2D (a layer that touches
  // nothing): casts against their layers look at them here.
  std::vector<Collider*> held;
  void hold(Collider* collider);
  void unhold(Collider* collider);
  // The found fixtures of a cast, kept so a cast does not allocate.
  std::vector<b2Fixture*> cast_found;
  std::unordered_map<std::uint64_t, Collider*> collider_by_id;
  std::uint64_t next_collider_id = 1;
  // The node whose pose the world is writing; its own physics components
  // ignore that change.
  const engine::Node* writing_node = nullptr;
  // The parent frame pull_poses last worked out: most moving bodies share
  // one parent, whose world matrix costs a walk up the tree.
  const engine::Node* pull_parent = nullptr;
  engine::Affine2 pull_parent_inverse;
  float pull_parent_rotation = 0;
  // A pose just written into `node` moved its subtree: a parent frame
  // inside it is out of date.
  void pose_written(const engine::Node& node);
  bool stepping = false;
  // Steps taken; Box2D clears the forces of every body at the end of each.
  std::uint64_t step_count = 0;
};

}  // namespace zintara::physics::detail
