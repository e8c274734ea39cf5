#pragma once
// The game's tuning numbers.

namespace zintara {

class Revive {
 public:
  static constexpr int ReviveCount = 1;      // revives per game
  static constexpr int DeleteLineCount = 5;  // lines of bricks a revive removes
};

class SpeedMode_Config {
 public:
  static constexpr int ActiveValue = 2;       // ball speed in speed mode
  static constexpr int InactiveValue = 1;     // ball speed otherwise
  static constexpr int ActiveFrameGap = 3;    // fixed steps between launches in speed mode
  static constexpr int InactiveFrameGap = 4;  // and otherwise
  static constexpr int FirstRunFreeRewardCount = 30;
  static constexpr int SpeedModeRewardTurn = 100;
};

class PowerMode_Config {
 public:
  static constexpr int PowerModeMinPowerBallCount = 2;    // fewer balls are not split
  static constexpr int PowerModeMaxPowerBallCount = 250;  // balls in a power volley at most
  static constexpr int PowerModeLimitCount = 0;
  static constexpr int FirstRunFreeRewardCount = 30;
  static constexpr int PowerModeRewardTurn = 100;
};

class Ball_Config {
 public:
  static constexpr int BallDefault = 100;
  static constexpr int BallMaximum = 500;
};

}  // namespace zintara
