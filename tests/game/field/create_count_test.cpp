// The number of bricks per line: the thresholds at the ends of each range of
// turns, and how often each count comes up over many seeded draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "game/field/brick_create_count.h"
#include "game/field/brick_generator.h"
#include "game/field/generator_random.h"
#include "game/field/in_game_state.h"

namespace zintara {
namespace {

// Chance of 1…5 bricks from the thresholds.
std::array<float, 5> Chances(int turn) {
  // The entries are cumulative bounds, so the chance of k + 1 bricks is the gap between entry k
  // and the largest entry before it. At turn 20 the running bounds 0, 0.4, 0.8, 1, 1 give 0, 0.4,
  // 0.4, 0.2, 0.
  const auto p = CreateCountThresholds(turn);
  std::array<float, 5> c{};
  // Carries the largest bound so far, which also keeps a chance from going negative when a later
  // threshold is lower.
  float below = 0;
  for (std::size_t k = 0; k < 5; ++k) {
    // A threshold under the one before adds nothing (the first k wins).
    const float cum = std::max(p[k], below);
    c[k] = cum - below;
    below = cum;
  }
  return c;
}

// Turns are paired across each range end (5 and 6, 10 and 11, up to 1000 and 1001), so a jump
// between two formulas shows up. Inside a range the chances move linearly: from turn 5 to 10 the
// third one climbs from 0 to 1/3, so turn 6 has a fifth of that, 1/15.
TEST(CreateCount, ChancesJoinUpAtTheRangeEnds) {
  struct Case {
    int turn;
    std::array<float, 5> chance;
  } cases[] = {
      {-3, {0.5f, 0.5f, 0, 0, 0}},
      {1, {0.5f, 0.5f, 0, 0, 0}},
      {5, {0.5f, 0.5f, 0, 0, 0}},
      {6, {0.5f - 1 / 30.0f, 0.5f - 1 / 30.0f, 1 / 15.0f, 0, 0}},
      {10, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f, 0, 0}},
      {11,
       {0.3f, 1 / 3.0f + 1 / 150.0f, 1 / 3.0f + 1 / 150.0f, 1 - 0.3f - 2 * (1 / 3.0f + 1 / 150.0f),
        0}},
      {20, {0, 0.4f, 0.4f, 0.2f, 0}},
      {21,
       {0, 0.4f - 0.0025f, 0.4f - 0.0025f, 0.2f + 0.025f / 30,
        1 - 2 * (0.4f - 0.0025f) - (0.2f + 0.025f / 30)}},
      {50, {0, 0.325f, 0.325f, 0.225f, 0.125f}},
      {51, {0, 0.3235f, 0.3235f, 0.2255f, 0.1275f}},
      {100, {0, 0.25f, 0.25f, 0.25f, 0.25f}},
      {101, {0, 0.25f, 0.25f, 0.25f, 0.25f}},
      {300, {0, 0.25f, 0.25f, 0.25f, 0.25f}},
      {301, {0, 0.25f - 0.25f / 700, 0.25f + 0.15f / 700, 0.25f + 0.1f / 700, 0.25f}},
      {1000, {0, 0, 0.4f, 0.35f, 0.25f}},
      {1001, {0, 0, 0.4f, 0.35f, 0.25f}},
      {1000000, {0, 0, 0.4f, 0.35f, 0.25f}},
  };
  for (const auto& c : cases) {
    const auto got = Chances(c.turn);
    for (std::size_t k = 0; k < 5; ++k)
      EXPECT_NEAR(got[k], c.chance[k], 2e-6f) << "turn " << c.turn << ", " << k + 1 << " bricks";
    // One threshold is 1 in every range, so the fallback only catches rounding.
    const auto p = CreateCountThresholds(c.turn);
    // The search compares exactly, so a bound of 0.999999f fails here although it would pass the
    // tolerance above.
    EXPECT_NE(std::find(p.begin(), p.end(), 1.0f), p.end()) << "turn " << c.turn;
  }
}

// A draw equal to a threshold moves on to the next count. At turn 1 the draw 0.5 is not below the
// first bound 0.5, so it gives 2; at turn 20 the first bound is 0, so even a draw of 0 gives 2. No
// bound lies above a draw of 1, which leaves the fallback of 3.
TEST(CreateCount, FirstThresholdAboveTheDrawWinsAndOneFallsBackToThree) {
  struct Case {
    int turn;
    float r;
    int count;
  } cases[] = {
      {1, 0.0f, 1},       {1, 0.4999999f, 1}, {1, 0.5f, 2},  // strictly above
      {1, 0.9999999f, 2}, {10, 0.7f, 3},      {20, 0.0f, 2},    {20, 0.8f, 4},
      {200, 0.75f, 5},    {2000, 0.0f, 3},    {2000, 0.75f, 5}, {1, 1.0f, 3},
      {200, 1.0f, 3},     {2000, 1.0f, 3},  // a draw rounded up to 1
  };
  for (const auto& c : cases)
    EXPECT_EQ(CreateCountFromDraw(c.turn, c.r), c.count) << "turn " << c.turn << ", r " << c.r;
}

// Counts over many draws of the generator's own source, by turn range.
class CreateCountSample : public ::testing::TestWithParam<std::tuple<int, std::array<double, 5>>> {
};

// The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
TEST_P(CreateCountSample, MatchesTheTableOverManyDraws) {
  const auto [turn, expected] = GetParam();
  InGameState::set_Status(nullptr);
  InGameState::set_CurrentTurn(turn);
  BrickGenerator::SeedRandom(12345);
  constexpr int kDraws = 40000;
  // Indexed by the count itself, so slot 0 stays empty.
  std::array<int, 6> seen{};
  GeneratorRandom& random = BrickGenerator::_random();
  for (int i = 0; i < kDraws; ++i) {
    // Narrowing to float can round a double just under 1 up to 1.0f; such a draw still gives a
    // valid count through the fallback.
    const int n = CreateCountFromDraw(turn, static_cast<float>(random.NextDouble()));
    // These two must stop the test before the count is used as an index, or a bad value would
    // write outside the array.
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 5);
    ++seen[static_cast<std::size_t>(n)];
  }
  for (std::size_t k = 0; k < 5; ++k) {
    const double share = static_cast<double>(seen[k + 1]) / kDraws;
    // Four standard deviations of a share over 40 000 draws is at most 0.01.
    EXPECT_NEAR(share, expected[k], 0.01) << "turn " << turn << ", " << k + 1 << " bricks";
  }
}

