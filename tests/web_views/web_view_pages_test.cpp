// The web-view controller with real WebKitGTK views over the development
// server's own pages: notices one after another, the "today" list, the back
// key in the ranking page's history, the sign-in from the ranking page. The
// controller is pumped as the game's frame step would, without an engine.
// Needs a display: scripts/test.sh runs the window label under xvfb-run.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "platform/preference_store.h"
#include "platform/webkit/webkit_web_view.h"
#include "support/dev_server_fixture.h"
#include "ui/app/web_view_controller.h"

namespace zintara {
namespace {

using namespace std::chrono_literals;
using devserver::testing::RunningServer;
using devserver::testing::ThreadSafeLog;
using Notice = online::Notice_Response_Item;

bool HaveDisplay() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// The pages' base address as the controller sees it: every request is sent
// on to the development server with the test's own query switches added,
// since the controller builds the ranking address itself. A redirect makes
// no history entry, so the page's history is the server page's own.
class PageFront {
 public:
  explicit PageFront(std::string target) : target_(std::move(target)) {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      asked_.push_back(req.target);
      const char joint = req.target.find('?') == std::string::npos ? '?' : '&';
      res.set_redirect(target_ + req.target + (extra_.empty() ? "" : joint + extra_));
    });
    // One request per connection: idle keep-alive connections of the
    // browser would hold stop() for the server's keep-alive time.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(1ms);
  }
  ~PageFront() {
    server_.stop();
    thread_.join();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void set_extra(std::string query) {
    std::lock_guard lock(mutex_);
    extra_ = std::move(query);
  }
  std::vector<std::string> asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }

 private:
  std::string target_;
  httplib::Server server_;
  std::mutex mutex_;
  std::string extra_;
  std::vector<std::string> asked_;
  int port_ = 0;
  std::thread thread_;
};

class WebViewPagesTest : public ::testing::Test {
 protected:
  // One server for all: the browser's connections to it close slowly.
  static void SetUpTestSuite() {
    dir_ = new zintara::testing::TempDir();
    server_ = new RunningServer(*dir_);
  }
  static void TearDownTestSuite() {
    delete server_;
    delete dir_;
  }

  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
    ASSERT_GT(server_->port(), 0);
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
    front_ = std::make_unique<PageFront>(server_->server().base_url());
    factory_ = platform::MakeWebKitViewFactory();
    factory_->set_game_window(
        [] { return platform::GameWindow{.x = 0, .y = 0, .width = 360, .height = 640}; });
    WebViewContext c;
    c.webUri = [this] { return front_->url(); };
    c.userId = [] { return std::string(); };
    c.language = [] { return Language::English; };
    c.platformName = [] { return std::string("LinuxPlayer"); };
    c.appVersion = [] { return std::string("0.1.0"); };
    c.screenWidth = [] { return 360; };
    c.screenHeight = [] { return 640; };
    c.backKeyDown = [this] { return backKey_; };
    c.touchPause = [this](bool paused) { touchPauses_.push_back(paused); };
    c.dim = [this](bool shown) { dims_.push_back(shown); };
    c.openLogin = [this] { ++logins_; };
    c.now = [this] { return now_; };
    controller_ = std::make_unique<WebViewController>(factory_.get(), std::move(c));
  }
  void TearDown() override {
    controller_.reset();
    if (factory_) factory_->pump();
  }

  // Frame steps until `done`; false after 20 s.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      controller_->MoveNext();
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
  // One frame step with the back key down in it.
  void BackKeyFrame() {
    backKey_ = true;
    controller_->MoveNext();
    backKey_ = false;
  }

  static Notice MakeNotice(int id, const std::string& query, bool square = true) {
    Notice n;
    n.id = id;
    n.url = server_->server().base_url() + "/notice/" + std::to_string(id) + "?" + query;
    n.link = server_->server().base_url() + "/";
    n.popupType = square ? "square" : "";
    if (!square) n.left = n.right = 0.1, n.top = n.bottom = 0.2;
    return n;
  }
  void ShowNotices(std::vector<Notice> notices) {
    controller_->noticeList = std::move(notices);
    controller_->ShowNoticeWebView();
  }

  static zintara::testing::TempDir* dir_;
  static RunningServer* server_;
  std::unique_ptr<PageFront> front_;
  std::unique_ptr<platform::WebViewFactory> factory_;
  std::unique_ptr<WebViewController> controller_;
  bool backKey_ = false;
  std::vector<bool> touchPauses_, dims_;
  int logins_ = 0;
  platform::DateTime now_ = platform::now();
};

zintara::testing::TempDir* WebViewPagesTest::dir_ = nullptr;
RunningServer* WebViewPagesTest::server_ = nullptr;

