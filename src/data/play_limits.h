#pragma once
// The range the game's counters live in. A turn counts up by one from 1 and
// stops at `kLastTurn`, so the turn after the last one still fits an int;
// the score follows the turn and a new line's bricks take the turn as their
// hit points, so neither goes past it either. The record loader refuses
// stored values outside these ranges.

#include <limits>

namespace zintara {

inline constexpr int kLastTurn = std::numeric_limits<int>::max() - 1;

// a + b, held at the int range's ends instead of overflowing.
constexpr int saturating_add(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// The turn after `turn`; the last turn is followed by itself.
constexpr int NextTurn(int turn) {
  return turn >= kLastTurn ? kLastTurn : turn + 1;
}

}  // namespace zintara
