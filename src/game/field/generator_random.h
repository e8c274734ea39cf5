#pragma once
// The brick generator's own random source: the number of bricks per line
// and the columns come from it and from nothing else, so a seed fixes the
// lines whatever else draws numbers. Both draws go through random_draws.h,
// never the standard distributions, whose results differ between libraries.

#include <cstdint>
#include <random>

namespace zintara {

class GeneratorRandom {
 public:
  explicit GeneratorRandom(std::uint64_t seed) : gen_(seed) {}
  // Seeded from the clock.
  GeneratorRandom();

  void seed(std::uint64_t s) { gen_.seed(s); }
  // Uniform in [0, 1), in double precision (53 random bits).
  double NextDouble();
  // Uniform integer in [min, max); min when the range is empty.
  int Next(int min, int max);

 private:
  std::mt19937_64 gen_;
};

}  // namespace zintara
