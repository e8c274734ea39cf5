#pragma once
// One ball of the player's volley: a circle body with a disc model, its drop
// shadow, a trail and the trail's shadow. It has no per-frame logic: the
// shooter launches it, re-aims it every fixed step, stops it on the bottom
// line and slides it to the next launch point. On its own the ball deals its
// power to the bricks it touches (keeping the bounce, or flying on through a
// brick it broke with power to spare) and reports trigger touches to the
// handler it was launched with.
//
// Each ball owns its material instances, so the shooter can colour and fade
// one ball without touching the others; "assigning" a holder material copies
// its values into the ball's instance.

#include "engine/material.h"
#include "engine/node.h"
#include "game/field/brick_hitter.h"

namespace zintara::physics {
class World;
class Body;
class Collider;
class CircleCollider;
struct Collision;
}  // namespace zintara::physics

namespace zintara::engine {
class DiscRenderer;
class TrailRenderer;
}  // namespace zintara::engine

namespace zintara {

class ObjectPool_Imp;

class Ball : public engine::Component, public BrickHitter {
 public:
  // Told when the ball enters a trigger; held from Shoot until Initialize.
  class TriggerHandler {
   public:
    virtual ~TriggerHandler() = default;
    virtual void Callback_Trigger(Ball& ball, physics::Collider& collider) = 0;
  };

  static constexpr float kTrailTime = 0.4f;
  // Local distance of the shadows behind the ball along the view axis.
  static constexpr float kShadowDepth = 0.1f;
  // The trail sits just behind the model, in front of the shadows.
  static constexpr float kTrailDepth = 0.02f;
  static constexpr float kNormalizeThreshold = 1e-5f;
  // Trail width at the head, as a share of the ball's diameter.
  static constexpr float kTrailWidth = 0.55f;

  // Builds a ball (root with body and collider in the "Ball" layer, model,
  // shadow, trail, trail shadow) under `parent`, idle.
  static Ball& Create(engine::Node& parent, physics::World& world);
  // The pool's ball template, with its prefill.
  static void RegisterTemplate(ObjectPool_Imp& pool, physics::World& world);

  // Idle with the given radius: kinematic, collider off, trails erased and
  // hidden, the holder's ball materials, no trigger handler.
  void Initialize(float radius);
  // Launches with `velocity` (x and y used) and keeps the handler.
  void Shoot(engine::Vec3 velocity, TriggerHandler* triggerCallback);
  // Stops the ball and takes it out of the simulation.
  void Sleep();
  // Erases the drawn trails at once.
  void OffTrail();
  void FixedMoveNext() {}
  void MoveNext() {}

  // What a brick broken with power to spare changes.
  void SetPower(int power) override { _power = power; }
  void SetVelocity(engine::Vec2 velocity) override;

  bool onMoving() const { return _onMoving; }
  bool onDirect() const { return _onDirect; }
  void set_onDirect(bool value) { _onDirect = value; }
  bool isHitted() const { return _isHitted; }
  int power() const { return _power; }
  void set_power(int value) { _power = value; }
  int frameDelay() const { return _frameDelay; }
  void set_frameDelay(int value) { _frameDelay = value; }
  engine::Vec2 velocity_Previous() const { return _velocity_Previous; }
  void set_velocity_Previous(engine::Vec2 value) { _velocity_Previous = value; }
  TriggerHandler* callback_Trigger() const { return _callback_Trigger; }

  // The shooter's last steering of this ball: the velocity it read, the
  // speeds it steered with and the step it chose. Between contacts the ball
  // comes back with the same velocity, and the same inputs give the same
  // step, so the shooter reuses it instead of its trigonometry.
  struct Steering {
    engine::Vec2 velocity, step;
    int ballSpeed = 0;
    float speedPerFrame = 0;
    bool valid = false;
  };
  Steering& steering() { return _steering; }

  // Copy a material's values (colour, texture) into the ball's own instance.
  void SetModelMaterial(const engine::MaterialPtr& source);
  void SetShadowMaterial(const engine::MaterialPtr& source);
  void SetTrailMaterial(const engine::MaterialPtr& source);
  void SetTrailShadowMaterial(const engine::MaterialPtr& source);
  // The instances themselves, for colour changes.
  const engine::MaterialPtr& material_Model() const { return _material_Model; }
  const engine::MaterialPtr& material_Shadow() const { return _material_Shadow; }
  const engine::MaterialPtr& material_Trail() const { return _material_Trail; }
  const engine::MaterialPtr& material_TrailShadow() const { return _material_TrailShadow; }
  // Shows the shadows in the light palette only (as every field object does).
  void RefreshShadows();

  engine::Node& transform() const { return node(); }
  engine::Node& transform_Model() const { return *_transform_Model; }
  engine::Node& transform_Shadow() const { return *_transform_Shadow; }
  engine::Node& transform_TrailShadow() const { return *_transform_TrailShadow; }
  engine::DiscRenderer& renderer_Model() const { return *_renderer_Model; }
  engine::DiscRenderer& renderer_Shadow() const { return *_renderer_Shadow; }
  engine::TrailRenderer& trail() const { return *_trail; }
  engine::TrailRenderer& trailShadow() const { return *_trailShadow; }
  physics::Body& rigidbody() const { return *_rigidbody; }
  physics::CircleCollider& collider() const { return *_collider; }

  // Where the shooter keeps the ball during a turn (one list at a time).
  enum class Place : unsigned char { None, Ready, OnMove, OnGather, TurnEnded, Spare };
  Place place() const { return _place; }
  void set_place(Place place) { _place = place; }

 private:
  void OnCollisionEnter(const physics::Collision& collision);
  void OnTriggerEnter(physics::Collider& other);
  void SetTrailsShown(bool shown);
  static void PlaceShadow(engine::Node& shadow, float depth);

  physics::Body* _rigidbody = nullptr;
  physics::CircleCollider* _collider = nullptr;
  engine::Node* _transform_Model = nullptr;
  engine::DiscRenderer* _renderer_Model = nullptr;
  engine::Node* _transform_Shadow = nullptr;
  engine::DiscRenderer* _renderer_Shadow = nullptr;
  engine::Node* _transform_Trail = nullptr;
  engine::TrailRenderer* _trail = nullptr;
  engine::Node* _transform_TrailShadow = nullptr;
  engine::TrailRenderer* _trailShadow = nullptr;
  engine::MaterialPtr _material_Model, _material_Shadow, _material_Trail, _material_TrailShadow;

  bool _onMoving = false;
  bool _onDirect = false;
  bool _isHitted = false;
  int _power = 1;
  int _frameDelay = 0;
  TriggerHandler* _callback_Trigger = nullptr;
  engine::Vec2 _velocity_Previous;
  Steering _steering;
  Place _place = Place::None;
};

}  // namespace zintara
