#include "game/field/generator_random.h"

#include <chrono>

namespace zintara {

GeneratorRandom::GeneratorRandom()
    : gen_(
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
}

double GeneratorRandom::NextDouble() {
  return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
}

int GeneratorRandom::Next(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejecting the top remainder keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t v;
  do {
    v = gen_();
  } while (v >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(v % span));
}

}  // namespace zintara
