/*
 * Both draws come from the one generator gen_, so the order of the calls, as well as the seed,
 * decides the numbers.
 */
#include "game/field/generator_random.h"

#include <chrono>

#include "engine/random_draws.h"

namespace zintara {

GeneratorRandom::GeneratorRandom()
    : gen_(
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
}

double GeneratorRandom::NextDouble() {
  return engine::unit_double(gen_);
}

int GeneratorRandom::Next(int min, int max) {
  return engine::uniform_int(gen_, min, max);
}

}  // namespace zintara
