// The web views as the application wires them: the whole headless program
// with its network services and WebViews over recording views, talking to
// a fake backend. The ranking button reaches the controller, the back key
// belongs to an open page, the backend's notices are handed to the views
// and the update alert's close shows them again.

#include "app/web_views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/build_info.h"
#include "app/fake_backend.h"
#include "app/online_services.h"
#include "game/input/touch_input_recognizer.h"
#include "support/temp_dir.h"
#include "ui/app/fake_web_view.h"
#include "ui/app/main_scene.h"
#include "ui/gui/director_title.h"
#include "ui/popups/popup_alert.h"
#include "ui/toolkit/ui_button.h"

namespace zintara {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::FakeBackend;
using testing::FakeWebViewFactory;
using testing::MainScene;
using testing::TempDir;

constexpr const char* kNotice = "/api/v1/ranking/user/main";

// What app_runner makes around Main, over recording views.
struct Services : MainScene::Services {
  Services(engine::Engine& engine, const std::filesystem::path& dir, Main::Setup& setup)
      : online(engine, OnlineOptions(dir)) {
    online.WireSetup(setup);
    setup.isReachable = [] { return true; };
    auto views = std::make_unique<FakeWebViewFactory>();
    factory = views.get();
    WebViews::Options o;
    o.factory = std::move(views);
    o.userId = [this] { return online.UserId(); };
    web = std::make_unique<WebViews>(engine, std::move(o));
    web->WireSetup(setup);
  }
  static OnlineServices::Options OnlineOptions(const std::filesystem::path& dir) {
    OnlineServices::Options o;
    o.dataDir = dir;
    return o;
  }
  void AfterMain() override { online.StartBackend(); }

  OnlineServices online;
  FakeWebViewFactory* factory = nullptr;
  std::unique_ptr<WebViews> web;
};

class WebViewsWiring : public ::testing::Test {
 protected:
  void Start() {
    backend.WriteSettings(dir.path());
    MainScene::Options o;
    o.services = [this](engine::Engine& engine, Main::Setup& setup) {
      auto s = std::make_unique<Services>(engine, dir.path(), setup);
      services = s.get();
      return s;
    };
    scene = std::make_unique<MainScene>(dir.path(), std::move(o));
  }
  // Frames until `done`, giving the server time; false after 10 s.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      scene->Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  TempDir dir;
  FakeBackend backend;
  Services* services = nullptr;
  std::unique_ptr<MainScene> scene;
};

TEST_F(WebViewsWiring, TheRankingButtonOpensThePageAndTheBackKeyGoesToItFirst) {
  backend.Answer(kNotice, {{"reason", "update"}, {"force", false}, {"popup", json::array()}});
  Start();
  ASSERT_TRUE(scene->Settle());
  scene->Tap(*scene->gui()._title->_button_Ranking);
  const auto page = services->factory->last("RankingWebView");
  ASSERT_TRUE(page) << "the title's ranking button opened no page";
  EXPECT_EQ(page->loaded,
            std::vector<std::string>{
                backend.url() + "/rankingList/com.Brellin36.Zintara/?lang=en&RuntimePlatform=" +
                PlatformName() + "&appVersion=" + AppVersion()});

  scene->BackKey();  // the page has no history: it closes, and the game sees nothing
  EXPECT_TRUE(page->destroyed);
  scene->Frames(30);
  EXPECT_FALSE(PopUpController::IsPopUpOpened());

  scene->BackKey();  // no page now: the title's quit popup
  EXPECT_TRUE(RunUntil([] { return PopUpController::IsPopUpOpened(); }));
}

TEST_F(WebViewsWiring, BackendNoticesKeepTouchPausedUntilClosedAndTheUpdateAlertShowsThemAgain) {
  backend.Answer(kNotice, {{"reason", "success"},
                           {"force", false},
                           {"popup",
                            {{{"id", 3},
                              {"url", "http://127.0.0.1/notice/3"},
                              {"link", ""},
                              {"popupType", "square"},
                              {"left", 0.0},
                              {"top", 0.0},
                              {"right", 0.0},
                              {"bottom", 0.0}}}}});
  Start();
  ASSERT_TRUE(RunUntil([&] { return services->factory->last("NoticeWebView") != nullptr; }));
  const auto first = services->factory->last("NoticeWebView");
  EXPECT_EQ(first->loaded, std::vector<std::string>{"http://127.0.0.1/notice/3"});

  Popup_Alert* alert = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    alert = dynamic_cast<Popup_Alert*>(PopUpController::GetCurrentPopup());
    return alert && alert->type() == AlertPopUpType::Recommended_Update &&
           !PopUpController::IsAnimating();
  }));
  scene->Tap(*alert->btn_Close);
  ASSERT_TRUE(RunUntil([] { return !PopUpController::IsPopUpOpened(); }));
  scene->Frames(5);  // the popup layer's resume has run
  const auto again = services->factory->last("NoticeWebView");
  ASSERT_NE(again, first) << "the alert's close showed no notice";
  EXPECT_TRUE(first->destroyed);
  EXPECT_EQ(again->loaded, first->loaded);
  EXPECT_TRUE(TouchInputRecognizer::IsPaused()) << "the resume leaves an open notice paused";

  again->send("close");
  scene->Frames(1);
  EXPECT_TRUE(again->destroyed);
  EXPECT_FALSE(TouchInputRecognizer::IsPaused());
  EXPECT_FALSE(services->web->controller().noticeList.has_value());
}

}  // namespace
}  // namespace zintara
