#pragma once
// The snapshot of a running game that the user data store keeps, so a game
// can be resumed after the app was closed.
//
// The two lists are shared: each brick and pick-up owns its record for its
// whole life and the lists hold those same records, so a save writes their
// values as they are at that moment. `UpdateStatus` shares the list objects
// themselves (not copies); `Reset` empties them in place.

#include <memory>
#include <vector>

namespace zintara {

struct BrickData {
  int _locationX = 0;  // column 0…5
  int _locationY = 0;  // row; 8 is the top row, 0 the bottom line
  int _hp = 0;         // hit points left

  friend bool operator==(const BrickData&, const BrickData&) = default;
};

struct PickUpData {
  int _locationX = 0;
  int _locationY = 0;

  friend bool operator==(const PickUpData&, const PickUpData&) = default;
};

using BrickDataList = std::vector<std::shared_ptr<BrickData>>;
using PickUpDataList = std::vector<std::shared_ptr<PickUpData>>;

class GameStatus {
 public:
  int _ballCount = 1;
  float _ballPositionX = 0;
  float _ballPositionY = 0;
  bool _shootStarted = false;
  float _shootAngle = 0;  // degrees, 0 = right, 90 = up, while _shootStarted
  int _currentTurn = 0;
  int _currentScore = 1;
  bool _isGameOver = false;  // stored; the game logic leaves it false
  // Never null: every way of setting them keeps a list object in place.
  std::shared_ptr<BrickDataList> _brickData_List = std::make_shared<BrickDataList>();
  std::shared_ptr<PickUpDataList> _pickUpData_List = std::make_shared<PickUpDataList>();

  // Back to a new game's values; both lists are emptied in place.
  // `_isGameOver` is not changed.
  void Reset();
  // Takes every field but `_isGameOver` from `status`; the lists are then
  // the same objects as `status`'s.
  void UpdateStatus(const GameStatus& status);

  // A copy with lists and records of its own.
  GameStatus deep_copy() const;
};

// Field-by-field equality, lists compared by their records' values.
bool operator==(const GameStatus& a, const GameStatus& b);

}  // namespace zintara
