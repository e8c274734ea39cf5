#pragma once
// A simulated body on a node. The node's colliders become its shapes; the
// world copies the body's pose into the node after every step and moves the
// body when game code moves the node. An inactive node takes its body out of
// Box2D altogether (Box2D walks every body it holds, disabled ones too, several
// times a step), and so does sleep() on a body without a live collider (a
// landed ball sliding home); the body keeps its settings, velocity and sleep
// and comes back with them, where the node is, when the node is active again,
// something wakes it or one of its colliders becomes live.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/node.h"
#include "physics/contact.h"

class b2Body;
struct b2MassData;

namespace zintara::physics {

class World;
namespace detail {
struct WorldState;
}

enum class BodyType { Static, Kinematic, Dynamic };

class Body : public engine::Component {
 public:
  explicit Body(World& world, BodyType type = BodyType::Dynamic);
  ~Body() override;
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  BodyType type() const { return type_; }
  void set_type(BodyType type);
  bool is_kinematic() const { return type_ == BodyType::Kinematic; }
  // Kinematic (moved only by its velocity and by code) or dynamic.
  void set_kinematic(bool kinematic);

  engine::Vec2 velocity() const;
  void set_velocity(engine::Vec2 v);
  // Degrees per second, counter-clockwise, like node rotations.
  float angular_velocity() const;
  void set_angular_velocity(float degrees_per_second);

  // Multiplies the world's gravity of (0, -9.81); 0 (weightless) unless set.
  float gravity_scale() const { return gravity_scale_; }
  void set_gravity_scale(float scale);

  // Dynamic bodies weigh this much whatever their colliders' sizes (1 unless
  // set); the colliders still give the centre of mass and the inertia.
  float mass() const { return mass_; }
  void set_mass(float mass);

  // Continuous collision against other moving bodies, for fast balls.
  bool is_bullet() const { return bullet_; }
  void set_bullet(bool bullet);

  // Sleeping stops the body (velocities zero) until something wakes it.
  void sleep();
  void wake_up();
  bool is_sleeping() const;

  // A force over the next step (not an impulse), at the centre of mass or at
  // a world point, where it also turns the body.
  void add_force(engine::Vec2 force);
  void add_force_at_position(engine::Vec2 force, engine::Vec2 world_point);

  // Called for collisions and trigger overlaps of this body's colliders,
  // after each collider's own handler.
  std::function<void(const Collision&)> on_collision_enter;
  std::function<void(Collider& other)> on_trigger_enter;

 protected:
  void on_active_changed(bool active) override;
  void on_transform_changed() override;

 private:
  friend class Collider;
  friend struct detail::WorldState;

  // In Box2D while the node is active and the body is awake or has a live
  // shape: an asleep body that nothing can touch costs Box2D's walks of its
  // bodies and does nothing there.
  bool wanted_in_box2d() const;
  bool has_live_collider() const;
  // Comes into Box2D or leaves it as wanted_in_box2d says.
  void settle();
  // Creates the Box2D body if it is wanted there; safe from any member
  // call, since the node is known from the moment add_component returns.
  b2Body* realise();
  // Keeps what Box2D knew of the body, then takes it out of the world.
  void unrealise();
  // What a velocity does to a body out of the world.
  void out_of_world_velocity(bool moving);
  void keep_force(engine::Vec2 force, const engine::Vec2* world_point);
  void push_pose();
  void pull_pose();
  void apply_mass();
  // A collider holds its shape outside Box2D (collider.h).
  bool has_held_shape() const;
  // What ResetMassData then GetMassData would give with every shape in Box2D.
  void shapes_mass(b2MassData& md) const;
  void forget_world();
  // Joins or leaves the world's list of bodies Box2D may move.
  void update_moving();

  detail::WorldState* world_;
  std::size_t registry_index_ = 0;
  std::size_t dirty_index_ = static_cast<std::size_t>(-1);
  std::size_t moving_index_ = static_cast<std::size_t>(-1);
  b2Body* body_ = nullptr;
  std::vector<Collider*> colliders_;
  bool pose_dirty_ = true;
  float synced_x_ = 0, synced_y_ = 0, synced_angle_ = 0;

  // Settings as last set; what the getters answer once the world is gone.
  BodyType type_;
  engine::Vec2 velocity_;
  float angular_velocity_ = 0;  // degrees per second
  float gravity_scale_ = 0;
  float mass_ = 1;
  bool bullet_ = false;
  bool awake_ = true;
  // Forces given while out of the world, as Box2D keeps them on a disabled
  // body: they act if the body is back before the next step.
  bool force_pending_ = false;
  engine::Vec2 pending_centre_force_, pending_point_force_;
  float pending_moment_ = 0;  // of the point forces, about the world's origin
  std::uint64_t pending_step_ = 0;
};

}  // namespace zintara::physics
