#pragma once
// The in-game shared state: the play field's fixed geometry and the
// snapshot of the running game, which the field, the shooter, the input and
// the core's states read through these static accessors. It lives with the
// field, below the core, so those layers read it without including the core.
// The core makes its snapshot current with set_Status; until it does, a
// fresh snapshot stands in.

#include <memory>

#include "data/game_status.h"
#include "engine/math.h"

namespace zintara {

class InGameState {
 public:
  InGameState() = delete;

  // Columns and rows of the brick grid; row 0 is the bottom line, row 8 the top.
  static constexpr int BrickCount_Width() { return 6; }
  static constexpr int BrickCount_Height() { return 9; }
  // Width of the field in world units; its height equals its width.
  static constexpr int CurrentStageWidth() { return 18; }
  static constexpr float BrickWidth() { return 3.0f; }
  static constexpr float BrickHeight() { return 2.0f; }
  // Also the minimum swipe length and the height of the launch line.
  static constexpr float BallRadius() { return 0.36f; }
  static constexpr float BallSelectCriteria() { return 1.8f; }
  // World offset of every drop shadow.
  static constexpr engine::Vec3 PositionModifier_Shadow() { return {0.1f, -0.2f, 0}; }
  // One frame at 60 frames per second; the hit flash is timed in these.
  static constexpr float SecPerFrame() { return 0.0166667f; }

  // Centre of grid cell (column, row), in the field's coordinates.
  static constexpr engine::Vec3 CellPosition(int column, int row) {
    return {-static_cast<float>(CurrentStageWidth()) / 2 + BrickWidth() / 2 + BrickWidth() * column,
            BrickHeight() / 2 + BrickHeight() * row, 0};
  }

  // The running game's snapshot; never null.
  static GameStatus& Status();
  // Makes `status` the snapshot the accessors read (null: a fresh one).
  static void set_Status(std::shared_ptr<GameStatus> status);
  static const std::shared_ptr<GameStatus>& Status_Ptr();

  static int CurrentTurn() { return Status()._currentTurn; }
  static void set_CurrentTurn(int turn) { Status()._currentTurn = turn; }
  static BrickDataList& BrickData_List() { return *Status()._brickData_List; }
  static PickUpDataList& PickUpData_List() { return *Status()._pickUpData_List; }
};

}  // namespace zintara
