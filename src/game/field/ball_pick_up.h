#pragma once
// An extra-ball pick-up: a green disc inside a pulsing ring, with their drop
// shadows, in one grid cell. A ball passing through its trigger collects it,
// once; the generator then bursts it into debris.

#include <functional>
#include <memory>

#include "data/game_status.h"
#include "engine/node.h"

namespace zintara::physics {
class World;
class CircleCollider;
}  // namespace zintara::physics

namespace zintara::engine {
class DiscRenderer;
class RingRenderer;
}  // namespace zintara::engine

namespace zintara {

class BallPickUp : public engine::Component {
 public:
  using ExpiredCallback = std::function<void(BallPickUp& pickUp, engine::Vec2 impactPosition)>;

  // Ring thickness as a share of its outer radius (the inner radius is 0.75 R).
  static constexpr float kRingThickness = 0.25f;

  // Builds a pick-up (root with its trigger in the "PickUp" layer, disc,
  // ring and their shadows) under `parent`.
  static BallPickUp& Create(engine::Node& parent, physics::World& world);

  void Initialize(int locationX, int locationY, ExpiredCallback expiredCallback);
  // Collects the pick-up, at most once: sound, trigger off, then the callback.
  void GetPickUp(engine::Vec2 impactPosition);
  // Takes the holder's current (rebuilt) disc and ring materials again.
  void SetDarkMode();

  int _locationX() const { return _data->_locationX; }
  void set_locationX(int x) { _data->_locationX = x; }
  int _locationY() const { return _data->_locationY; }
  void set_locationY(int y) { _data->_locationY = y; }
  const std::shared_ptr<PickUpData>& data() const { return _data; }
  bool isExpired() const { return _isExpired; }

  engine::Node& transform() const { return node(); }
  engine::Node& transform_Model() const { return *_transform_Model; }
  engine::Node& transform_Outer() const { return *_transform_Outer; }
  engine::Node& transform_Shadow() const { return *_transform_Shadow; }
  engine::Node& transform_Shadow_Outer() const { return *_transform_Shadow_Outer; }
  engine::DiscRenderer& renderer_Model() const { return *_renderer_Model; }
  engine::RingRenderer& renderer_Outer() const { return *_renderer_Outer; }
  engine::DiscRenderer& renderer_Shadow() const { return *_renderer_Shadow; }
  engine::RingRenderer& renderer_Shadow_Outer() const { return *_renderer_Shadow_Outer; }
  physics::CircleCollider& collider() const { return *_collider; }

 private:
  void ShowShadows();

  physics::CircleCollider* _collider = nullptr;
  engine::Node* _transform_Model = nullptr;
  engine::DiscRenderer* _renderer_Model = nullptr;
  engine::Node* _transform_Outer = nullptr;
  engine::RingRenderer* _renderer_Outer = nullptr;
  engine::Node* _transform_Shadow = nullptr;
  engine::DiscRenderer* _renderer_Shadow = nullptr;
  engine::Node* _transform_Shadow_Outer = nullptr;
  engine::RingRenderer* _renderer_Shadow_Outer = nullptr;
  std::shared_ptr<PickUpData> _data;
  bool _isExpired = false;
  ExpiredCallback _callback_Expired;
};

}  // namespace zintara