// Turn 650 is halfway between 300 and 1000, so its chances are the means of both ends: two bricks
// (0.25 + 0) / 2 = 0.125, three (0.25 + 0.4) / 2 = 0.325.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CreateCountSample,
    ::testing::Values(std::make_tuple(3, std::array<double, 5>{0.5, 0.5, 0, 0, 0}),
                      std::make_tuple(10, std::array<double, 5>{1 / 3.0, 1 / 3.0, 1 / 3.0, 0, 0}),
                      std::make_tuple(20, std::array<double, 5>{0, 0.4, 0.4, 0.2, 0}),
                      std::make_tuple(50, std::array<double, 5>{0, 0.325, 0.325, 0.225, 0.125}),
                      std::make_tuple(200, std::array<double, 5>{0, 0.25, 0.25, 0.25, 0.25}),
                      std::make_tuple(650, std::array<double, 5>{0, 0.125, 0.325, 0.3, 0.25}),
                      std::make_tuple(5000, std::array<double, 5>{0, 0, 0.4, 0.35, 0.25})));

TEST(GeneratorRandom, SameSeedSameDrawsAndColumnsCoverTheGridEvenly) {
  GeneratorRandom a(7), b(7);
  for (int i = 0; i < 100; ++i) {
    // Both kinds of draw are interleaved, so the two sources must stay in step across a mix of
    // calls.
    EXPECT_EQ(a.NextDouble(), b.NextDouble());
    EXPECT_EQ(a.Next(0, 6), b.Next(0, 6));
  }
  std::array<int, 6> columns{};
  for (int i = 0; i < 60000; ++i) {
    const double d = a.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    // The upper bound of Next is exclusive: 0 to 5 fit the six slots, while a 6 would overrun
    // them.
    ++columns[static_cast<std::size_t>(a.Next(0, 6))];
  }
  // 60,000 draws over six columns average 10,000 each with a standard deviation of about 91, so
  // 400 is more than four deviations.
  for (int c : columns) EXPECT_NEAR(c, 10000, 400);
  // An empty range gives back its lower bound.
  EXPECT_EQ(a.Next(3, 3), 3);
}

}  // namespace
}  // namespace zintara
