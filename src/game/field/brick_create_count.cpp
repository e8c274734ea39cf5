/*
 * Turns a turn number and one random draw into a brick count. The thresholds are cumulative, so
 * the chance of k bricks is Pk less the threshold before it, and the ranges shift slowly from one
 * or two bricks to three, four or five.
 */
#include "game/field/brick_create_count.h"

#include "engine/math.h"

namespace zintara {

namespace {
// Position within a range of turns, clamped to [0, 1].
float position(int turn, int first_before, int length) {
  const float t = static_cast<float>(turn - first_before) / static_cast<float>(length);
  return engine::clamp01(t);
}
}  // namespace

std::array<float, 5> CreateCountThresholds(int turn) {
  if (turn <= 5) return {0.5f, 1.0f, 0.0f, 0.0f, 0.0f};
  if (turn <= 10) {
    // At turn 10, t is 1 and p1 is 1/3, giving 1/3, 2/3, 1: one, two or three bricks are equally
    // likely.
    const float t = position(turn, 5, 5);
    const float p1 = 0.5f - t / 6.0f;
    return {p1, 2.0f * p1, 1.0f, 0.0f, 0.0f};
  }
  if (turn <= 20) {
    const float t = position(turn, 10, 10);
    const float p1 = 1.0f / 3.0f - t / 3.0f;
    const float q = 1.0f / 3.0f + t / 15.0f;
    const float p2 = p1 + q;
    const float p3 = p2 + q;
    return {p1, p2, p3, 1.0f, 0.0f};
  }
  if (turn <= 100) {
    const bool early = turn <= 50;
    const float t = early ? position(turn, 20, 30) : position(turn, 50, 50);
    const float q = early ? 0.4f - 0.075f * t : 0.325f - 0.075f * t;
    const float a = early ? 0.2f + 0.025f * t : 0.225f + 0.025f * t;
    const float p3 = 2.0f * q;
    return {0.0f, q, p3, p3 + a, 1.0f};
  }
  if (turn <= 300) return {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  if (turn <= 1000) {
    const float t = position(turn, 300, 700);
    const float q = 0.25f - 0.25f * t;
    const float a = 0.25f + 0.15f * t;
    const float b = 0.25f + 0.1f * t;
    const float p3 = q + a;
    return {0.0f, q, p3, p3 + b, 1.0f};
  }
  return {0.0f, 0.0f, 0.4f, 0.75f, 1.0f};
}

// The comparison is strict, so a threshold of 0 is passed over even by a draw of 0. At turn 10 a
// draw of 0.5 fails 1/3, passes 2/3 and gives 2.
int CreateCountFromDraw(int turn, float r) {
  const auto p = CreateCountThresholds(turn);
  for (int k = 0; k < 5; ++k)
    if (p[static_cast<std::size_t>(k)] > r) return k + 1;
  return 3;
}

}  // namespace zintara
