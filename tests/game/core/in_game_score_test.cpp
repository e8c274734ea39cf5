// The score of the running game: its reports, deltas and the new-record flag.

#include <gtest/gtest.h>

#include <vector>

#include "core_scene.h"
#include "game/core/game_states.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

// Records what the running game reports about its score and compares it with the expected values.
// The fixture hooks the session's score callback, so each report adds a score, a delta and a
// record flag to one list, which the tests read after driving the core. Each fixture test calls
// Reset on the core before it starts, resumes or scores a game.
struct Report {
  int score, delta;
  bool record;
  friend bool operator==(const Report&, const Report&) = default;
};

class ScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = std::make_unique<testing::CoreScene>(dir_.path());
    scene_->session().set_onScoreChange([this](int s, int d, bool r) {
      reports_.push_back({s, d, r});
    });
  }
  testing::TempDir dir_;
  std::unique_ptr<testing::CoreScene> scene_;
  std::vector<Report> reports_;
};

TEST(ScoreData, TheScoreIsSpreadOverTenSlots) {
  InGame::ScoreData d;
  EXPECT_EQ(d._currentScore.slot_count(), 10);
  d._currentScore.set_Value(123456);
  EXPECT_EQ(d._currentScore.Value(), 123456);
}

TEST_F(ScoreTest, FirstTurnSetsOneBeforeTheLineAndAgainWhenItStands) {
  scene_->core().Reset();
  EXPECT_EQ(scene_->core().Score_Current(), 0);
  EXPECT_TRUE(reports_.empty());

  scene_->core().StartGame();
  ASSERT_EQ(reports_.size(), 1u);  // set at once, before the line is finished
  EXPECT_EQ(reports_[0], (Report{1, 1, true}));
  EXPECT_FALSE(InGame_Imp::_state_Waiting()->isGeneratorReady());

  ASSERT_TRUE(scene_->RunUntil([&] { return InGame_Imp::_state_Waiting()->isTurnReady(); }));
  ASSERT_EQ(reports_.size(), 2u);
  // The same score is set a second time here, so the delta is 1 - 1 = 0 while the record flag
  // stays.
  EXPECT_EQ(reports_[1], (Report{1, 0, true}));
}

TEST_F(ScoreTest, NewRecordOnlyAboveTheBestAndThenForTheGame) {
  UserData::set_Score_Best(5);
  InGame& core = scene_->core();
  core.Reset();
  // Equalling the best is no record: 5 against 5 leaves the flag down, 6 raises it.
  core.set_Score_Current(5);
  EXPECT_FALSE(core.IsNewRecord());
  core.set_Score_Current(6);
  EXPECT_TRUE(core.IsNewRecord());
  core.set_Score_Current(3);  // lower again: the flag stays, the delta is negative
  EXPECT_TRUE(core.IsNewRecord());
  EXPECT_EQ(reports_.back(), (Report{3, -3, true}));
  core.Reset();
  EXPECT_FALSE(core.IsNewRecord());
  EXPECT_EQ(core.Score_Current(), 0);
}

TEST_F(ScoreTest, ScoreOfAResumedGameIsTheSavedOne) {
  GameStatus saved;
  saved._currentTurn = 12;
  saved._currentScore = 12;
  saved._ballCount = 4;
  saved._ballPositionY = 0.36f;
  saved._brickData_List->push_back(std::make_shared<BrickData>(BrickData{2, 5, 9}));
  UserData::set_Score_Best(20);
  scene_->core().Reset();
  // Drops whatever was reported so far, so that front() below is the first report made by
  // Continue.
  reports_.clear();
  scene_->core().Continue(saved);
  ASSERT_FALSE(reports_.empty());
  // The delta counts from the 0 that Reset left, 12 - 0 = 12, and 12 is under the best of 20, so
  // no record.
  EXPECT_EQ(reports_.front(), (Report{12, 12, false}));
}

}  // namespace
}  // namespace zintara
