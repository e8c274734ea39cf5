/*
 * Splits a ball count into bodies and powers that add up to the same count. MergedCount gives the
 * share to fold into power, the bounded form caps the bodies, and the splits spread the power
 * evenly, giving the remainder out one per ball.
 */
#include "game/shooting/ball_power.h"

#include <algorithm>

#include "data/tuning_constants.h"

namespace zintara {

int BallPower::MergedCount(int originBallCount) {
  if (originBallCount <= 0) return 0;
  const float n = static_cast<float>(originBallCount);
  const float excess = static_cast<float>(std::max(originBallCount - kMergeOffset, 0));
  const float scale = static_cast<float>(kMergeScale);
  // For 595 balls the excess is 500, so the factor is 0.5 and 297.5 truncates to 297.
  const float merged = n * (1.0f - scale / (excess + scale));
  return static_cast<int>(merged);
}

int BallPower::MergedCountBounded(int originBallCount) {
  const int m = MergedCount(originBallCount);
  // In exact arithmetic N − m stays below 500; single precision loses that
  // for counts in the millions, so hold the bodies at 499.
  if (originBallCount - m > kMaxBodies) return originBallCount - kMaxBodies;
  return m;
}

int BallPower::BodyCount(int originBallCount) {
  if (originBallCount <= 0) return 0;
  return originBallCount - MergedCountBounded(originBallCount);
}

VolleySplit BallPower::NormalSplit(int originBallCount) {
  VolleySplit s;
  if (originBallCount <= 0) return {0, 1, 0};
  const int m = MergedCountBounded(originBallCount);
  s.ballCount = originBallCount - m;
  // 595 gives 298 bodies and m = 297: 297 balls of power 2, one of power 1.
  s.basePower = m / s.ballCount + 1;
  s.extraCount = m % s.ballCount;
  return s;
}

VolleySplit BallPower::PowerSplit(int originBallCount) {
  if (originBallCount <= 0) return {0, 1, 0};
  if (originBallCount < PowerMode_Config::PowerModeMinPowerBallCount)
    return {originBallCount, 1, 0};
  const int limit = PowerMode_Config::PowerModeMaxPowerBallCount;
  VolleySplit s;
  s.ballCount = originBallCount > 2 * limit ? limit : originBallCount / 2;
  // A count of 7 gives 3 balls with powers 3, 2 and 2.
  s.basePower = originBallCount / s.ballCount;
  s.extraCount = originBallCount - s.basePower * s.ballCount;
  return s;
}

}  // namespace zintara
