#pragma once
// A brick: a rounded block in one grid cell with its hit points written on
// it. A ball's touch takes the ball's power off; the brick flashes while it
// still stands and breaks into debris (through the generator) when its hit
// points run out, handing any power to spare back to the ball. Its colour
// says how strong it is next to the newest line.

#include <functional>
#include <memory>

#include "data/game_status.h"
#include "engine/material.h"
#include "engine/node.h"

namespace zintara::physics {
class World;
class BoxCollider;
}  // namespace zintara::physics

namespace zintara::engine {
class TextLabel;
}

namespace zintara {

class BlockRenderer;
class BrickHitter;

class Brick : public engine::Component {
 public:
  using DestroyedCallback = std::function<void(Brick& brick, engine::Vec2 impactPosition)>;

  // The number's label size for 1–3 digits, for 4 and for 5 or more, and
  // the widest it may be, in the brick's unscaled units: 999 and 12345 both
  // fill about 2.4 of the block's 2.9.
  static constexpr float kNumberSize = 1.0f;
  static constexpr float kNumberSize_4 = 0.75f;
  static constexpr float kNumberSize_5 = 0.6f;
  static constexpr float kNumberMaxWidth = 2.5f;
  static constexpr float kCornerRadius = 0.15f;
  // The body's height in play; the number scales with the body around it.
  static constexpr float kPlayHeight = 1.9f;

  // Builds a brick (root with its collider in the "Brick" layer, model,
  // shadow, number) under `parent`.
  static Brick& Create(engine::Node& parent, physics::World& world);

  // Set up for a reuse: cell and hit points, collider off, model and number
  // shown, the holder's brick materials, no flash, colours refreshed.
  void Initialize(int locationX, int locationY, int hp, DestroyedCallback destroyedCallback);
  // Collider size (x, y); model and shadow local scale.
  void SetScale(engine::Vec3 scale);
  // Number and colours from the hit points and the current turn.
  void Refresh();
  // The hit rule: true keeps the ball's bounce, false lets it pass as if the
  // brick were not there (see the cases in brick.cpp). A brick that breaks
  // stops touching from the next physics step on, even when that step comes
  // before the generator takes it away.
  bool DealDamage(int power, engine::Vec2 impactDirection, engine::Vec2 impactPosition,
                  BrickHitter* ball, engine::Vec2 nextPos);
  void IncreaseHP();
  // Advances the hit flash by one frame of `dt` game seconds.
  void MoveNext(float dt);

  int HP() const { return _data->_hp; }
  void set_HP(int hp) { _data->_hp = hp; }
  int _locationX() const { return _data->_locationX; }
  void set_locationX(int x) { _data->_locationX = x; }
  int _locationY() const { return _data->_locationY; }
  void set_locationY(int y) { _data->_locationY = y; }
  const std::shared_ptr<BrickData>& data() const { return _data; }

  engine::Node& transform() const { return node(); }
  engine::Node& transform_Model() const { return *_transform_Model; }
  engine::Node& transform_Shadow() const { return *_transform_Shadow; }
  BlockRenderer& renderer_Model() const { return *_renderer_Model; }
  BlockRenderer& renderer_Shadow() const { return *_renderer_Shadow; }
  engine::TextLabel& textmesh() const { return *_textmesh; }
  physics::BoxCollider& collider() const { return *_collider; }
  bool IsFlashing() const { return _hitFlash.running; }

 private:
  // The hit flash as plain state, so a hit allocates nothing: its colours
  // are taken at its first step, then it brightens to the luma of a hit over
  // `pickTime` and settles on the new strength by `duration`.
  struct HitFlash {
    bool running = false;
    bool started = false;
    float elapsed = 0;
    float pickTime = 0, duration = 0;
    engine::Color start, flash, end;
    engine::Color shadow_start, shadow_flash, shadow_end;
  };

  // Starts the flash over.
  void Direct_Hitted();
  void StartHitFlash();
  // False once the flash has settled.
  bool StepHitFlash(float dt);
  void FitNumber();
  static engine::Color BrickColor(int hp);
  static engine::Color ShadowColor(float hue);

  physics::BoxCollider* _collider = nullptr;
  engine::Node* _modelHolder = nullptr;
  engine::Node* _transform_Model = nullptr;
  BlockRenderer* _renderer_Model = nullptr;
  engine::Node* _transform_Shadow = nullptr;
  BlockRenderer* _renderer_Shadow = nullptr;
  engine::Node* _transform_Number = nullptr;
  engine::TextLabel* _textmesh = nullptr;
  std::shared_ptr<BrickData> _data;
  DestroyedCallback _callback_Destroyed;
  HitFlash _hitFlash;
};

}  // namespace zintara
