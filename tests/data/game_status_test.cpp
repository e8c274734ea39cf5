/*
 * Checks what Reset, UpdateStatus and deep_copy do with the fields and lists of a GameStatus. The
 * brick and pickup lists are held through shared pointers, so after UpdateStatus a change made
 * through one status shows in the other, while deep_copy gives the copy records of its own.
 */
#include "data/game_status.h"

#include <gtest/gtest.h>

namespace zintara {
namespace {

// The fields are set away from the values Reset gives, so one that is missed shows up in the
// tests.
GameStatus played() {
  GameStatus s;
  s._ballCount = 12;
  s._ballPositionX = 3.25f;
  s._ballPositionY = 0.36f;
  s._shootStarted = true;
  s._shootAngle = 73.5f;
  s._currentTurn = 9;
  s._currentScore = 9;
  s._isGameOver = true;
  s._brickData_List->push_back(std::make_shared<BrickData>(BrickData{1, 7, 9}));
  s._pickUpData_List->push_back(std::make_shared<PickUpData>(PickUpData{4, 8}));
  return s;
}

TEST(GameStatus, ResetEmptiesTheSharedListsInPlaceAndLeavesIsGameOver) {
  GameStatus s = played();
  // A second owner of the list, which tells emptying it in place from putting a new list there.
  auto bricks = s._brickData_List;
  s.Reset();
  EXPECT_EQ(s._ballCount, 1);
  EXPECT_EQ(s._ballPositionX, 0);
  EXPECT_EQ(s._ballPositionY, 0);
  EXPECT_FALSE(s._shootStarted);
  EXPECT_EQ(s._shootAngle, 0);
  EXPECT_EQ(s._currentTurn, 0);
  // The score starts again at 1, although the turn starts at 0.
  EXPECT_EQ(s._currentScore, 1);
  EXPECT_TRUE(s._isGameOver);
  EXPECT_EQ(s._brickData_List, bricks) << "the same list object, emptied";
  EXPECT_TRUE(bricks->empty());
  EXPECT_TRUE(s._pickUpData_List->empty());
}

TEST(GameStatus, UpdateStatusSharesTheListsAndSkipsIsGameOver) {
  GameStatus saved = played();
  GameStatus live;
  live.UpdateStatus(saved);
  EXPECT_EQ(live._ballCount, 12);
  EXPECT_EQ(live._shootAngle, 73.5f);
  EXPECT_EQ(live._currentTurn, 9);
  EXPECT_FALSE(live._isGameOver);
  EXPECT_EQ(live._brickData_List, saved._brickData_List);
  EXPECT_EQ(live._pickUpData_List, saved._pickUpData_List);
  // The next turn-end save empties and refills the list both see.
  live._brickData_List->clear();
  EXPECT_TRUE(saved._brickData_List->empty());
}

TEST(GameStatus, UpdateStatusNeverLeavesAListMissing) {
  GameStatus broken;
  broken._brickData_List.reset();
  broken._pickUpData_List.reset();
  GameStatus live;
  live.UpdateStatus(broken);
  // The null pointers of the source are not taken over.
  ASSERT_TRUE(live._brickData_List);
  ASSERT_TRUE(live._pickUpData_List);
  broken.Reset();
  EXPECT_TRUE(broken._brickData_List && broken._pickUpData_List);
}

TEST(GameStatus, DeepCopyOwnsItsRecords) {
  GameStatus s = played();
  GameStatus copy = s.deep_copy();
  // Equality looks at the records behind the pointers: the copy has its own bricks and still
  // compares equal, until the original's _hp goes from 9 to 1.
  EXPECT_TRUE(copy == s);
  (*s._brickData_List)[0]->_hp = 1;
  EXPECT_FALSE(copy == s);
  EXPECT_EQ((*copy._brickData_List)[0]->_hp, 9);
}

}  // namespace
}  // namespace zintara
