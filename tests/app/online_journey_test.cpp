// A signed-in player's session against the development server in this
// process: the cloud flows as on Android, the revive switched on in the
// server's remote configuration, twelve whole games played by the journey
// bot through taps. The revive offer is taken and declined, every new best
// score reaches the server's backup and no alert is left open.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/journey_taps.h"
#include "app/stuck_watch.h"
#include "data/remote_config_data.h"
#include "data/user_data.h"
#include "game/core/bot.h"
#include "game/core/bot_run.h"
#include "game/core/game_scene.h"
#include "online/cloud/fire_base_controller.h"
#include "online_device.h"
#include "support/temp_dir.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/popups/pop_up_login.h"
#include "ui/toolkit/ui_button.h"

namespace zintara {
namespace {

using namespace std::chrono_literals;
using devserver::testing::json;
using devserver::testing::RunningServer;
using online::FireBaseController;
using testing::MainScene;
using testing::TempDir;

TEST(OnlineJourney, TwelveSignedInGamesTakeAndDeclineTheReviveAndBackUpEveryRecord) {
  TempDir serverDir;
  RunningServer server(
      serverDir,
      devserver::testing::WithRemoteConfig(
          serverDir, R"({"IsReviveFeature":"True","IsBackUpFeature":"True","MoreGames":"[]"})"));
  ASSERT_GT(server.port(), 0);
  TempDir dir;
  testing::OnlineDevice device(dir, server.port(), [] { UserData::set_Score_Best(0); });
  MainScene& s = device.scene();

  // Signed in through the sign-in popup's Google button.
  ASSERT_TRUE(device.RunUntil([] { return FireBaseController::dependencyStatus() == 0; }));
  ASSERT_TRUE(device.RunUntil([] { return RemoteConfigData::IsReviveFeature(); }));
  ASSERT_TRUE(device.Rested());
  ASSERT_TRUE(PopUpController_Imp::Open_Login());
  ASSERT_TRUE(device.Rested());
  auto* login = dynamic_cast<PopUp_Login*>(PopUpController::GetCurrentPopup());
  ASSERT_NE(login, nullptr);
  s.Tap(*login->_button_Google);
  ASSERT_TRUE(device.RunUntil([&] {
    auto* service = device.online().service();
    return FireBaseController::isLogin() && service && service->IsNewDBInit();
  }));
  ASSERT_TRUE(device.CloseAll());
  const std::string uid = FireBaseController::GetUserId();
  ASSERT_FALSE(uid.empty());

  std::ostringstream trace;
  BotRun* run = nullptr;
  JourneyTaps taps(s.main(), s.root(), 11, false,
                   [&run](const std::string& popup, const std::string& answer) {
                     if (run) run->TracePopUpAnswer(popup, answer);
                   });
  BotHost host;
  host.scene = &s.main().scene();
  Main* m = &s.main();
  host.set_onGameOver = [m](std::function<void()> h) { m->set_onGameOverShown(std::move(h)); };
  host.menuTap = [&taps] { return taps.Next(); };
  host.menuOpen = [&taps] { return taps.MenuOpen(); };
  BotRun bot(std::move(host), Bot::Make("random", 11), -1, &trace, 12);
  run = &bot;
  StuckWatch watch(s.engine(), s.main());

  // Every new best score is on the server before the next game ends.
  const json ask = {{"package", "com.Brellin36.Zintara"}, {"token", uid}};
  auto backedUp = [&] {
    const json got = server.post("/api/v1/inapp/user/info/get", ask).parsed();
    return got.is_object() && got["data"].is_object() ? got["data"].value("BestScore", -1) : -1;
  };
  int records = 0, lastBest = UserData::Score_Best(), games = 0;
  // Frames back to back (the server answers on its own threads meanwhile).
  const auto deadline = std::chrono::steady_clock::now() + 600s;
  while (!bot.finished() && !watch.stuck() && std::chrono::steady_clock::now() < deadline) {
    s.Frames(1);
    if (bot.gamesPlayed() == games) continue;
    games = bot.gamesPlayed();
    if (UserData::Score_Best() == lastBest) continue;
    lastBest = UserData::Score_Best();
    ++records;
    EXPECT_TRUE(device.RunUntil([&] { return backedUp() == lastBest; }, 20s))
        << "best " << lastBest << " after game " << games;
  }
  ASSERT_TRUE(bot.finished() || watch.stuck());
  EXPECT_FALSE(watch.stuck()) << watch.Describe();
  EXPECT_EQ(bot.gamesPlayed(), 12);
  EXPECT_GE(records, 1);
  EXPECT_EQ(backedUp(), UserData::Score_Best());

  std::set<std::string> reviveAnswers;
  std::istringstream lines(trace.str());
  for (std::string line; std::getline(lines, line);) {
    const json j = json::parse(line);
    if (j.value("popup", "") == "PopUp_Revive") reviveAnswers.insert(j["answer"]);
  }
  EXPECT_TRUE(reviveAnswers.count("Button_Revive")) << trace.str();
  EXPECT_GE(reviveAnswers.size(), 2u) << "taken and declined";
  EXPECT_TRUE(PopUpController::AlertStackList().empty());
  EXPECT_EQ(dynamic_cast<AlertPopUp*>(PopUpController::GetCurrentPopup()), nullptr);
}

}  // namespace
}  // namespace zintara
