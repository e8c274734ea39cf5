// The cloud sign-in and the backup end to end: the headless program with
// its network services against a development server in this process, the
// cloud flows behaving as on Android. One data directory signs in through
// the sign-in popup's Google button, plays to a new record and the
// automatic backup stores it on the server; a second data directory signs
// in to the same account and gets the best score back through the backup
// popup. With the revive switched on in the server's remote configuration,
// a game that reaches the bottom line offers the revive.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/online_services.h"
#include "data/game_status.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/remote_config_data.h"
#include "data/user_data.h"
#include "game/core/game_scene.h"
#include "game/shooting/shooter.h"
#include "online/cloud/fire_base_controller.h"
#include "online_device.h"
#include "support/dev_server_fixture.h"
#include "support/temp_dir.h"
#include "ui/app/main_scene.h"
#include "ui/gui/gui_controller.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/popups/pop_up_login.h"
#include "ui/popups/popup_backup.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {
namespace {

using namespace std::chrono_literals;
using devserver::testing::json;
using devserver::testing::kSecret;
using devserver::testing::RunningServer;
using online::FireBaseController;
using testing::MainScene;
using testing::TempDir;

// A running game whose next turn brings a full row of strong bricks down
// to the bottom line: the first shot ends it.
std::shared_ptr<GameStatus> LastTurn() {
  auto s = std::make_shared<GameStatus>();
  s->_currentTurn = 42;
  s->_currentScore = 42;
  s->_ballCount = 1;
  for (int x = 0; x < 6; ++x)
    s->_brickData_List->push_back(std::make_shared<BrickData>(BrickData{x, 1, 9999}));
  return s;
}

// The program over `dir`, signing in through the sign-in popup.
class Device : public testing::OnlineDevice {
 public:
  using OnlineDevice::OnlineDevice;

