/*
 * Resets, shares, copies and compares the snapshot of a game. The point to watch is list
 * ownership: UpdateStatus makes two statuses hold the same list objects, while deep_copy separates
 * them fully.
 */
#include "data/game_status.h"

namespace zintara {

void GameStatus::Reset() {
  _ballCount = 1;
  _shootAngle = 0;
  _currentTurn = 0;
  _ballPositionX = 0;
  _ballPositionY = 0;
  _shootStarted = false;
  _currentScore = 1;
  if (_brickData_List) {
    // Clearing in place reaches everyone who shares the list: after a.UpdateStatus(b), a.Reset()
    // also empties b's bricks and pick-ups.
    _brickData_List->clear();
  } else {
    _brickData_List = std::make_shared<BrickDataList>();
  }
  if (_pickUpData_List) {
    _pickUpData_List->clear();
  } else {
    _pickUpData_List = std::make_shared<PickUpDataList>();
  }
}

void GameStatus::UpdateStatus(const GameStatus& status) {
  _ballCount = status._ballCount;
  _ballPositionX = status._ballPositionX;
  _ballPositionY = status._ballPositionY;
  _shootStarted = status._shootStarted;
  _shootAngle = status._shootAngle;
  _currentTurn = status._currentTurn;
  _currentScore = status._currentScore;
  // A status without lists must not leave this one without them.
  _brickData_List =
      status._brickData_List ? status._brickData_List : std::make_shared<BrickDataList>();
  _pickUpData_List =
      status._pickUpData_List ? status._pickUpData_List : std::make_shared<PickUpDataList>();
}

GameStatus GameStatus::deep_copy() const {
  GameStatus copy;
  copy._ballCount = _ballCount;
  copy._ballPositionX = _ballPositionX;
  copy._ballPositionY = _ballPositionY;
  copy._shootStarted = _shootStarted;
  copy._shootAngle = _shootAngle;
  copy._currentTurn = _currentTurn;
  copy._currentScore = _currentScore;
  copy._isGameOver = _isGameOver;
  if (_brickData_List) {
    for (const auto& b : *_brickData_List) {
      // The copy's own empty lists come from its member initialisers, so they can be filled
      // directly. Null records are skipped: a list of one record and one null is copied as one
      // record, and then no longer compares equal to its source.
      if (b) copy._brickData_List->push_back(std::make_shared<BrickData>(*b));
    }
  }
  if (_pickUpData_List) {
    for (const auto& p : *_pickUpData_List) {
      if (p) copy._pickUpData_List->push_back(std::make_shared<PickUpData>(*p));
    }
  }
  return copy;
}

namespace {

template <class List>
bool same_records(const std::shared_ptr<List>& a, const std::shared_ptr<List>& b) {
  // A null list counts as an empty one. Order matters, since records are compared slot by slot,
  // and two null slots match.
  const std::size_t na = a ? a->size() : 0;
  const std::size_t nb = b ? b->size() : 0;
  if (na != nb) return false;
  for (std::size_t i = 0; i < na; ++i) {
    const auto& x = (*a)[i];
    const auto& y = (*b)[i];
    if (!x || !y) {
      if (x || y) return false;
    } else if (!(*x == *y)) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The floats are compared exactly, without a tolerance, so a position or angle that differs by
// rounding makes the statuses unequal.
bool operator==(const GameStatus& a, const GameStatus& b) {
  return a._ballCount == b._ballCount && a._ballPositionX == b._ballPositionX &&
         a._ballPositionY == b._ballPositionY && a._shootStarted == b._shootStarted &&
         a._shootAngle == b._shootAngle && a._currentTurn == b._currentTurn &&
         a._currentScore == b._currentScore && a._isGameOver == b._isGameOver &&
         same_records(a._brickData_List, b._brickData_List) &&
         same_records(a._pickUpData_List, b._pickUpData_List);
}

}  // namespace zintara
