// What Main hands the Android bridge: the quit plugin, the consent answer
// and the shop button the promotion's answer shows or hides. Without a
// bridge (the desktop) none of it is called and the shop button stays hidden.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "main_scene.h"
#include "online/promo/smart_shop_web_request.h"
#include "support/fake_android_bridge.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/gui/menu_button.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/popups/yes_no_pop_up.h"

namespace zintara {
namespace {

using online::SmartShopWebRequest;
using testing::FakeAndroidBridge;
using testing::LogCapture;
using testing::MainScene;
using testing::TempDir;

// The bridge is handed over in the services hook, while the program is being set up; null stands
// for the desktop. The scene keeps using the pointer, so the tests declare the bridge before the
// scene and it is destroyed after it.
std::unique_ptr<MainScene> Launch(const TempDir& dir, FakeAndroidBridge* bridge) {
  MainScene::Options o;
  o.services = [bridge](engine::Engine&, Main::Setup& setup) {
    setup.android = bridge;
    // No services object is needed, so the hook returns an empty pointer.
    return std::unique_ptr<MainScene::Services>();
  };
  auto scene = std::make_unique<MainScene>(dir.path(), std::move(o));
  scene->Settle();
  return scene;
}

// Opens a yes/no popup and presses one of its buttons through the touch path.
void Answer(MainScene& scene, void (*open)(), bool yes) {
  // A failed ASSERT here leaves only this helper; the calling test goes on and shows the failure
  // through its own checks.
  open();
  ASSERT_TRUE(scene.Settle());
  auto* popup = dynamic_cast<YesNoPopUp*>(PopUpController::GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  scene.Tap(yes ? *popup->_button_Yes : *popup->_button_No);
  scene.Settle();
}

// Runs the same steps with a working and a failing bridge, because an error in a plugin call must
// not change what the player sees.
TEST(MainOnAndroid, QuitAndConsentGoThroughTheBridge) {
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "the calls fail" : "the calls go through");
    TempDir dir;
    // Created before the scene, so it also catches what is logged during launch.
    LogCapture log;
    FakeAndroidBridge bridge;
    if (failing) {
      bridge.consentError = "no consent SDK";
      bridge.exitError = "no quit plugin";
    }
    auto scene = Launch(dir, &bridge);
    Answer(
        *scene, [] { PopUpController::Open_Consent(); }, /*yes=*/false);
    EXPECT_EQ(bridge.consentAnswers, std::vector<bool>{false});
    // The question counts as answered after a No, and also when handing the answer over failed.
    EXPECT_TRUE(scene->main().isConsentCheck);
    // Comparing with `failing` checks both ways: the warning is there when the call fails and
    // absent when it works.
    EXPECT_EQ(log.contains("SetConsent : no consent SDK"), failing);

    Answer(
        *scene, [] { PopUpController::Open_Quit(); }, /*yes=*/true);
    EXPECT_EQ(bridge.exitCalls, 1);
    EXPECT_TRUE(scene->engine().quitting()) << "the game ends even when the plugin fails";
  }
}

TEST(MainOnAndroid, TheShopButtonFollowsThePromotionsAnswer) {
  TempDir dir;
  FakeAndroidBridge bridge;
  auto scene = Launch(dir, &bridge);
  MenuButton* shop = scene->gui()._smartShop;
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->node().active_self()) << "hidden until an answer shows it";
  // The hook is a callable that may be empty, so it is checked before it is called.
  ASSERT_TRUE(SmartShopWebRequest::actionActivated_Btn());
  SmartShopWebRequest::actionActivated_Btn()(true);
  EXPECT_TRUE(shop->node().active_self());
  SmartShopWebRequest::actionActivated_Btn()(false);
  EXPECT_FALSE(shop->node().active_self());
  // Destroys the GUI, and `shop` with it; from here on only the static hook may be looked at.
  scene.reset();
  EXPECT_FALSE(SmartShopWebRequest::actionActivated_Btn()) << "nothing calls into a gone GUI";
}

TEST(MainOnTheDesktop, NoBridgeNoAndroidPath) {
  TempDir dir;
  auto scene = Launch(dir, nullptr);
  // Without a bridge the hook is never filled, so no answer could show the button.
  EXPECT_FALSE(SmartShopWebRequest::actionActivated_Btn());
  EXPECT_FALSE(scene->gui()._smartShop->node().active_self());
  Answer(
      *scene, [] { PopUpController::Open_Quit(); }, /*yes=*/true);
  EXPECT_TRUE(scene->engine().quitting());
}

}  // namespace
}  // namespace zintara
