// Contacts are recorded while Box2D steps and delivered once it has returned,
// so handlers see resolved velocities and may change the world.

#include "physics/body.h"
#include "physics/collider.h"
#include "physics/world_state.h"

namespace zintara::physics::detail {

static_assert(b2_maxManifoldPoints <= ContactPoints::kCapacity,
              "a collision holds every point of a Box2D manifold");

void ContactRecorder::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  QueuedContact q;
  q.a = static_cast<std::uint64_t>(fa->GetUserData().pointer);
  q.b = static_cast<std::uint64_t>(fb->GetUserData().pointer);
  q.trigger = fa->IsSensor() || fb->IsSensor();
  if (!q.trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    q.point_count = contact->GetManifold()->pointCount;
    for (int i = 0; i < q.point_count; ++i)
      q.points[static_cast<std::size_t>(i)] = from_b2(wm.points[i]);
    q.normal = from_b2(wm.normal);
  }
  queue_.push_back(q);
}

namespace {

// Both colliders of a queued contact, if both still exist and can touch.
bool find_live(const WorldState& s, std::uint64_t self_id, std::uint64_t other_id, Collider*& self,
               Collider*& other) {
  self = s.find(self_id);
  other = s.find(other_id);
  return self && other && self->is_live() && other->is_live();
}

// One side's view: its collider's handler, then its body's. Every handler may
// destroy or disable either side, so both are looked up again before each call.
void deliver(const WorldState& s, const QueuedContact& q, std::uint64_t self_id,
             std::uint64_t other_id, engine::Vec2 normal) {
  Collider* self = nullptr;
  Collider* other = nullptr;
  for (int stage = 0; stage < 2; ++stage) {
    if (!find_live(s, self_id, other_id, self, other)) return;
    Body* body = self->attached_body();
    if (stage == 1 && !body) return;
    if (q.trigger) {
      // Copied: the handler may destroy its own owner.
      auto handler = stage == 0 ? self->on_trigger_enter : body->on_trigger_enter;
      if (handler) handler(*other);
    } else {
      auto handler = stage == 0 ? self->on_collision_enter : body->on_collision_enter;
      if (!handler) continue;
      Collision c;
      c.other = other;
      c.other_body = other->attached_body();
      c.contact_points = ContactPoints(q.points.data(), q.points.data() + q.point_count);
      c.normal = normal;
      handler(c);
    }
  }
}

}  // namespace

void WorldState::dispatch() {
  // Swapped out, so the recorder has an empty queue whatever the handlers
  // do; both buffers keep their room for the next steps.
  delivering.clear();
  delivering.swap(queue);
  for (const QueuedContact& q : delivering) {
    deliver(*this, q, q.a, q.b, -q.normal);
    deliver(*this, q, q.b, q.a, q.normal);
  }
  delivering.clear();
}

}  // namespace zintara::physics::detail