TEST_F(WebViewPagesTest, ClosingTheFirstNoticeShowsTheSecondAtOnceAndTheLastResumesTouch) {
  ShowNotices({MakeNotice(1, "auto=close"), MakeNotice(2, "auto=close", false)});
  ASSERT_TRUE(controller_->NoticeViewExists());
  EXPECT_EQ(touchPauses_, std::vector<bool>{true});
  EXPECT_EQ(dims_, std::vector<bool>{true});

  ASSERT_TRUE(PumpUntil([&] {
    return controller_->noticeList && controller_->noticeList->size() < 2;
  })) << "the first notice never closed";
  ASSERT_TRUE(controller_->noticeList);
  ASSERT_EQ(controller_->noticeList->size(), 1u);
  EXPECT_EQ(controller_->noticeList->front().id, 2);
  EXPECT_TRUE(controller_->NoticeViewExists()) << "the second is on show in the same frame";
  EXPECT_EQ(touchPauses_, (std::vector<bool>{true, false, true}));

  ASSERT_TRUE(PumpUntil([&] { return !controller_->noticeList.has_value(); }))
      << "the second notice never closed";
  EXPECT_FALSE(controller_->NoticeViewExists());
  EXPECT_EQ(touchPauses_, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(dims_.back(), false);
}

TEST_F(WebViewPagesTest, TodayCloseAndTodayOpenChangeTheListOfTheNoticeOnShow) {
  struct Case {
    int id;
    const char* message;
    const char* before;
    const char* after;
    bool staysOpen;
  };
  const Case cases[] = {
      {15, "today_close", "12", "12_15", false},
      {5, "today_open", "15_5_25", "15_25", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " on " + std::to_string(c.id));
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
    Preferences::SetString(PreferenceKey_Config::TodayClose, c.before);
    ShowNotices({MakeNotice(c.id, std::string("auto=") + c.message)});
    ASSERT_TRUE(controller_->NoticeViewExists());
    ASSERT_TRUE(PumpUntil([&] {
      return Preferences::GetString(PreferenceKey_Config::TodayClose, "") != c.before;
    })) << "the page's message never arrived";
    EXPECT_EQ(Preferences::GetString(PreferenceKey_Config::TodayClose, ""), c.after);
    EXPECT_EQ(controller_->NoticeViewExists(), c.staysOpen);
    const auto closedAt = Preferences::GetDateTime(PreferenceKey_Config::TodayCloseTime);
    if (c.staysOpen)
      EXPECT_FALSE(closedAt.has_value());
    else
      EXPECT_EQ(closedAt, now_);
  }
}

TEST_F(WebViewPagesTest, BackKeyStepsBackInTheRankingPageThenClosesIt) {
  ThreadSafeLog log;
  // The page says it has loaded (and made its history) with a message
  // the controller ignores.
  struct Case {
    const char* query;
    const char* loaded;
    bool history;
  };
  const Case cases[] = {{"auto_history=1&auto=with_history", "with_history", true},
                        {"auto=without_history", "without_history", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    front_->set_extra(c.query);
    controller_->ShowRankingView();
    ASSERT_TRUE(controller_->RankingViewExists());
    const std::string loaded = std::string("=====ShowRankingView callback message: ") + c.loaded;
    ASSERT_TRUE(PumpUntil([&] { return log.contains(loaded); })) << "the page never loaded";
    ASSERT_EQ(controller_->rankingWebView->can_go_back(), c.history);
    if (c.history) {
      BackKeyFrame();
      ASSERT_TRUE(controller_->RankingViewExists()) << "with history the key goes back";
      ASSERT_TRUE(PumpUntil([&] { return !controller_->rankingWebView->can_go_back(); }));
    }
    BackKeyFrame();
    EXPECT_FALSE(controller_->RankingViewExists()) << "without history the key closes it";
  }
  EXPECT_EQ(logins_, 0);
}

TEST_F(WebViewPagesTest, SignInFromTheRankingPageOfNobodyClosesItAndOpensTheSignIn) {
  front_->set_extra("auto=clicklogin");
  ShowNotices({MakeNotice(3, "")});
  controller_->ShowRankingView();
  ASSERT_TRUE(PumpUntil([&] { return logins_ > 0; })) << "the sign-in was never asked for";
  EXPECT_EQ(logins_, 1);
  EXPECT_FALSE(controller_->RankingViewExists());
  EXPECT_TRUE(controller_->NoticeViewExists()) << "a notice on show stays";
  // Nobody signed in: the user segment is empty, the package's slash is
  // followed by the query at once (and the server knows the address).
  const std::vector<std::string> asked = front_->asked();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(
      asked.front(),
      "/rankingList/com.Brellin36.Zintara/?lang=en&RuntimePlatform=LinuxPlayer&appVersion=0.1.0");
}

}  // namespace
}  // namespace zintara
