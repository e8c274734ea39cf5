// The catalogue of other games and the Android promotion end to end: the
// headless program with its network services against a development server
// in this process. The catalogue shows the server's banners from the
// example remote list and keeps them in the cache folder; with a fake
// Android bridge, the shop status shows the shop button, the reward alert
// and the notice, and the check loop reports the install referrer and then
// ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/remote_config_data.h"
#include "engine/image_io.h"
#include "online/ads/ad_controller_by_tavrel.h"
#include "online/promo/referrer_web_request.h"
#include "online_device.h"
#include "support/fake_android_bridge.h"
#include "support/pixel_probe.h"
#include "ui/gui/gui_controller.h"
#include "ui/gui/menu_button.h"
#include "ui/popups/popup_alert.h"
#include "ui/popups/popup_more_games.h"
#include "ui/popups/popup_more_games_item.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_scroll_view.h"

namespace zintara {
namespace {

using namespace std::chrono_literals;
using devserver::testing::json;
using devserver::testing::RunningServer;
using testing::OnlineDevice;
using testing::TempDir;

const std::filesystem::path kExampleList =
    std::filesystem::path(ZINTARA_DEVSERVER_DIR) / "remote-config.example.json";

TEST(MoreGamesScenario, TheCatalogueShowsTheServersBannersAndCachesThem) {
  TempDir serverDir;
  RunningServer server(serverDir,
                       [](devserver::DevServerOptions& o) { o.remote_config_file = kExampleList; });
  ASSERT_GT(server.port(), 0);
  TempDir dir;
  OnlineDevice device(dir, server.port(), OnlineDevice::Options{});
  ASSERT_TRUE(device.RunUntil([] {
    const auto& config = RemoteConfigData::Current();
    return config && config->MoreGames && !config->MoreGames->empty();
  }));
  ASSERT_TRUE(device.Rested());

  // The menu's button, through its reachability check.
  GUIController_Imp& gui = device.scene().gui();
  ASSERT_NE(gui.MoreGames, nullptr);
  device.scene().Tap(*gui.MoreGames->_button);
  auto* popup = dynamic_cast<Popup_MoreGames*>(PopUpController::GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(device.RunUntil([&] { return popup->isLoadSuccess(); }));
  ASSERT_TRUE(device.Rested());

  // The last entry first; the inactive first entry is left out.
  std::vector<std::string> markets;
  for (const Popup_MoreGamesItem* item : popup->items()) markets.push_back(item->marketUrl());
  const std::string store = "https://play.google.com/store/apps/details?id=com.Brellin36.";
  EXPECT_EQ(markets, (std::vector<std::string>{store + "OrbitHop", store + "StackTower",
                                               store + "TileMatch", store + "NeonDrift"}));
  const auto folder = dir.path() / "cache" / "MoreGames";
  for (const char* name : {"orbitEnglish", "stackEnglish", "tilesEnglish", "driftEnglish"})
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
  EXPECT_FALSE(std::filesystem::exists(folder / "retiredEnglish"));

  std::optional<engine::Image> shot;
  device.scene().engine().capture_frame([&](const engine::Image& img) { shot = img; });
  device.scene().Frames(1);
  ASSERT_TRUE(shot);
  if (const char* out = std::getenv("ZINTARA_SHOTS")) {
    std::filesystem::create_directories(out);
    engine::save_png(*shot, (std::filesystem::path(out) / "more_games_devserver.png").string());
  }
  // The first banner (the orbit game's blue card) is on the screen, not a grey box.
  ui::UIRoot& root = device.scene().root();
  const Popup_MoreGamesItem* first = popup->items().front();
  const engine::Vec2 centre = first->node().position().xy();
  const engine::Vec2 right = centre + engine::Vec2{first->shownSize().x * 0.3f, 0};
  const testing::Rgba p = testing::PixelUnder(*shot, root.world_to_screen(right));
  EXPECT_GT(p.b, p.r + 60) << "blue expected, got " << testing::Describe(p);

  // A finger drags the list up to its last banner.
  ASSERT_NE(popup->_scrollView, nullptr);
  ASSERT_GT(popup->_scrollView->max_scroll(), 0) << "four banners overflow the list";
  const engine::Vec2 from = root.world_to_screen(popup->items()[1]->node().position().xy());
  device.scene().DragScreen(from, from + engine::Vec2{0, 500});
  ASSERT_TRUE(device.RunUntil([&] { return popup->_scrollView->is_at_rest(); }));
  EXPECT_GT(popup->_scrollView->scroll_position(), 100);

  // The inactive first entry never has a picture, so every opening empties
  // the folder and loads the banners again.
  std::ofstream(folder / "stray") << "x";
  ASSERT_TRUE(device.CloseAll());
  ASSERT_TRUE(PopUpController_Imp::Open_MoreGames());
  ASSERT_TRUE(device.RunUntil([&] { return popup->isLoadSuccess() && !popup->items().empty(); }));
  EXPECT_EQ(popup->items().size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(folder / "stray"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "orbitEnglish"));
}

TEST(AndroidPromotionScenario, ShopStatusNoticeAndReferrerAgainstTheServer) {
  TempDir serverDir;
  const auto shopFile = serverDir.path() / "shop.json";
  std::ofstream(shopFile)
      << json{{"data",
               {{"shop", {{"activated", 1}}},
                {"reward",
                 {{"activated", 1},
                  {"expired_date", "2099-05-31"},
                  {"item", ""},
                  {"notice", {{"urgency", 1}, {"title", "Spring sale"}, {"msg", "Half price"}}}}}}}}
             .dump();
  RunningServer server(serverDir,
                       [&](devserver::DevServerOptions& o) { o.shop_status_file = shopFile; });
  ASSERT_GT(server.port(), 0);

  testing::FakeAndroidBridge bridge;
  TempDir dir;
  OnlineDevice::Options options;
  options.language = Language::Korean;
  options.android = &bridge;
  options.settings = {{"smart_shop_partner_code", "AB12CD"},
                      {"smart_shop_activity_class", "com.example.partner.ShopActivity"},
                      {"maker_sdk_class", "com.example.maker.Sdk"}};
  OnlineDevice device(dir, server.port(), options);
  GUIController_Imp& gui = device.scene().gui();
  ASSERT_NE(gui._smartShop, nullptr);

  // The answer shows the shop button, opens the urgent notice and queues
  // the reward alert with its date, which follows once the notice is closed.
  ASSERT_TRUE(device.RunUntil([&] { return gui._smartShop->node().active_self(); }));
  EXPECT_EQ(bridge.thbiCalls, std::vector<std::string>{"com.example.maker.Sdk"});
  ASSERT_TRUE(device.RunUntil([] {
    return PopUpController::GetCurrentPopup() ==
           static_cast<PopUp*>(PopUpController_Imp::_instance->_smartShopNotice);
  }));
  ASSERT_TRUE(device.Rested());
  PopUpController::CloseCurrentPopUp();
  ASSERT_TRUE(device.RunUntil([] {
    auto* alert = dynamic_cast<Popup_Alert*>(PopUpController::GetCurrentPopup());
    return alert && alert->type() == AlertPopUpType::Availability_SmartShopPromotionItem;
  }));
  auto* alert = dynamic_cast<Popup_Alert*>(PopUpController::GetCurrentPopup());
  EXPECT_NE(alert->label_Comment->text().find("2099"), std::string::npos)
      << alert->label_Comment->text();
  ASSERT_TRUE(device.CloseAll());

  // The shop button opens the partner's page without a product.
  ASSERT_TRUE(device.Rested());
  device.scene().Tap(*gui._smartShop->_button);
  ASSERT_EQ(bridge.activityCalls.size(), 1u);
  EXPECT_EQ(bridge.activityCalls[0].activityClass, "com.example.partner.ShopActivity");
  EXPECT_EQ(bridge.activityCalls[0].partnerCode, "AB12CD");
  EXPECT_FALSE(bridge.activityCalls[0].productId);

  // The check loop asks the SDK for the referrer, reports it, and then ends.
  ASSERT_TRUE(device.RunUntil([&] { return bridge.onReferrerResult != nullptr; }, 40s));
  bridge.onReferrerResult("utm_source=partner&utm_campaign=spring");
  ASSERT_TRUE(device.RunUntil([] { return online::WebRequest::IsInit(); }));
  const json stored = server.get("/api/v1/landing/install").parsed();
  ASSERT_TRUE(stored["data"].is_array());
  ASSERT_EQ(stored["data"].size(), 1u);
  EXPECT_EQ(stored["data"][0]["referrer"], "utm_source=partner&utm_campaign=spring");
  EXPECT_TRUE(device.RunUntil([&] { return !device.scene().main().checkNetworkRunning(); }, 40s));
  EXPECT_TRUE(online::AdControllerByTavrel::init());
}

}  // namespace
}  // namespace zintara
