#pragma once
// A seedable source of random numbers. The engine's general source (debris
// pushes, camera shake, sound pitch) is one of these; the brick generator
// keeps its own. Every draw goes through random_draws.h, so a seed gives the
// same numbers whatever standard library the program was built with.

#include <cstdint>
#include <random>

#include "engine/random_draws.h"

namespace zintara::engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }

  // Uniform in [0, 1).
  float value() { return unit_float(gen_); }
  // Uniform float in [min, max].
  float range(float min, float max) { return min + (max - min) * value(); }
  // Uniform integer in [min, max); min when the range is empty.
  int range(int min, int max) { return uniform_int(gen_, min, max); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace zintara::engine
