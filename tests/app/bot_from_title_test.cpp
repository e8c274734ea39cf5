// The bot starts where a player starts: on a first launch it taps through
// the tutorial, presses Play (or the skip button) and then plays its turns.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/menu_taps.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "game/core/bot.h"
#include "game/core/bot_run.h"
#include "game/core/game_scene.h"
#include "game/core/in_game_imp.h"
#include "support/temp_dir.h"
#include "ui/app/main_scene.h"
#include "ui/popups/pop_up_controller.h"

namespace zintara {
namespace {

using testing::MainScene;
using testing::TempDir;

// The host keeps raw pointers into the scene and the run keeps the trace stream, so both must
// outlive the returned bot. The tests ensure this by declaring the bot last.
std::unique_ptr<BotRun> MakeBot(MainScene& s, bool skip, int turns, std::ostream& trace) {
  BotHost host;
  host.scene = &s.main().scene();
  Main* m = &s.main();
  host.set_onGameOver = [m](std::function<void()> h) { m->set_onGameOverShown(std::move(h)); };
  ui::UIRoot* root = &s.root();
  // Asked for the next menu tap; an empty result means that there is nothing to tap at the moment.
  host.menuTap = [m, root, skip]() -> std::optional<BotMenuAction> {
    if (auto at = NextMenuTap(*m, *root, skip)) return BotMenuAction{*at};
    return std::nullopt;
  };
  return std::make_unique<BotRun>(std::move(host), Bot::Make("greedy", 1), turns, &trace);
}

// Counts newline characters, so a last line without one would not be counted.
int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// Only the tutorial flag is cleared beforehand; the bot has to find its own way from there to two
// finished turns within the limit of 8000.
TEST(BotFromTitle, FirstLaunchTapsThroughTheTutorialThenPlays) {
  TempDir dir;
  MainScene::Options o;
  o.tutorialCleared = false;
  MainScene s(dir.path(), o);
  std::ostringstream trace;
  auto bot = MakeBot(s, false, 2, trace);
  bool tutorialSeen = false;
  ASSERT_TRUE(s.RunUntil(
      [&] {
        // Collected on every poll because the popup is closed again by the time the bot has
        // finished.
        tutorialSeen |= PopUpController::IsPopUpOpened();
        return bot->finished();
      },
      8000));
  EXPECT_TRUE(tutorialSeen);
  EXPECT_TRUE(UserData::IsTutorialCleared());
  EXPECT_EQ(bot->turnsPlayed(), 2);
  EXPECT_EQ(Lines(trace.str()), 3);  // two turns and where it stopped
  // The first recorded turn is number 1, so the bot began a new game from its start.
  EXPECT_NE(trace.str().find("{\"turn\":1,"), std::string::npos);
}

TEST(BotFromTitle, FirstLaunchTutorialTurnsTheModesOnAndNeverReturnsOnceClosed) {
  TempDir dir;
  MainScene::Options o;
  o.tutorialCleared = false;
  {
    MainScene s(dir.path(), o);
    std::ostringstream trace;
    auto bot = MakeBot(s, false, 1, trace);
    bool tutorialSeen = false;
    ASSERT_TRUE(s.RunUntil(
        [&] {
          tutorialSeen |= PopUpController::IsPopUpOpened();
          return bot->finished();
        },
        8000));
    EXPECT_TRUE(tutorialSeen);
    struct Want {
      std::string_view key;
      int value;
    };
    // The default of -1 differs from every wanted value, so a key that was never written fails as
    // well.
    for (Want w : {Want{PreferenceKey_Config::ActiveSpeedMode, 1},
                   Want{PreferenceKey_Config::ActivePowerMode, 1},
                   Want{PreferenceKey_Config::AdRewardSpeedModeTurn, 30},
                   Want{PreferenceKey_Config::AdRewardPowerModeTurn, 30}})
      EXPECT_EQ(Preferences::GetInt(w.key, -1), w.value) << w.key;
  }
  // Reopened: the saved game comes back and no popup opens by itself.
  MainScene::Options again;
  // Without a reset the second scene starts from what the first one left in the directory,
  // including the tutorial flag.
  again.resetStart = false;
  again.prepare = [] { EXPECT_TRUE(UserData::IsTutorialCleared()); };
  MainScene s(dir.path(), again);
  bool opened = false;
  // The condition never holds, so the scene runs for the full 600 and a popup opening at any poll
  // is caught. The result is ignored for that reason.
  s.RunUntil(
      [&] {
        opened |= PopUpController::IsPopUpOpened();
        return false;
      },
      600);
  EXPECT_FALSE(opened);
}

// Runs with a stored best score of 257 and one turn to play. The trace must hold a turn numbered
// 200; after an ordinary Play the first would be 1, as in the first test.
TEST(BotFromTitle, SkipStartPressesTheSkipButton) {
  TempDir dir;
  MainScene::Options o;
  o.prepare = [] { UserData::set_Score_Best(257); };
  MainScene s(dir.path(), o);
  std::ostringstream trace;
  auto bot = MakeBot(s, true, 1, trace);
  ASSERT_TRUE(s.RunUntil([&] { return bot->finished(); }, 8000));
  EXPECT_NE(trace.str().find("{\"turn\":200,"), std::string::npos) << trace.str();
}

}  // namespace
}  // namespace zintara
