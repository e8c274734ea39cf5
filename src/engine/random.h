#pragma once
// A seedable source of random numbers. The engine's general source (debris
// pushes, camera shake, sound pitch) is one of these; the brick generator
// keeps its own.

#include <cstdint>
#include <random>

namespace zintara::engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }

  // Uniform in [0, 1).
  float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }
  // Uniform float in [min, max].
  float range(float min, float max) { return min + (max - min) * value(); }
  // Uniform integer in [min, max); min when the range is empty.
  int range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace zintara::engine
