#pragma once
// How many bricks a new line gets: five cumulative thresholds from the turn
// number, in single precision, and the first count whose threshold lies
// above the draw.

#include <array>

namespace zintara {

// P1 … P5 for turn `turn`; one of them is 1 in every range of turns.
std::array<float, 5> CreateCountThresholds(int turn);
// The first k (1…5) with Pk > r, else 3 (an r that rounded up to 1).
int CreateCountFromDraw(int turn, float r);

}  // namespace zintara
