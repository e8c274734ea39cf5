#pragma once
// Named collision layers and the matrix of which layers touch. Each collider
// sits in one layer; two colliders can touch only where the matrix allows.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zintara::physics {

// One bit per layer index.
using LayerMask = std::uint32_t;

// Box2D filters with 16 category bits, so at most 16 layers.
inline constexpr int kMaxLayers = 16;

// The game's layers, in table order.
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerStage = 1;
inline constexpr int kLayerBrick = 2;
inline constexpr int kLayerBall = 3;
inline constexpr int kLayerPickUp = 4;
inline constexpr int kLayerDebris = 5;

inline constexpr LayerMask layer_bit(int layer) {
  return layer >= 0 && layer < kMaxLayers ? LayerMask{1} << layer : LayerMask{0};
}

class Layers {
 public:
  // The game's table: every pair touches except ball with ball, and debris
  // touches nothing (pieces fly free of the field and of each other).
  Layers();

  int count() const { return count_; }
  // Index of a named layer; -1 (with a log line) when there is none.
  int layer_by_name(std::string_view name) const;
  // Empty for an index outside the table.
  const std::string& name_of(int layer) const;
  // Mask of the named layers; unknown names are logged and left out.
  LayerMask mask_of(std::initializer_list<std::string_view> names) const;
  // Appends a layer that touches every other layer but debris; returns its
  // index, the existing index for a known name, or -1 when the table is full.
  int add_layer(std::string_view name);

  bool collides(int a, int b) const;
  void set_collides(int a, int b, bool touch);
  // The layers that `layer` touches.
  LayerMask collision_mask(int layer) const;

 private:
  bool valid(int layer) const { return layer >= 0 && layer < count_; }

  std::array<std::string, kMaxLayers> names_;
  std::array<LayerMask, kMaxLayers> matrix_{};
  int count_ = 0;
};

}  // namespace zintara::physics
