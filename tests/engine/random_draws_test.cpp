#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/random.h"
#include "engine/random_draws.h"

namespace zintara::engine {
namespace {

// Hands out chosen 64-bit words, so the edges of each draw can be reached.
struct ScriptedBits {
  std::vector<std::uint64_t> words;
  std::size_t next = 0;
  std::uint64_t operator()() { return words.at(next++); }
};

TEST(RandomDraws, UnitDrawsStayBelowOneAndUseTheTopBits) {
  struct Case {
    std::uint64_t word;
    double as_double;
    float as_float;
  };
  const Case cases[] = {
      {0, 0.0, 0.0f},
      {UINT64_MAX, 1.0 - 0x1.0p-53, 1.0f - 0x1.0p-24f},
      {std::uint64_t{1} << 63, 0.5, 0.5f},
      // Low bits below each precision change nothing.
      {(std::uint64_t{1} << 11) - 1, 0.0, 0.0f},
      {(std::uint64_t{1} << 40) - 1, 0x1.fffffffp-25, 0.0f},
  };
  for (const Case& c : cases) {
    ScriptedBits d{{c.word}}, f{{c.word}};
    EXPECT_EQ(unit_double(d), c.as_double) << c.word;
    EXPECT_EQ(unit_float(f), c.as_float) << c.word;
  }
}

TEST(RandomDraws, IntegerRangesRejectTheBiasedTopAndNeverOverflow) {
  struct Case {
    int min, max;
    std::vector<std::uint64_t> words;
    int expected;
    std::size_t words_used;
  };
  // 2^64 - 1 is a multiple of 3, so with span 3 only the last word is
  // rejected; with span 6 the top 2^64 % 6 = 4 words are.
  const Case cases[] = {
      {0, 3, {UINT64_MAX, 7}, 1, 2},
      {0, 3, {UINT64_MAX - 1, 7}, 2, 1},
      {0, 6, {UINT64_MAX - 3, UINT64_MAX, 11}, 5, 3},
      {0, 6, {UINT64_MAX - 4, 0}, 5, 1},
      {10, 20, {25}, 15, 1},
      {-5, 5, {3}, -2, 1},
      {INT_MIN, INT_MAX, {0}, INT_MIN, 1},
      {INT_MIN, INT_MAX, {UINT64_MAX - 1}, INT_MAX - 1, 1},
      // An empty or reversed range draws nothing.
      {4, 4, {}, 4, 0},
      {9, 2, {}, 9, 0},
  };
  for (const Case& c : cases) {
    ScriptedBits bits{c.words};
    EXPECT_EQ(uniform_int(bits, c.min, c.max), c.expected) << c.min << " " << c.max;
    EXPECT_EQ(bits.next, c.words_used) << c.min << " " << c.max;
  }
}

// The engine's source is pinned to these numbers for this seed: the same on
// every standard library, so a seeded game is the same game everywhere.
TEST(RandomDraws, TheEnginesSeededSequenceIsFixed) {
  Random r(7);
  EXPECT_FLOAT_EQ(r.value(), 0.754385293f);
  EXPECT_FLOAT_EQ(r.value(), 0.949301183f);
  EXPECT_FLOAT_EQ(r.value(), 0.117414236f);
  const int expected[] = {0, 1, 0, 3, 4, 3};
  for (int e : expected) EXPECT_EQ(r.range(0, 6), e);
}

}  // namespace
}  // namespace zintara::engine
