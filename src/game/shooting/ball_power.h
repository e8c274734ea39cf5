#pragma once
// How a ball count becomes ball bodies and their powers. Past 100 balls a
// count is carried by fewer bodies (always fewer than 500) and the rest of it
// rides along as extra power; power mode fires half as many balls, at most
// 250, each twice as strong.

namespace zintara {

// S balls of power `basePower`, the first `extraCount` of them one more.
struct VolleySplit {
  int ballCount = 0;
  int basePower = 1;
  int extraCount = 0;

  int PowerOf(int index) const { return basePower + (index < extraCount ? 1 : 0); }
  // The total power; equals the count the split was made from.
  long long TotalPower() const {
    return static_cast<long long>(ballCount) * basePower + extraCount;
  }
};

class BallPower {
 public:
  BallPower() = delete;

  // Constants of the merge formula.
  static constexpr int kMergeOffset = 95;
  static constexpr int kMergeScale = 500;
  // A volley never has more bodies than this.
  static constexpr int kMaxBodies = 499;

  // Count folded into power: N × (1 − 500 / (max(N − 95, 0) + 500)) in
  // single precision, truncated; 0 up to 100. A negative count gives 0.
  static int MergedCount(int originBallCount);
  // The merged count, raised where rounding would leave 500 bodies or more.
  static int MergedCountBounded(int originBallCount);
  // Bodies that carry a count: N − MergedCountBounded(N).
  static int BodyCount(int originBallCount);
  // The normal volley: every body ⌊m / P⌋ + 1, the first m mod P one more.
  static VolleySplit NormalSplit(int originBallCount);
  // The power-mode volley: ⌊N / 2⌋ balls up to 500, 250 above, powers
  // ⌊N / S⌋ with the first N mod S one more; a count below 2 is not split.
  static VolleySplit PowerSplit(int originBallCount);
  static VolleySplit Split(int originBallCount, bool isPowerMode) {
    return isPowerMode ? PowerSplit(originBallCount) : NormalSplit(originBallCount);
  }
};

}  // namespace zintara
