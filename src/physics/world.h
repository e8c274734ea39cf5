#pragma once
// The physics world the game's bodies and colliders live in: one Box2D world
// stepped once per fixed step, with collision and trigger events delivered
// after the step.
//
// Gravity: Box2D's own gravity of (0, -9.81) with a per-body gravity scale
// that defaults to 0, so only bodies that ask for gravity (falling debris)
// feel it; balls, bricks and walls are weightless without extra work.

#include <memory>
#include <optional>

#include "engine/math.h"
#include "physics/contact.h"
#include "physics/layers.h"

namespace zintara::engine {
class Engine;
}

namespace zintara::physics {

class Body;
class Collider;
namespace detail {
struct WorldState;
}

class World {
 public:
  static constexpr engine::Vec2 kGravity{0, -9.81f};
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  World();
  // Bodies and colliders that outlive the world fall inert.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // One step: moves bodies whose nodes game code moved, steps Box2D, copies
  // the moved bodies into their nodes, then delivers the step's events in
  // the order Box2D began them. Handlers may change anything.
  void step(float dt);

  // Makes `engine` run step() as its physics step. The world must outlive
  // the engine's frames.
  void attach(engine::Engine& engine);

  // Sweeps a circle from `origin` along `direction` (need not be unit) for up
  // to `max_distance`, against the non-trigger colliders of the layers in
  // `mask`, and returns the first touch. A circle that already overlaps a
  // collider hits it at distance 0.
  std::optional<CastHit> circle_cast(engine::Vec2 origin, float radius, engine::Vec2 direction,
                                     float max_distance, LayerMask mask);

  const Layers& layers() const;
  // Changes the matrix and refilters existing colliders.
  void set_layers_collide(int a, int b, bool touch);

  // Live Box2D bodies and broad-phase proxies (for tests and diagnostics).
  int box2d_body_count() const;
  int box2d_proxy_count() const;

 private:
  friend class Body;
  friend class Collider;
  detail::WorldState& state() { return *state_; }

  std::unique_ptr<detail::WorldState> state_;
};

}  // namespace zintara::physics
