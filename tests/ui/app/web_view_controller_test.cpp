// The web-view controller with recording views: addresses, the messages
// pages send, the notice sequence with touch pause and dim, the notices'
// margins, "today" closes in the preferences and the back key.

#include "ui/app/web_view_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "platform/preference_store.h"
#include "support/log_capture.h"
#include "ui/app/fake_web_view.h"
#include "ui/popups/open_url.h"

namespace zintara {
namespace {

using testing::FakeViewRecord;
using testing::FakeWebViewFactory;
using testing::LogCapture;
using Notice = online::Notice_Response_Item;

// Drives a WebViewController through a fake view factory and a context of lambdas, then checks
// what reached the view records, the preferences and the recorded callbacks. A test shows a page
// or a list of notices, lets the page send a message and runs a frame, because a waiting message
// or key press is acted on in MoveNext. The notices are built here with the page and its link on
// different hosts, so loading the one cannot be mistaken for opening the other.
Notice MakeNotice(int id, std::string popupType = "square") {
  Notice n;
  n.id = id;
  n.url = "https://notice.test/notice/" + std::to_string(id);
  n.link = "https://shop.test/item/" + std::to_string(id);
  n.popupType = std::move(popupType);
  return n;
}

class WebViewControllerTest : public ::testing::Test {
 protected:
  // The store is new for each test, so a "today" close saved by one cannot leak into the next.
  // Most context lambdas read the fixture's fields when they are called, which lets a test change
  // the user, the language or the web address after the controller is built.
  void SetUp() override {
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
    SetURLOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    WebViewContext c;
    c.webUri = [this] { return webUri; };
    c.userId = [this] { return userId; };
    c.language = [this] { return language; };
    c.platformName = [] { return std::string("Android"); };
    c.appVersion = [] { return std::string("1.2.3"); };
    c.screenWidth = [this] { return width; };
    c.screenHeight = [this] { return height; };
    c.backKeyDown = [this] { return backKey; };
    c.touchPause = [this](bool p) { touchPauses.push_back(p); };
    c.dim = [this](bool d) { dims.push_back(d); };
    c.openLogin = [this] { ++logins; };
    c.now = [this] { return clock; };
    controller = std::make_unique<WebViewController>(&factory, std::move(c));
  }
  // The controller must go first: with a notice on show its destruction calls the touch and dim
  // lambdas, and the vectors they fill are declared after the controller, so they would already be
  // gone if it were left to the fixture's own destruction. The opener captures the fixture too and
  // is global, so it is replaced here.
  void TearDown() override {
    controller.reset();
    SetURLOpener({});
  }

  // One frame of the controller; the back key is down in this frame only.
  void Frame(bool back = false) {
    backKey = back;
    controller->MoveNext();
    backKey = false;
  }
  // The page of `view` sends `message`, then a frame runs.
  void Send(const std::shared_ptr<FakeViewRecord>& view, const std::string& message) {
    // A failed assertion leaves this helper alone, not the test that called it; it keeps a missing
    // view from being dereferenced.
    ASSERT_TRUE(view);
    view->send(message);
    Frame();
  }
  void ShowNotices(std::vector<Notice> notices) {
    // ShowNoticeWebView takes no argument and works from noticeList, so the list is set first.
    // This replaces what an earlier round of a loop left there.
    controller->noticeList = std::move(notices);
    controller->ShowNoticeWebView();
  }
  // The shared record outlives the view it describes, so a test can keep it and still read
  // destroyed or visible after the controller has closed the page.
  std::shared_ptr<FakeViewRecord> NoticeView() const { return factory.last("NoticeWebView"); }
  std::shared_ptr<FakeViewRecord> RankingView() const { return factory.last("RankingWebView"); }
  static std::string TodayClose() {
    // The default tells a key that was never written from one written as an empty string, which is
    // what today_open leaves behind when it removes the last id.
    return Preferences::GetString(PreferenceKey_Config::TodayClose, "<unset>");
  }

