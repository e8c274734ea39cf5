/*
 * Keeps the layer names and a symmetric bit matrix of which layers touch. Adding a layer fills its
 * row and column, and set_collides() writes both halves of a pair at once, so either side gives
 * the same answer. Layers are added but not removed, so an index stays good.
 */
#include "physics/layers.h"

#include <spdlog/spdlog.h>

namespace zintara::physics {

Layers::Layers() {
  // The order must match the kLayer constants: "Ball" comes fourth and so gets index 3,
  // kLayerBall.
  for (std::string_view name : {"Default", "Stage", "Brick", "Ball", "PickUp", "Debris"})
    add_layer(name);
  // Every ball of a volley leaves from one point along one line.
  set_collides(kLayerBall, kLayerBall, false);
}

int Layers::layer_by_name(std::string_view name) const {
  for (int i = 0; i < count_; ++i)
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  spdlog::warn("Unknown physics layer \"{}\"", name);
  return -1;
}

const std::string& Layers::name_of(int layer) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  return valid(layer) ? names_[static_cast<std::size_t>(layer)] : none;
}

LayerMask Layers::mask_of(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  // An unknown name gives -1, for which layer_bit() returns no bit.
  for (std::string_view name : names) mask |= layer_bit(layer_by_name(name));
  return mask;
}

int Layers::add_layer(std::string_view name) {
  for (int i = 0; i < count_; ++i)
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  if (count_ == kMaxLayers) {
    spdlog::error("Physics layer table is full; layer \"{}\" not added", name);
    return -1;
  }
  int index = count_++;
  names_[static_cast<std::size_t>(index)] = std::string(name);
  bool debris = name == "Debris";
  // count_ already includes the new layer, so the loop also pairs it with itself and
  // set_collides() accepts its index.
  for (int other = 0; other < count_; ++other) {
    bool touch = !debris && names_[static_cast<std::size_t>(other)] != "Debris";
    set_collides(index, other, touch);
  }
  return index;
}

bool Layers::collides(int a, int b) const {
  return valid(a) && valid(b) && (matrix_[static_cast<std::size_t>(a)] & layer_bit(b)) != 0;
}

void Layers::set_collides(int a, int b, bool touch) {
  if (!valid(a) || !valid(b)) {
    spdlog::warn("Physics layer pair ({}, {}) is outside the table; matrix unchanged", a, b);
    return;
  }
  auto& row_a = matrix_[static_cast<std::size_t>(a)];
  auto& row_b = matrix_[static_cast<std::size_t>(b)];
  if (touch) {
    row_a |= layer_bit(b);
    row_b |= layer_bit(a);
  } else {
    row_a &= ~layer_bit(b);
    row_b &= ~layer_bit(a);
  }
}

LayerMask Layers::collision_mask(int layer) const {
  return valid(layer) ? matrix_[static_cast<std::size_t>(layer)] : 0;
}

}  // namespace zintara::physics
