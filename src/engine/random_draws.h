#pragma once
// Draws from a 64-bit generator, computed here rather than by the standard
// distributions: their algorithms are left to each library (libstdc++ and
// libc++ turn the same bits into different numbers), and a seed must play the
// same game on every toolchain. std::mt19937_64 itself is fixed by the
// standard, so the bits are the same everywhere.

#include <cstdint>

namespace zintara::engine {

// Uniform in [0, 1) from the top 53 bits: every double it yields is a
// multiple of 2^-53, each equally likely.
template <class Generator>
double unit_double(Generator& gen) {
  return static_cast<double>(static_cast<std::uint64_t>(gen()) >> 11) * 0x1.0p-53;
}

// Uniform in [0, 1) from the top 24 bits (a float's precision), so the result
// can never round up to 1.
template <class Generator>
float unit_float(Generator& gen) {
  return static_cast<float>(static_cast<std::uint64_t>(gen()) >> 40) * 0x1.0p-24f;
}

// Uniform integer in [0, span) for span >= 1, without the bias of a plain
// modulo: draws from the top remainder of the 64-bit range are thrown away
// and drawn again (fewer than one in two, however large the span).
template <class Generator>
std::uint64_t uniform_below(Generator& gen, std::uint64_t span) {
  if (span <= 1) return 0;
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t v;
  do {
    v = static_cast<std::uint64_t>(gen());
  } while (v >= limit);
  return v % span;
}

// Uniform integer in [min, max); min when the range is empty.
template <class Generator>
int uniform_int(Generator& gen, int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) +
                          static_cast<std::int64_t>(uniform_below(gen, span)));
}

}  // namespace zintara::engine