  // The sign-in popup's Google button, pressed through the touch path.
  bool SignIn() {
    if (!RunUntil([] { return FireBaseController::dependencyStatus() == 0; })) return false;
    if (!PopUpController_Imp::Open_Login() || !Rested()) return false;
    auto* login = dynamic_cast<PopUp_Login*>(PopUpController::GetCurrentPopup());
    if (!login || !login->_button_Google) return false;
    scene().Tap(*login->_button_Google);
    return RunUntil([this] {
      auto* service = online().service();
      return FireBaseController::isLogin() && service && service->IsNewDBInit();
    });
  }
};

TEST(CloudBackupScenario, ANewRecordIsBackedUpAndRestoredOnASecondDevice) {
  TempDir serverDir;
  RunningServer server(serverDir);
  ASSERT_GT(server.port(), 0);

  std::string uid;
  int best = 0;
  {
    TempDir a;
    Device device(a, server.port(), [] {
      UserData::set_Score_Best(0);
      UserData::set_GameStatus(LastTurn());
    });
    ASSERT_TRUE(device.SignIn());
    uid = FireBaseController::GetUserId();
    ASSERT_FALSE(uid.empty());
    ASSERT_TRUE(device.CloseAll());

    // A shot straight up: the strong row comes down and ends the game.
    MainScene& s = device.scene();
    ASSERT_TRUE(device.RunUntil([&] { return s.turnsReady > s.shots; }));
    const engine::Vec3 p = s.main().scene().shooter().turnStartPosition();
    s.Swipe({p.x, p.y, 0}, {p.x, p.y + 4, 0});
    ASSERT_TRUE(device.RunUntil([&] { return s.state() == GUIController::State::GAMEOVER; }));
    best = UserData::Score_Best();
    ASSERT_GT(best, 42);

    // The automatic backup at the new record reaches the server.
    const json ask = {{"package", "com.Brellin36.Zintara"}, {"token", uid}};
    ASSERT_TRUE(device.RunUntil([&] {
      const json got = server.post("/api/v1/inapp/user/info/get", ask).parsed();
      return got.is_object() && got["data"].is_object() &&
             got["data"].value("BestScore", -1) == best;
    }));
  }

  TempDir b;
  Device device(b, server.port(), [] { UserData::set_Score_Best(0); });
  ASSERT_TRUE(device.SignIn());
  EXPECT_EQ(FireBaseController::GetUserId(), uid) << "the same account";
  ASSERT_TRUE(device.CloseAll());
  EXPECT_EQ(UserData::Score_Best(), 0);

  ASSERT_TRUE(PopUpController_Imp::Open_Backup());
  ASSERT_TRUE(device.Rested());
  auto* backup = dynamic_cast<Popup_Backup*>(PopUpController::GetCurrentPopup());
  ASSERT_NE(backup, nullptr);
  ASSERT_NE(backup->_button_Backup, nullptr);
  // The button waits for the stored backup's read.
  ASSERT_TRUE(device.RunUntil([&] { return backup->_button_Backup->is_enabled(); }));
  device.scene().Tap(*backup->_button_Backup);
  EXPECT_TRUE(device.RunUntil([&] { return UserData::Score_Best() == best; }));
}

TEST(CloudBackupScenario, TheSignInPopUpShowsTheAccountItHasJustSignedIn) {
  TempDir serverDir;
  RunningServer server(serverDir);
  ASSERT_GT(server.port(), 0);
  TempDir a;
  Device device(a, server.port(), [] {});
  ASSERT_TRUE(device.RunUntil([] { return FireBaseController::dependencyStatus() == 0; }));
  ASSERT_TRUE(PopUpController_Imp::Open_Login());
  ASSERT_TRUE(device.Rested());
  auto* login = dynamic_cast<PopUp_Login*>(PopUpController::GetCurrentPopup());
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->_button_LogOut->node().active_self());
  device.scene().Tap(*login->_button_Google);
  ASSERT_TRUE(device.RunUntil([&] { return login->alertType() != PopUp_Login::AlertType::None; }));
  EXPECT_EQ(login->alertType(), PopUp_Login::AlertType::Success);
  ASSERT_TRUE(device.Rested());
  device.scene().Tap(*login->_alert.ok);
  ASSERT_TRUE(device.Rested());
  // Back on the main panel: the account's provider is checked, log-out offered.
  EXPECT_TRUE(FireBaseController::isLogin());
  EXPECT_TRUE(login->_texture_Check_Google->node().active_self());
  EXPECT_FALSE(login->_button_Google->is_enabled());
  EXPECT_TRUE(login->_button_LogOut->node().active_self());
}

TEST(CloudBackupScenario, TheServersReviveSwitchMakesALostGameOfferTheRevive) {
  TempDir serverDir;
  RunningServer server(
      serverDir,
      devserver::testing::WithRemoteConfig(
          serverDir, R"({"IsReviveFeature":"True","IsBackUpFeature":"True","MoreGames":"[]"})"));
  ASSERT_GT(server.port(), 0);

  TempDir a;
  Device device(a, server.port(), [] {
    UserData::set_Score_Best(0);
    UserData::set_GameStatus(LastTurn());
    Preferences::SetInt(PreferenceKey_Config::ReviveCount, 1);  // not used yet
  });
  ASSERT_TRUE(device.RunUntil([] { return RemoteConfigData::IsReviveFeature(); }));

  MainScene& s = device.scene();
  ASSERT_TRUE(device.RunUntil([&] { return s.turnsReady > s.shots; }));
  const engine::Vec3 p = s.main().scene().shooter().turnStartPosition();
  s.Swipe({p.x, p.y, 0}, {p.x, p.y + 4, 0});
  ASSERT_NE(PopUpController_Imp::_instance, nullptr);
  EXPECT_TRUE(device.RunUntil([] {
    return PopUpController::GetCurrentPopup() == PopUpController_Imp::_instance->_revive;
  }));
  EXPECT_NE(s.state(), GUIController::State::GAMEOVER);
}

}  // namespace
}  // namespace zintara
