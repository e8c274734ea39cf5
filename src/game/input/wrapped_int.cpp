#include "game/input/wrapped_int.h"

#include <spdlog/spdlog.h>

#include <random>

namespace zintara {

namespace {

// The parts and keys only need to look random in memory; they never affect
// a result, so seeded runs stay deterministic.
std::mt19937& scramble_source() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

std::uint32_t random_word() {
  return static_cast<std::uint32_t>(scramble_source()());
}

int clamp_slot_count(int slotCount) {
  if (slotCount < 1) {
    spdlog::warn("Wrapped_Int: {} slots asked; using 1.", slotCount);
    return 1;
  }
  if (slotCount > Wrapped_Int::kMaxSlots) {
    spdlog::warn("Wrapped_Int: {} slots asked; using {}.", slotCount, Wrapped_Int::kMaxSlots);
    return Wrapped_Int::kMaxSlots;
  }
  return slotCount;
}

}  // namespace

Wrapped_Int::Wrapped_Int(int slotCount) {
  const int n = clamp_slot_count(slotCount);
  slots_.resize(static_cast<std::size_t>(n));
  keys_.resize(static_cast<std::size_t>(n));
  for (auto& k : keys_) k = random_word();
  store(0);
}

void Wrapped_Int::store(std::uint32_t value) {
  // Unsigned arithmetic is modulo 2^32: the parts always sum back to value.
  std::uint32_t rest = value;
  const std::size_t last = slots_.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    const std::uint32_t part = random_word();
    slots_[i] = part ^ keys_[i];
    rest -= part;
  }
  slots_[last] = rest ^ keys_[last];
}

int Wrapped_Int::Value() const {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < slots_.size(); ++i) sum += slots_[i] ^ keys_[i];
  // Unsigned to signed is modular since C++20: the two's complement value.
  return static_cast<int>(sum);
}

void Wrapped_Int::set_Value(int value) {
  store(static_cast<std::uint32_t>(value));
}

void Wrapped_Int::Add(int addValue) {
  store(static_cast<std::uint32_t>(Value()) + static_cast<std::uint32_t>(addValue));
}

}  // namespace zintara
