// The popups that no flow of the desktop game opens (the mode guides, the
// alerts of the Android shopping promotion and of advertising, the market
// update, the consent, the tracking note, the shopping notice, and the
// backup's and the catalogue's loading while their request is on its way
// to a server that never answers), each opened
// over the whole application's title page on the six screen shapes: the
// panel keeps 16 units from the screen's edges and every text stays inside
// it. With ZINTARA_POPUP_SHOTS naming a folder, each is written there as
// WxH/NAME_LANG_PALETTE.png (the gallery's pictures of them).

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/remote_config_data.h"
#include "data/user_data.h"
#include "engine/camera.h"
#include "engine/headless/headless_backend.h"
#include "main_scene.h"
#include "online/app_service_controller.h"
#include "online/more_games/picture_cache.h"
#include "platform/http_client.h"
#include "support/temp_dir.h"
#include "ui/popups/alert_pop_up_type.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/popups/pop_up_look.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {
namespace {

using engine::Node;
using engine::Vec2;
using testing::MainScene;
using zintara::testing::TempDir;

struct Shape {
  int w, h;
  Language lang;
  bool dark;
};

struct Opening {
  const char* name;
  std::function<void(Language)> open;
  // Pictured for the gallery: the game's flows show the others.
  bool pictured = true;
  // The backup's labels stay empty until its record has come.
  bool texts = true;
};

// How far a button's block keeps from the edges of the popup's floor.
constexpr float kButtonClearance = 24;
constexpr float kCrossClearance = 8;

void Alert(AlertPopUpType type) {
  PopUpController::AddAlert(type, true);
}

const Opening kOpenings[] = {
    {"speed_guide", [](Language) { Alert(AlertPopUpType::SpeedMode_Guide); }},
    {"power_guide", [](Language) { Alert(AlertPopUpType::PowerMode_Guide); }},
    {"power_limit", [](Language) { Alert(AlertPopUpType::PowerMode_LimitCount); }},
    {"update_reward", [](Language) { Alert(AlertPopUpType::Update_Reward_Item); }},
    {"ad_again", [](Language) { Alert(AlertPopUpType::RewardAdOpeningAfterForceClose); }},
    {"network_start", [](Language) { Alert(AlertPopUpType::Network_NotReachable); }},
    {"shop_adid_error",
     [](Language) { Alert(AlertPopUpType::SmartShop_RequestAdvertisingIdentifierAsync_Error); }},
    {"shop_request_error", [](Language) { Alert(AlertPopUpType::SmartShop_WebRequest_Error); }},
    {"shop_reward", [](Language) { Alert(AlertPopUpType::Availability_SmartShopPromotionItem); }},
    {"shop_reward_over",
     [](Language) { Alert(AlertPopUpType::Expiration_SmartShopPromotionItem); }},
    {"shop_notice",
     [](Language lang) {
       // The shop's own notice texts, as its server would send them.
       if (lang == Language::Korean)
         PopUpController_Imp::Open_SmartShopNotice("봄맞이 할인", "일요일까지\n모든 상품 반값");
       else
         PopUpController_Imp::Open_SmartShopNotice("Spring sale",
                                                   "Half price on every item\nuntil Sunday");
     }},
    {"market_update", [](Language) { PopUpController::Open_MarketUpdate(); }},
    {"consent", [](Language) { PopUpController::Open_Consent(); }},
    {"tracking", [](Language) { PopUpController_Imp::Open_IosIDFA(); }},
    {"backup_loading", [](Language) { PopUpController_Imp::Open_Backup(); }, true, false},
    {"more_games_loading", [](Language) { PopUpController_Imp::Open_MoreGames(); }},
    {"pause", [](Language) { PopUpController_Imp::Open_Pause(); }, false},
    {"quit", [](Language) { PopUpController::Open_Quit(); }, false},
    {"setting", [](Language) { PopUpController_Imp::Open_Setting(); }, false},
    {"revive", [](Language) { PopUpController_Imp::Open_Revive(); }, false},
    {"rating", [](Language) { PopUpController::Open_RequestRating([] {}); }, false},
    {"facebook", [](Language) { PopUpController::Open_RequestFacebook([] {}); }, false},
    {"login", [](Language) { PopUpController_Imp::Open_Login(); }, false},
    {"expired", [](Language) { Alert(AlertPopUpType::Expired_Ranking); }, false},
};

// A loopback port that takes connections and never answers: the requests
// sent to it stay on their way (the process edge's stand-in for a slow
// network).
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), size) != 0 || listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
      ADD_FAILURE() << "no loopback port";
      return;
    }
    port_ = ntohs(a.sin_port);
  }
  ~SilentServer() {
    if (fd_ >= 0) close(fd_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The network's side of the game for the two loadings: a client, the
// backend's controller and the catalogue's hooks, all pointed at the
// silent server.
struct SlowNetwork : MainScene::Services {
  SlowNetwork(const std::string& url, const std::filesystem::path& cache, Main::Setup& setup) {
    online::ServiceContext context;
    context.http = &http;
    context.userId = [] { return std::string("gallery"); };
    online::ServiceSettings settings;
    settings.serviceUriRelease = settings.webUriRelease = url;
    service = std::make_unique<online::AppServiceController>(std::move(context), settings);
    setup.moreGames.http = [this] { return &http; };
    setup.moreGames.cacheFolder = online::MoreGamesFolder(cache);
  }
  platform::HttpClient http;
  std::unique_ptr<online::AppServiceController> service;
};

std::string Suffix(const Shape& s) {
  return std::string(s.lang == Language::Korean ? "_ko" : "_en") + (s.dark ? "_dark" : "_light");
}
std::string Size(const Shape& s) {
  return std::to_string(s.w) + "x" + std::to_string(s.h);
}

// The popup's largest sprite: its wall, which the floor lies on.
const ui::UISprite* Wall(const Node& popup) {
  const ui::UISprite* wall = nullptr;
  float area = 0;
  popup.walk_active([&](const Node& n, const engine::Affine2&, float) {
    auto* s = n.get_component<ui::UISprite>();
    if (!s || s->alpha() <= 0) return;
    const float a = s->size().x * s->size().y;
    if (a > area) {
      area = a;
      wall = s;
    }
  });
  return wall;
}

void CheckInside(MainScene& scene, const PopUp& popup, const Opening& opening,
                 const std::string& where) {
  const ui::UISprite* wall = Wall(popup.node());
  ASSERT_NE(wall, nullptr) << where;
  const engine::Affine2 m = wall->node().world_matrix();
  const Vec2 lo = m.apply(wall->size() * -0.5f), hi = m.apply(wall->size() * 0.5f);
  const Vec2 screenLo = scene.root().canvas_min(), screenHi = scene.root().canvas_max();
  EXPECT_GE(lo.x, screenLo.x + 16) << where;
  EXPECT_GE(lo.y, screenLo.y + 16) << where;
  EXPECT_LE(hi.x, screenHi.x - 16) << where;
  EXPECT_LE(hi.y, screenHi.y - 16) << where;
  int texts = 0;
  popup.node().walk_active([&](const Node& n, const engine::Affine2& lm, float) {
    auto* l = n.get_component<ui::UILabel>();
    if (!l || l->text().empty() || l->alpha() <= 0 || l->color().a <= 0) return;
    if (!ui::resolve_panels(n).visible()) return;
    const Vec2 at = lm.apply({0, 0});
    const float w = l->width() * lm.scale().x, h = l->height() * lm.scale().y;
    const float left = l->alignment() == engine::TextAlign::Left    ? at.x
                       : l->alignment() == engine::TextAlign::Right ? at.x - w
                                                                    : at.x - w / 2;
    EXPECT_TRUE(left >= lo.x && left + w <= hi.x && at.y - h / 2 >= lo.y && at.y + h / 2 <= hi.y)
        << where << ": \"" << l->text() << "\" from (" << left << ", " << at.y - h / 2 << ") to ("
        << left + w << ", " << at.y + h / 2 << ") outside the panel (" << lo.x << ", " << lo.y
        << ") to (" << hi.x << ", " << hi.y << ")";
    ++texts;
  });
  if (opening.texts) {
    EXPECT_GT(texts, 0) << where;
  }
  // Every button's block, its wall included, stands on the floor clear of
  // its edges.
  const Vec2 floorLo = lo + Vec2{popups::kWallPad, popups::kWallPad},
             floorHi = hi - Vec2{popups::kWallPad, popups::kWallPad};
  int buttons = 0;
  popup.node().walk_active([&](const Node& n, const engine::Affine2&, float) {
    const Node* wallNode = n.find("Wall");
    if (!n.get_component<ui::UIButton>() || !wallNode || !wallNode->active_in_hierarchy()) return;
    auto* block = wallNode->get_component<ui::UISprite>();
    if (!block || block->alpha() <= 0) return;
    const engine::Affine2 bm = wallNode->world_matrix();
    const Vec2 blo = bm.apply(block->size() * -0.5f), bhi = bm.apply(block->size() * 0.5f);
    const float clear =
        std::min({blo.x - floorLo.x, blo.y - floorLo.y, floorHi.x - bhi.x, floorHi.y - bhi.y});
    // The close cross sits in the corner, on its own inset.
    const float least = n.name() == "Button_Close" ? kCrossClearance : kButtonClearance;
    EXPECT_GE(clear, least) << where << ": " << n.name() << " " << clear
                            << " units from the floor's edge";
    ++buttons;
  });
  EXPECT_GT(buttons, 0) << where;
}

class PopUpsOverTheGame : public ::testing::TestWithParam<Shape> {};

TEST_P(PopUpsOverTheGame, StayOnTheScreenWithTheirTextsInside) {
  const Shape shape = GetParam();
  const char* dir = std::getenv("ZINTARA_POPUP_SHOTS");
  TempDir data;
  MainScene::Options o;
  o.width = shape.w;
  o.height = shape.h;
  o.language = shape.lang;
  engine::HeadlessBackend* backend = nullptr;
  o.backend = [&] {
    engine::HeadlessConfig config;
    config.width = shape.w;
    config.height = shape.h;
    auto b = std::make_unique<engine::HeadlessBackend>(std::move(config));
    backend = b.get();
    return b;
  };
  o.prepare = [&] {
    UserData::set_OnDarkMode(shape.dark);
    // The end of a reward period the shop's server sent.
    Preferences::SetString(PreferenceKey_Config::SmartShopRewardExpiredDate,
                           "2026-12-31T23:59:59+09:00");
  };
  SilentServer silent;
  ConfigData config;
  config.IsBackUpFeature = true;
  RemoteConfigData_MoreGames game;
  game.IsActive = true;
  game.TextureName = "slow";
  game.Ko_ImageUrl = silent.url() + "/slow_ko.png";
  game.En_ImageUrl = silent.url() + "/slow_en.png";
  config.MoreGames = std::vector{game};
  RemoteConfigData::Set(config);
  o.services = [&](engine::Engine&, Main::Setup& setup) -> std::unique_ptr<MainScene::Services> {
    return std::make_unique<SlowNetwork>(silent.url(), data.path() / "cache", setup);
  };
  MainScene scene(data.path(), o);
  ASSERT_TRUE(scene.Settle());
  ASSERT_TRUE(scene.RunUntil([&] { return !scene.main().startUpRunning(); }, 600));
  for (const Opening& opening : kOpenings) {
    const std::string where = Size(shape) + " " + opening.name + Suffix(shape);
    opening.open(shape.lang);
    scene.Frames(40);
    ASSERT_TRUE(PopUpController::IsPopUpOpened()) << where;
    const PopUp& popup = *PopUpController::GetCurrentPopup();
    EXPECT_EQ(popup.node().local_scale(), engine::Vec3::one()) << where;
    CheckInside(scene, popup, opening, where);
    if (dir && opening.pictured) {
      const std::filesystem::path folder = std::filesystem::path(dir) / Size(shape);
      std::filesystem::create_directories(folder);
      const std::string file = (folder / (opening.name + Suffix(shape) + ".png")).string();
      std::vector<engine::Camera*> cameras;
      for (engine::Camera* c : scene.engine().cameras())
        if (c->node().active_in_hierarchy()) cameras.push_back(c);
      EXPECT_TRUE(backend->capture(cameras, file)) << file;
    }
    PopUpController::Reset();
    scene.Frames(2);
  }
  RemoteConfigData::Clear();
}

// Both languages in both palettes at 9:16; the other shapes once each.
std::vector<Shape> Shapes() {
  std::vector<Shape> all;
  for (auto [w, h] :
       {std::pair{1080, 1920}, {1080, 2400}, {1242, 2688}, {1536, 2048}, {1080, 1080}, {720, 1280}})
    for (Language lang : {Language::English, Language::Korean})
      for (bool dark : {false, true}) all.push_back({w, h, lang, dark});
  return all;
}

INSTANTIATE_TEST_SUITE_P(SixShapes, PopUpsOverTheGame, ::testing::ValuesIn(Shapes()),
                         [](const auto& p) { return Size(p.param) + Suffix(p.param); });

}  // namespace
}  // namespace zintara
