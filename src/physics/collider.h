#pragma once
// Circle and box shapes on a node. A collider belongs to the Body on its own
// node; without one it gets a static body of its own that follows the node,
// made while the collider is live (enabled, on an active node) and taken out
// of Box2D while it is not.
// Shapes follow the node's scale (a circle by the larger axis) and its active
// flag. Every shape bounces like a mirror: restitution 1, friction 0.
// A shape whose layer touches nothing (debris) is kept here rather than as a
// fixture in Box2D's broad-phase: it still gives its body the mass a fixture
// would, bit for bit, and casts that ask for its layer still find it, but a
// rescale every frame costs no fixture rebuild and no broad-phase move.
//
// Changes made through the setters reach Box2D at the start of the next step
// or cast, so a handler can change colliders freely.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/node.h"
#include "physics/contact.h"
#include "physics/layers.h"

class b2Body;
class b2Fixture;
class b2Shape;
class b2CircleShape;
class b2PolygonShape;
struct b2MassData;

namespace zintara::physics {

class Body;
class World;
namespace detail {
struct WorldState;
}

class Collider : public engine::Component {
 public:
  ~Collider() override;
  Collider(const Collider&) = delete;
  Collider& operator=(const Collider&) = delete;

  // Never reused within a world, unlike addresses.
  std::uint64_t id() const { return id_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and on an active node: it can touch and be cast against.
  bool is_live() const;

  // A trigger reports overlaps and is passed through.
  bool is_trigger() const { return trigger_; }
  void set_is_trigger(bool trigger);

  int layer() const { return layer_; }
  // A layer outside the world's table is logged and replaced by Default.
  void set_layer(int layer);

  // Centre of the shape in the node's local units.
  engine::Vec2 offset() const { return offset_; }
  void set_offset(engine::Vec2 offset);

  // The Body this collider is a shape of, if any.
  Body* attached_body() const { return body_; }

  std::function<void(const Collision&)> on_collision_enter;
  std::function<void(Collider& other)> on_trigger_enter;

 protected:
  enum class Shape { Circle, Box };
  Collider(World& world, Shape shape);

  void on_active_changed(bool active) override;
  void on_transform_changed() override;
  void mark_shape_dirty();

  // Shape sizes in the node's local units.
  float radius_ = 0.5f;
  engine::Vec2 size_{1, 1};

 private:
  friend class Body;
  friend class World;
  friend struct detail::WorldState;

  // Bring Box2D in line with this collider: host body, pose, fixture.
  void sync();
  void bind();
  void refresh_fixture();
  void drop_fixture();
  // Holds the shape (a circle's radius or a box's half extents, and its
  // centre) here instead of in Box2D, doing to the host what Box2D would do
  // for a fixture of it made, reshaped or dropped.
  void hold_shape(float radius, engine::Vec2 half, engine::Vec2 centre);
  void drop_held_shape();
  // The host leaves Box2D with its fixtures: nothing to undo there.
  void forget_held_shape();
  // The held shape, built into one of the two; null without one.
  const b2Shape* held_shape(b2CircleShape& circle, b2PolygonShape& box) const;
  // Mass data of the held shape at density 1, as a fixture reports it.
  void held_mass(b2MassData& md) const;
  void release_host();
  void lose_body();     // the Body was destroyed with its fixtures
  void lose_fixture();  // the Body left the world for a while, with its fixtures
  void forget_world();
  b2Body* host() const;
  // Has the next sync look at this collider.
  void request_sync();

  detail::WorldState* world_;
  std::uint64_t id_;
  std::size_t registry_index_ = 0;
  std::size_t dirty_index_ = static_cast<std::size_t>(-1);
  Shape shape_;
  bool enabled_ = true;
  bool trigger_ = false;
  int layer_ = kLayerDefault;
  engine::Vec2 offset_;

  bool bound_ = false;          // host body chosen
  bool shape_dirty_ = true;     // fixture must be made, changed or dropped
  bool pose_dirty_ = true;      // the node moved
  Body* body_ = nullptr;        // host when the node has a Body
  b2Body* own_body_ = nullptr;  // host otherwise
  b2Fixture* fixture_ = nullptr;
  engine::Vec2 built_scale_{1, 1};
  // The shape held instead of a fixture (see above): a circle's radius or a
  // box's half extents, and its centre in the host's frame.
  bool held_ = false;
  float held_radius_ = 0;
  engine::Vec2 held_half_, held_centre_;
  std::size_t held_index_ = static_cast<std::size_t>(-1);
};

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(World& world, float radius = 0.5f, engine::Vec2 offset = {});
  float radius() const { return radius_; }
  void set_radius(float radius);
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(World& world, engine::Vec2 size = {1, 1}, engine::Vec2 offset = {});
  engine::Vec2 size() const { return size_; }
  void set_size(engine::Vec2 size);
};

}  // namespace zintara::physics
