// The revive: offered once per game with the remote flag on, rows 0 to 4
// burst one brick per frame lowest row first, rows 5 and up stay; declining
// or a popup closed any other way ends the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "data/remote_config_data.h"
#include "field_scene.h"
#include "game/field/revive_controller.h"

namespace zintara {
namespace {

class ReviveTask : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigData config;
    config.IsReviveFeature = true;
    RemoteConfigData::Set(config);
    Preferences::SetInt(PreferenceKey_Config::ReviveCount, 1);
    // Rows 0 … 7 with two bricks each (columns 1 and 4), row 0 listed last.
    std::vector<BrickData> bricks;
    for (int row = 7; row >= 0; --row)
      for (int col : {1, 4}) bricks.push_back({col, row, 10 + row});
    scene.Continue(bricks);
    revive = &scene.field().add_component<ReviveController>(
        scene.engine().frame_tasks(), scene.generator(),
        ReviveController::PopUps{[this] {
                                   ++opened;
                                   popUpOpen = true;
                                   return true;
                                 },
                                 [this] { return popUpOpen; }});
  }
  void TearDown() override { RemoteConfigData::Clear(); }

  std::vector<int> Rows() {
    std::vector<int> rows;
    for (Brick* b : scene.generator().brick_List()) rows.push_back(b->_locationY());
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  void Ask() {
    answer.reset();
    revive->CheckRevive([this](bool r) { answer = r; });
  }

  testing::FieldScene scene;
  ReviveController* revive = nullptr;
  int opened = 0;
  bool popUpOpen = false;
  std::optional<bool> answer;
};

TEST_F(ReviveTask, AcceptClearsRowsZeroToFourOneBrickPerFrameLowestFirst) {
  Ask();
  scene.Frames(3);
  ASSERT_EQ(opened, 1);
  EXPECT_FALSE(answer);
  revive->set_IsActive(true);
  popUpOpen = false;
  scene.Frames(2);  // the popup closed, then two frame waits
  std::vector<std::vector<int>> seen;
  for (int i = 0; i < 12 && !answer; ++i) {
    scene.Frames(1);
    seen.push_back(Rows());
  }
  ASSERT_TRUE(answer);
  EXPECT_TRUE(*answer);
  EXPECT_EQ(Rows(), (std::vector<int>{5, 5, 6, 6, 7, 7}));
  // One brick per frame, the lowest row first.
  ASSERT_GE(seen.size(), 10u);
  EXPECT_EQ(seen[0].size(), 15u);
  for (std::size_t i = 1; i < 10; ++i) EXPECT_EQ(seen[i].size() + 1, seen[i - 1].size()) << i;
  EXPECT_EQ(seen[0].front(), 0);  // after the first burst one brick of row 0 stands
  EXPECT_EQ(seen[1].front(), 1);
  EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::ReviveCount, 0), 0);
  EXPECT_FALSE(revive->IsActive());

  // A second brick in row 0 later in the game: no popup, the game ends.
  scene.generator().Reset();
  scene.Continue({{2, 0, 5}});
  Ask();
  scene.Frames(3);
  EXPECT_EQ(opened, 1);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(*answer);
}

TEST_F(ReviveTask, DeclineOrTimeoutEndsTheGameAndKeepsTheField) {
  Ask();
  scene.Frames(3);
  popUpOpen = false;  // closed without the revive button (close, countdown)
  scene.Frames(4);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(*answer);
  EXPECT_EQ(Rows().size(), 16u);
  EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::ReviveCount, 0), 1);
}

TEST_F(ReviveTask, NotOfferedWithoutARowZeroBrickOrAReviveLeft) {
  Preferences::SetInt(PreferenceKey_Config::ReviveCount, 0);
  Ask();
  scene.Frames(2);
  EXPECT_EQ(answer, std::optional<bool>(false));
  Preferences::SetInt(PreferenceKey_Config::ReviveCount, 1);
  scene.generator().Reset();
  scene.Continue({{1, 3, 5}});
  Ask();
  scene.Frames(2);
  EXPECT_EQ(answer, std::optional<bool>(false));
  EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace zintara
