#pragma once
// The shooter's per-ball stepped tasks, written as small state machines
// rather than coroutines: they start and end inside fixed steps (a landing
// starts a gather, a touched pick-up starts a drop), and a volley of 499
// balls must not allocate a coroutine frame per ball per turn.

#include "engine/math.h"

namespace zintara {

class Ball;

// Waits the ball's launch delay, launches it, lets it join the flight and
// steers it every fixed step until it lands (then one more step).
struct BallMoveTask {
  enum class Phase : unsigned char { Waiting, Joining, Steering, Landed };
  Ball* ball = nullptr;
  engine::Vec2 direction;
  // The volley's fixed step it launches on (the ball's frame delay), kept
  // here so a waiting task is read without touching its ball.
  int launchStep = 0;
  Phase phase = Phase::Waiting;
};

// Slides a landed ball to the landing point, then waits for its trail to
// fade before hiding it.
struct BallGatherTask {
  enum class Phase : unsigned char { Moving, TrailWait };
  Ball* ball = nullptr;
  Phase phase = Phase::Moving;
  float elapsed = 0;
};

// Lets a ball released by a pick-up fall to the bottom line at flight speed.
struct PickUpDropTask {
  Ball* ball = nullptr;
  float startY = 0;
  float duration = 0;
  float elapsed = 0;
  bool started = false;
};

// Clears what is left of a volley that came back without hitting anything:
// the flying balls go on for `startDelay`, fade over `duration`, and vanish.
struct SkipBallTask {
  bool running = false;
  bool started = false;
  float elapsed = 0;
  float startDelay = 1;
  float duration = 1;
  engine::Color color;
};

}  // namespace zintara
