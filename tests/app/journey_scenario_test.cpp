// Whole sessions of play as a person has them: the program's own run, a bot
// tapping through the tutorial, the title page, every game, the game-over
// screen and every popup that opens, with its trace read back; and the
// watch that ends a run nothing moves any more.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_runner.h"
#include "app/command_line.h"
#include "app/journey_taps.h"
#include "app/stuck_watch.h"
#include "data/user_data.h"
#include "game/core/bot.h"
#include "game/core/bot_run.h"
#include "game/core/game_scene.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/app/main_scene.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/popups/test_pop_ups.h"

namespace zintara {
namespace {

using nlohmann::json;
using testing::LogCapture;
using testing::MainScene;
using testing::TempDir;

std::vector<json> TraceLines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

// Taps only, and with the back key on every other popup: each a run of
// its own, so the two run side by side.
class OfflineJourney : public ::testing::TestWithParam<bool> {};

TEST_P(OfflineJourney, TwentyFiveGamesPassBothRequestsAndEndWell) {
  {
    const bool back = GetParam();
    TempDir dir;
    Options o;
    o.headless = true;
    o.offline = true;
    o.seed = 5;
    o.language = "en";
    o.data_dir = dir.path().string();
    o.bot = "random";
    o.games = 25;
    o.bot_back = back;
    o.trace_path = (dir.path() / "trace.jsonl").string();
    ASSERT_EQ(run_application(o), 0);

    int games = 0, lastPlayCount = -1, backs = 0;
    std::map<std::string, int> tapped;  // popup → answers by a button
    for (const json& line : TraceLines(o.trace_path)) {
      if (line.contains("game_over")) {
        ++games;
        EXPECT_TRUE(line.contains("score"));
        EXPECT_GT(line.value("play_count", -1), lastPlayCount);
        lastPlayCount = line.value("play_count", -1);
      }
      if (line.contains("popup")) {
        if (line["answer"] == "back")
          ++backs;
        else
          ++tapped[line["popup"].get<std::string>()];
      }
    }
    EXPECT_EQ(games, 25);
    EXPECT_EQ(lastPlayCount, 24);  // raised as the last game-over screen is left
    EXPECT_GE(UserData::PlayCount(), 20);
    EXPECT_GE(tapped["PopUp_RequestRating"], 1);
    EXPECT_GE(tapped["PopUp_RequestFacebook"], 1);
    EXPECT_EQ(backs > 0, back);
    // Both requests were answered, not left open to come back.
    EXPECT_TRUE(UserData::IsRated() || UserData::ExpiredTime_RequestRate() > platform::now());
    EXPECT_TRUE(UserData::IsFacebookVisited() ||
                UserData::ExpiredTime_RequestFacebookVisit() > platform::now());
  }
}

INSTANTIATE_TEST_SUITE_P(JourneyScenario, OfflineJourney, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "WithTheBackKey" : "TapsOnly";
                         });

// An alert whose only button does nothing.
class DeadAlert : public AlertPopUp {
 public:
  void SetString(AlertPopUpType) override {}
  void CloseSystemPopup() override {}

 protected:
  void Initialize_PopUp() override {
    auto& b = node().create_child("Button_Dead").add_component<ui::UIButton>();
    b.set_size({200, 100});
  }
};

TEST(JourneyScenario, APopUpThatCannotBeAnsweredStopsTheRunWithTheStuckLine) {
  TempDir dir;
  LogCapture log;
  MainScene::Options o;
  o.installPopUps = [](PopUpController_Imp& p) {
    p._alert = &testing::AddPopUp<DeadAlert>(p.node(), "DeadAlert");
  };
  MainScene s(dir.path(), o);
  ASSERT_TRUE(s.Settle());
  PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);

  BotHost host;
  host.scene = &s.main().scene();
  std::ostringstream trace;
  BotRun* run = nullptr;
  JourneyTaps taps(s.main(), s.root(), 1, false,
                   [&run](const std::string& p, const std::string& a) {
                     if (run) run->TracePopUpAnswer(p, a);
                   });
  host.menuTap = [&taps] { return taps.Next(); };
  host.menuOpen = [&taps] { return taps.MenuOpen(); };
  BotRun bot(std::move(host), Bot::Make("random", 1), -1, &trace, 3);
  run = &bot;
  StuckWatch watch(s.engine(), s.main());
  const int limit = static_cast<int>(StuckWatch::kLimitSeconds * 60);
  ASSERT_TRUE(s.RunUntil([&] { return watch.stuck(); }, limit + 600));
  EXPECT_TRUE(
      log.contains("the bot is stuck: no turn, popup or screen change for 30 s; screen "
                   "TITLE, popups [DeadAlert], 0 alerts queued, fader idle and clear"))
      << log.text();
  EXPECT_NE(trace.str().find(R"({"popup":"DeadAlert","answer":"Button_Dead"})"), std::string::npos)
      << trace.str();
  EXPECT_EQ(StuckWatch::kExitCode, 3);
}

}  // namespace
}  // namespace zintara
