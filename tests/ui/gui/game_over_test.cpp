// The game-over presentation: its groups come in one after another, home
// and restart take touches only after 2.1 s (2.8 s with a new record), the
// badge shows only for a new record, and the earned score is this game's.

#include <gtest/gtest.h>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "gui_fixture.h"
#include "ui/gui/director_game_over.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {
namespace {

struct Case {
  bool newRecord;
  float seconds;  // until home and restart take touches
};

class GameOverPhases : public ::testing::TestWithParam<Case> {};

TEST_P(GameOverPhases, HomeAndRestartWaitForTheirGroup) {
  const Case c = GetParam();
  testing::GuiWorld world;
  int home = 0, restart = 0, ended = 0;
  GUIHooks hooks;
  hooks.BackToHome = [&] { ++home; };
  hooks.Restart = [&] { ++restart; };
  GUIController_Imp& gui = world.Make(hooks);
  Director_GameOver& over = *gui._gameOver;
  // Game time and real time run alike here, so the sum is plain seconds.
  world.time.set_time_scale(1);
  gui.Enter_GameOver(42, c.newRecord, [&] { ++ended; });
  world.time.set_time_scale(1);  // the popup layer's reset resumes at 1.25

  const int due = static_cast<int>(c.seconds * 60);
  bool badge_seen = false;
  for (int f = 1; f <= due - 4; ++f) {
    world.Frame();
    world.time.set_time_scale(1);
    badge_seen |= over._label_IsNewRecord->node().active_self();
    ASSERT_FALSE(over._button_BackToHome->node().active_self() &&
                 over._button_BackToHome->is_enabled())
        << "frame " << f;
    ASSERT_FALSE(over._button_Restart->is_enabled() && over._button_Restart->node().active_self())
        << "frame " << f;
  }
  world.Tap(*over._button_BackToHome);  // too early: nothing
  EXPECT_EQ(home, 0);
  for (int f = 0; f < 8; ++f) {
    world.Frame();
    world.time.set_time_scale(1);
  }
  EXPECT_TRUE(over._button_BackToHome->is_enabled());
  EXPECT_TRUE(over._button_Restart->is_enabled());
  EXPECT_TRUE(over._button_ShareScore->is_enabled());
  EXPECT_EQ(badge_seen, c.newRecord);
  EXPECT_EQ(ended, 1);
  world.Frames(40);
  EXPECT_FALSE(over.OnDirect());
  EXPECT_FLOAT_EQ(over._texture_Screen->alpha(), Director_GameOver::kDimAlpha);
  world.Tap(*over._button_Restart);
  EXPECT_EQ(restart, 1);
}

INSTANTIATE_TEST_SUITE_P(Records, GameOverPhases,
                         ::testing::Values(Case{false, 2.1f}, Case{true, 2.8f}),
                         [](const auto& p) { return p.param.newRecord ? "NewRecord" : "Plain"; });

TEST(GameOver, ShowsTheFinalAndTheEarnedScore) {
  testing::GuiWorld world;
  Preferences::SetInt(PreferenceKey_Config::StartRankingScore, 100);
  Preferences::SetInt(PreferenceKey_Config::EndRankingScore, 130);
  GUIController_Imp& gui = world.Make();
  gui.Enter_GameOver(130, false, nullptr);
  world.Frames(200);
  EXPECT_EQ(gui._gameOver->_label_FinalScore->text(), "Final Record : 130");
  EXPECT_EQ(gui._gameOver->_label_RankingScore->text(), "Earned Score : 30");
  EXPECT_EQ(gui._gameOver->finalScore(), 130);
}

}  // namespace
}  // namespace zintara