  FakeWebViewFactory factory;
  std::unique_ptr<WebViewController> controller;
  std::string webUri = "http://web.test";
  std::string userId = "u17";
  Language language = Language::English;
  int width = 1080, height = 1920;
  bool backKey = false;
  std::vector<bool> touchPauses, dims;
  int logins = 0;
  std::vector<std::string> opened;
  // A fixed time, so that the stored TodayCloseTime can be compared exactly.
  platform::DateTime clock = platform::DateTime{std::chrono::seconds{1'714'600'000}};
};

TEST_F(WebViewControllerTest, RankingAndMyPageOpenFullScreenAtTheirAddresses) {
  struct Case {
    void (WebViewController::*show)();
    std::string user;
    Language language;
    std::string url;
  };
  const Case cases[] = {
      {&WebViewController::ShowRankingView, "u17", Language::Korean,
       "http://web.test/rankingList/com.Brellin36.Zintara/u17"
       "?lang=ko&RuntimePlatform=Android&appVersion=1.2.3"},
      {&WebViewController::ShowRankingView, "", Language::English,
       "http://web.test/rankingList/com.Brellin36.Zintara/"
       "?lang=en&RuntimePlatform=Android&appVersion=1.2.3"},
      {&WebViewController::ShowUserInfoView, "u17", Language::English,
       "http://web.test/myPageForm/com.Brellin36.Zintara/u17"
       "?lang=en&RuntimePlatform=Android&appVersion=1.2.3"},
      // An id cannot reach other paths or add parameters.
      {&WebViewController::ShowUserInfoView, "../x?y=1&z", Language::English,
       "http://web.test/myPageForm/com.Brellin36.Zintara/..%2Fx%3Fy%3D1%26z"
       "?lang=en&RuntimePlatform=Android&appVersion=1.2.3"},
  };
  std::shared_ptr<FakeViewRecord> previous;
  for (const Case& c : cases) {
    userId = c.user;
    language = c.language;
    LogCapture log;
    (controller.get()->*c.show)();
    auto view = RankingView();
    ASSERT_TRUE(view);
    // The whole list of loads is compared, so a second load of the same page would fail as well.
    EXPECT_EQ(view->loaded, std::vector<std::string>{c.url});
    EXPECT_TRUE(log.contains("===== webView url: " + c.url));
    EXPECT_EQ(view->margins, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(view->visible);
    // Both pages use the view named RankingWebView: opening one while the other is up clears and
    // destroys the old view, so one view is live after the four openings.
    if (previous) {
      EXPECT_TRUE(previous->destroyed && previous->clearedBeforeDestroyed);
    }
    previous = view;
  }
  EXPECT_EQ(factory.live(), 1);
  // Pausing touch and dimming belong to the notices; a full-screen page does neither.
  EXPECT_TRUE(touchPauses.empty());
  EXPECT_TRUE(dims.empty());
}

TEST_F(WebViewControllerTest, APageWithoutAWebAddressIsNotShown) {
  webUri = "";  // no backend client yet
  LogCapture log;
  controller->ShowRankingView();
  EXPECT_FALSE(controller->RankingViewExists());
  EXPECT_TRUE(log.contains("not an http(s) address"));
}

TEST_F(WebViewControllerTest, RankingPageMessages) {
  struct Case {
    const char* message;
    bool closes;
    int logins;
  };
  const Case cases[] = {
      {"close", true, 0},       {"clicklogin", true, 1}, {"today_close", false, 0},
      {"today_open", false, 0}, {"open_url", false, 0},  {"hello", false, 0},
  };
  // Messages that do not close the page leave it open for the next round, where ShowRankingView
  // replaces it. An unknown message such as "hello" is still taken out of CallbackMessage, so it
  // is not handled again in the next frame.
  for (const Case& c : cases) {
    logins = 0;
    controller->ShowRankingView();
    auto view = RankingView();
    LogCapture log;
    Send(view, c.message);
    EXPECT_TRUE(log.contains(std::string("=====ShowRankingView callback message: ") + c.message));
    EXPECT_EQ(controller->RankingViewExists(), !c.closes) << c.message;
    EXPECT_EQ(view->destroyed, c.closes) << c.message;
    if (c.closes) {
      EXPECT_TRUE(!view->visible && view->clearedBeforeDestroyed) << c.message;
    }
    EXPECT_EQ(logins, c.logins) << c.message;
    EXPECT_TRUE(controller->CallbackMessage.empty()) << c.message;
  }
  // today_close and open_url have an effect for notices; sent by the ranking page they touch
  // neither the preferences nor the opener.
  EXPECT_EQ(TodayClose(), "<unset>");
  EXPECT_TRUE(opened.empty());
}

TEST_F(WebViewControllerTest, NoticesShowOneAfterAnotherWithTouchPausedAndTheScreenDimmed) {
  ShowNotices({MakeNotice(1), MakeNotice(2)});
  auto first = NoticeView();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->loaded, std::vector<std::string>{"https://notice.test/notice/1"});
  EXPECT_TRUE(first->visible && first->scrollBarsHidden);
  EXPECT_EQ(touchPauses, std::vector<bool>{true});
  EXPECT_EQ(dims, std::vector<bool>{true});

  {
    LogCapture log;
    Send(first, "close");
    EXPECT_TRUE(log.contains("=====notice web View CallbackMessage: close"));
    EXPECT_TRUE(log.contains("=====before noticeLength: 2"));
    EXPECT_TRUE(log.contains("=====after noticeLength: 1"));
  }
  EXPECT_TRUE(first->destroyed && first->clearedBeforeDestroyed && !first->visible);
  auto second = NoticeView();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->loaded, std::vector<std::string>{"https://notice.test/notice/2"});
  // Closing the first notice lifts the pause and the dim before the second sets them again, hence
  // true, false, true rather than one unbroken pause.
  EXPECT_EQ(touchPauses, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(dims, (std::vector<bool>{true, false, true}));
  // The front of the list is the notice on show: closing removes it, and the new front is loaded
  // in the same frame.
  ASSERT_TRUE(controller->noticeList);
  EXPECT_EQ(controller->noticeList->front().id, 2);

  LogCapture log;
  Send(second, "close");
  EXPECT_TRUE(log.contains("noticeUrlList is zero"));
  EXPECT_FALSE(controller->NoticeViewExists());
  // After the last close the list is unset, not left empty.
  EXPECT_FALSE(controller->noticeList.has_value());
  EXPECT_EQ(touchPauses.back(), false);
  EXPECT_EQ(dims.back(), false);
  EXPECT_EQ(factory.live(), 0);
}

TEST_F(WebViewControllerTest, AnEmptyListIsDroppedAndNoListShowsNothing) {
  // An unset list and an empty one differ: the first shows nothing, the second is also logged and
  // then unset.
  controller->ShowNoticeWebView();
  EXPECT_TRUE(factory.views.empty());
  LogCapture log;
  ShowNotices({});
  EXPECT_TRUE(log.contains("noticeUrlList is zero"));
  EXPECT_FALSE(controller->noticeList.has_value());
  EXPECT_TRUE(factory.views.empty());
  EXPECT_TRUE(touchPauses.empty());
}

TEST_F(WebViewControllerTest, NoticesThatAreNotWebPagesAreSkipped) {
  Notice local = MakeNotice(3);
  local.url = "file:///etc/passwd";
  ShowNotices({local, MakeNotice(4)});
  ASSERT_EQ(factory.views.size(), 1u);
  EXPECT_EQ(NoticeView()->loaded, std::vector<std::string>{"https://notice.test/notice/4"});
  // The refused notice 3 is removed from the list too, so the front is again the notice on show.
  EXPECT_EQ(controller->noticeList->size(), 1u);
}

TEST_F(WebViewControllerTest, WithoutAViewNothingIsShownOrPaused) {
  factory.available = false;
  ShowNotices({MakeNotice(1)});
  controller->ShowRankingView();
  EXPECT_FALSE(controller->NoticeViewExists());
  EXPECT_FALSE(controller->RankingViewExists());
  // When no view can be made the list is dropped, although it still held a notice, and touch is
  // not paused, since no page would be there to lift the pause.
  EXPECT_FALSE(controller->noticeList.has_value());
  EXPECT_TRUE(touchPauses.empty());
  EXPECT_TRUE(dims.empty());
}

TEST_F(WebViewControllerTest, TodayCloseAddsTheNoticeAndClosesIt) {
  struct Case {
    const char* before;
    const char* after;
  };
  // The id is joined with an underscore when others are stored, and stands alone when the value is
  // empty, with no leading underscore. The second notice is there to show that the sequence goes
  // on after the close.
  for (const Case c : {Case{"12", "12_15"}, Case{"", "15"}}) {
    Preferences::SetString(PreferenceKey_Config::TodayClose, c.before);
    ShowNotices({MakeNotice(15), MakeNotice(16)});
    LogCapture log;
    Send(NoticeView(), "today_close");
    EXPECT_EQ(TodayClose(), c.after);
    EXPECT_EQ(Preferences::GetDateTime(PreferenceKey_Config::TodayCloseTime), clock);
    EXPECT_TRUE(log.contains(std::string("=====TodayClose: ") + c.after));
    EXPECT_TRUE(log.contains("=====TodayCloseTime: " + platform::format_date_time(clock)));
    // Closed like "close": the next notice is on show.
    EXPECT_EQ(controller->noticeList->front().id, 16);
    EXPECT_EQ(NoticeView()->loaded.front(), "https://notice.test/notice/16");
  }
}

TEST_F(WebViewControllerTest, TodayOpenTakesTheNoticeOutAndKeepsItOpen) {
  struct Case {
    int id;
    const char* before;
    const char* after;
  };
  // Ids are removed whole: taking 5 out of "15_5_25" leaves the 5s inside 15 and 25 alone.
  // Removing the last id leaves an empty string, and an id that is not listed changes nothing.
  const Case cases[] = {{5, "15_5_25", "15_25"}, {1, "1", ""}, {5, "15_25", "15_25"}};
  for (const Case& c : cases) {
    Preferences::SetString(PreferenceKey_Config::TodayClose, c.before);
    ShowNotices({MakeNotice(c.id)});
    auto view = NoticeView();
    // Counted after the notice is shown, so the comparison below sees just what the message did.
    const std::size_t pauses = touchPauses.size();
    Send(view, "today_open");
    EXPECT_EQ(TodayClose(), c.after) << c.before;
    EXPECT_FALSE(view->destroyed);
    EXPECT_EQ(touchPauses.size(), pauses);
  }
}

TEST_F(WebViewControllerTest, OpenUrlOpensOnlyTheNoticesWebLink) {
  const char* links[] = {"https://shop.test/item/7", "javascript:alert(1)", "file:///etc/passwd"};
  for (const char* link : links) {
    opened.clear();
    Notice n = MakeNotice(7);
    // The page's own address stays valid, so the notice is shown for each link and the link alone
    // decides whether the opener is called.
    n.link = link;
    ShowNotices({n});
    auto view = NoticeView();
    Send(view, "open_url");
    const bool web = std::string(link).starts_with("https:");
    EXPECT_EQ(opened, web ? std::vector<std::string>{link} : std::vector<std::string>{}) << link;
    EXPECT_FALSE(view->destroyed) << link;
  }
}

TEST_F(WebViewControllerTest, ClickLoginClosesTheRankingPageButKeepsANotice) {
  ShowNotices({MakeNotice(1)});
  // Both views are up at once. The ranking page's login request closes that page alone, and the
  // single true in touchPauses shows that the notice's pause was not lifted on the way.
  controller->ShowRankingView();
  Send(RankingView(), "clicklogin");
  EXPECT_FALSE(controller->RankingViewExists());
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(controller->NoticeViewExists());
  EXPECT_FALSE(NoticeView()->destroyed);
  EXPECT_EQ(touchPauses, std::vector<bool>{true});

  Send(NoticeView(), "clicklogin");
  EXPECT_EQ(logins, 2);
  EXPECT_TRUE(controller->NoticeViewExists());
}

TEST_F(WebViewControllerTest, MessagesWithNothingOnShowAreDropped) {
  // A message that finds no page is cleared in the same frame; if it stayed, the next page to open
  // would receive it.
  for (const char* message : {"close", "clicklogin", "today_close", "open_url"}) {
    controller->CallbackMessage = message;
    Frame();
    EXPECT_TRUE(controller->CallbackMessage.empty());
  }
  EXPECT_EQ(logins, 0);
  EXPECT_TRUE(touchPauses.empty());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(TodayClose(), "<unset>");
}

TEST_F(WebViewControllerTest, TheBackKeyStepsBackOrCloses) {
  struct Case {
    const char* what;
    bool notice;
    int history;
    bool fromView;  // pressed while the page's own window had the keyboard
  };
  const Case cases[] = {
      {"ranking with history", false, 1, false},
      {"ranking without history", false, 0, false},
      {"notice with history", true, 2, false},
      {"notice without history", true, 0, true},
  };
  for (const Case& c : cases) {
    if (c.notice)
      ShowNotices({MakeNotice(1)});
    else
      controller->ShowRankingView();
    auto view = c.notice ? NoticeView() : RankingView();
    view->history = c.history;
    // The press comes by one of two routes, the view's own window or the game's key state, and
    // Frame gets the opposite flag so that a case tests one route at a time.
    factory.backKeyInView = c.fromView;
    Frame(!c.fromView);
    const bool stays = c.history > 0;
    // One press takes one step: a history of 2 still gives a single step back and the page stays
    // open.
    EXPECT_EQ(view->wentBack, stays ? 1 : 0) << c.what;
    EXPECT_EQ(view->destroyed, !stays) << c.what;
    // A page that only stepped back is still open, so it is closed here before the next case.
    if (stays) Send(view, "close");
  }
  // No view: the key is the game's.
  const std::size_t made = factory.views.size();
  Frame(true);
  EXPECT_EQ(factory.views.size(), made);
  EXPECT_TRUE(controller->CallbackMessage.empty());
}

TEST_F(WebViewControllerTest, NoticeMargins) {
  struct Case {
    const char* popupType;
    double left, top, right, bottom;
    int width, height;
    WebViewController::Margins expected;
  };
  // A square notice has no margin along the shorter side and half the difference along the longer:
  // (1920 - 1080) / 2 = 420. A square screen gets a tenth on each side instead. Other types take
  // their four numbers as fractions of the width or height, so 0.2 of 2000 is 400, and results are
  // cut to whole pixels and held between 0 and the screen's size: 1.5 of 2000 becomes 2000.
  const Case cases[] = {
      {"square", 0, 0, 0, 0, 1080, 1920, {0, 420, 0, 420}},
      {"square", 0, 0, 0, 0, 1081, 1920, {0, 419, 0, 419}},  // 419.5 truncated
      {"square", 0, 0, 0, 0, 1000, 1000, {100, 100, 100, 100}},
      {"square", 0, 0, 0, 0, 1536, 1536, {153, 153, 153, 153}},  // 153.6 truncated
      {"square", 0, 0, 0, 0, 1920, 1080, {420, 0, 420, 0}},
      {"", 0.1, 0.2, 0.1, 0.2, 1000, 2000, {100, 400, 100, 400}},
      {"banner", 0.45, 0, 0, 0, 100, 100, {44, 0, 0, 0}},        // 44.999... in double
      {"banner", -0.5, 1.5, 0, 0, 1000, 2000, {0, 2000, 0, 0}},  // kept on the screen
  };
  for (const Case& c : cases) {
    Notice n = MakeNotice(1, c.popupType);
    n.left = c.left;
    n.top = c.top;
    n.right = c.right;
    n.bottom = c.bottom;
    const auto m = WebViewController::NoticeMargins(n, c.width, c.height);
    EXPECT_EQ(m, c.expected) << c.popupType << " " << c.width << "x" << c.height << ": " << m.left
                             << " " << m.top << " " << m.right << " " << m.bottom;
  }

  // The shown notice gets them, logged.
  LogCapture log;
  // The fixture's screen is 1080 by 1920, so the expected margins are those of the table's first
  // row.
  ShowNotices({MakeNotice(1)});
  EXPECT_EQ(NoticeView()->margins, (std::vector<int>{0, 420, 0, 420}));
  EXPECT_TRUE(log.contains("===== left: 0 / top: 420 / right: 0 / bottom: 420"));
}

TEST_F(WebViewControllerTest, IsTheInstanceAndPumpsTheViewsEveryFrame) {
  EXPECT_EQ(WebViewController::instance, controller.get());
  Frame();
  Frame();
  // The factory is pumped once per MoveNext, even with no view on show.
  EXPECT_EQ(factory.pumps, 2);
  ShowNotices({MakeNotice(1)});
  // Destroyed while a notice is up, to exercise the clean-up in the destructor; the reset in
  // TearDown then finds an empty pointer and does nothing.
  controller.reset();
  EXPECT_EQ(WebViewController::instance, nullptr);
  // A notice on show when the controller goes does not leave the game paused.
  EXPECT_EQ(touchPauses.back(), false);
  EXPECT_EQ(dims.back(), false);
}

}  // namespace
}  // namespace zintara
