#pragma once
// The turn a game started with skipping begins at: the best score rounded
// down to a multiple of the shooter's skip step. The skip buttons show it
// and hide at 0 or less.

namespace zintara {

// (best / step) * step; 0 for a step of 0 or less.
int SkipTurnFor(int bestScore, int step);
// For the stored best score and the shooter's step.
int CurrentSkipTurn();

}  // namespace zintara
