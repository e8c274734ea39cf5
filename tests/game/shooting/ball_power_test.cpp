/*
 * Checks how a number of balls is split into physical bodies that carry power. The normal split
 * and the power-mode split both return a VolleySplit, and the tests hold it to one main rule: the
 * powers of its balls add up to the count that went in.
 */
#include "game/shooting/ball_power.h"

#include <gtest/gtest.h>

namespace zintara {
namespace {

// Merged plus bodies equals count. Total power is bodies times base plus extra: for 1000 balls,
// 356 * 2 + 288 = 1000.
struct MergeCase {
  int count, merged, bodies, base, extra;
};

// The merge table: counts up to 100 are not merged; past it the bodies stay
// below 500 and the rest rides along as power, the first balls one more.
TEST(BallPowerTest, MergeTable) {
  const MergeCase cases[] = {
      {1, 0, 1, 1, 0},         {50, 0, 50, 1, 0},     {100, 0, 100, 1, 0},
      {101, 1, 100, 1, 1},     {200, 34, 166, 1, 34}, {300, 87, 213, 1, 87},
      {500, 223, 277, 1, 223}, {600, 301, 299, 2, 2}, {1000, 644, 356, 2, 288},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(BallPower::MergedCount(c.count), c.merged);
    EXPECT_EQ(BallPower::BodyCount(c.count), c.bodies);
    const VolleySplit s = BallPower::NormalSplit(c.count);
    EXPECT_EQ(s.ballCount, c.bodies);
    EXPECT_EQ(s.basePower, c.base);
    EXPECT_EQ(s.extraCount, c.extra);
    EXPECT_EQ(s.TotalPower(), c.count);
  }
}

TEST(BallPowerTest, EveryCountUpToAHundredIsOneBallEach) {
  for (int n = 1; n <= 100; ++n) {
    const VolleySplit s = BallPower::NormalSplit(n);
    ASSERT_EQ(s.ballCount, n);
    // The extra power goes to the first balls, so checking the first and last covers both groups.
    ASSERT_EQ(s.PowerOf(0), 1);
    ASSERT_EQ(s.PowerOf(n - 1), 1);
  }
}

TEST(BallPowerTest, BodiesStayBelowFiveHundredAndPowersAddUp) {
  int previous = 0;
  // Must stay in ascending order, since each body count is compared with the one before.
  for (int n : {101, 137, 499, 500, 501, 999, 5000, 20000, 1000000, 100000000}) {
    SCOPED_TRACE(n);
    const VolleySplit s = BallPower::NormalSplit(n);
    EXPECT_LT(s.ballCount, 500);
    EXPECT_GE(s.ballCount, previous);  // more balls never mean fewer bodies
    EXPECT_EQ(s.TotalPower(), n);
    previous = s.ballCount;
  }
}

struct PowerCase {
  int count, balls, first, last;
};

// Here the balls number half the count, at least 1 and at most 250. For 501 that is 250 balls of 2
// with one left over, so the first has 3.
TEST(BallPowerTest, PowerModeSplits) {
  const PowerCase cases[] = {
      {1, 1, 1, 1},     {2, 1, 2, 2},     {3, 1, 3, 3},      {7, 3, 3, 2},      {100, 50, 2, 2},
      {500, 250, 2, 2}, {501, 250, 3, 2}, {1000, 250, 4, 4}, {1001, 250, 5, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const VolleySplit s = BallPower::PowerSplit(c.count);
    EXPECT_EQ(s.ballCount, c.balls);
    EXPECT_EQ(s.PowerOf(0), c.first);
    EXPECT_EQ(s.PowerOf(c.balls - 1), c.last);
    EXPECT_EQ(s.TotalPower(), c.count);
  }
  const VolleySplit seven = BallPower::PowerSplit(7);
  EXPECT_EQ(seven.PowerOf(1), 2);
}

TEST(BallPowerTest, NoBallsForNoCount) {
  for (int n : {0, -5}) {
    EXPECT_EQ(BallPower::NormalSplit(n).ballCount, 0);
    EXPECT_EQ(BallPower::PowerSplit(n).ballCount, 0);
    EXPECT_EQ(BallPower::MergedCount(n), 0);
  }
}

}  // namespace
}  // namespace zintara
