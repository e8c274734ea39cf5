#pragma once
// Shows the maker's web pages over the game: the ranking page or the
// player's own page (full screen, the game keeps running underneath) and
// the start-up notices one after another (placed by their margins, with the
// game's touch input paused and the screen behind dimmed). Pages answer
// with short messages ("close", "clicklogin", "today_close", "today_open",
// "open_url"); a page's callback only keeps the message, and the frame step
// acts on it.
//
// The application makes one controller and registers its frame step after
// every other per-frame update, as a late listener of the engine:
//
//   WebViewController webViews(factory.get(), WebViewContext::ForEngine(engine));
//   engine.add_late_listener([&] { webViews.MoveNext(); });
//
// `MoveNext` also pumps the factory, so nothing else needs to. The back key
// belongs to the views while one exists (`RankingViewExists`,
// `NoticeViewExists`): the application ignores it then. The popup manager's
// resume waits for `instance` and stays paused while `NoticeViewExists()`.
//
// Without a factory, or when it makes no view (no display), nothing is shown
// and nothing is paused; the reason is logged.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/backend_records.h"
#include "platform/web_view.h"
#include "ui/app/web_view_context.h"

namespace zintara {

class WebViewController {
 public:
  // Part of the pages' addresses, fixed whatever the running package is.
  static constexpr const char* kPackage = "com.Brellin36.Zintara";

  struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Margins&) const = default;
  };

  static WebViewController* instance;

  // Becomes the instance. `factory` (may be null) must outlive the controller.
  WebViewController(platform::WebViewFactory* factory, WebViewContext context);
  ~WebViewController();
  WebViewController(const WebViewController&) = delete;
  WebViewController& operator=(const WebViewController&) = delete;

  // The ranking page, full screen.
  void ShowRankingView();
  // The player's own page, full screen.
  void ShowUserInfoView();
  // The first notice of `noticeList`.
  void ShowNoticeWebView();

  // The frame step: pumps the views, then the back key, then the message.
  void MoveNext();

  bool RankingViewExists() const { return rankingWebView != nullptr; }
  bool NoticeViewExists() const { return noticeWebView != nullptr; }

  // The pages' addresses with this moment's user, language and version.
  std::string RankingUrl() const;
  std::string MyPageUrl() const;
  // A notice's margins in pixels on a `width` x `height` screen.
  static Margins NoticeMargins(const online::Notice_Response_Item& notice, int width, int height);

  // The ranking page or my page (one at a time).
  std::unique_ptr<platform::WebView> rankingWebView;
  // The notice on show: the first of `noticeList`.
  std::unique_ptr<platform::WebView> noticeWebView;
  // The notices still to show; none once the last has closed.
  std::optional<std::vector<online::Notice_Response_Item>> noticeList;
  // The last message a page sent, handled by the next frame step.
  std::string CallbackMessage;

 private:
  void ShowFullScreenPage(const std::string& url, const char* callbackLog);
  std::unique_ptr<platform::WebView> CreateView(const char* name, const char* callbackLog);
  void Destroy(std::unique_ptr<platform::WebView>& view);
  void HandleMessage(const std::string& message);
  void Close();
  void TodayClose(int id);
  void TodayOpen(int id);
  std::string PageUrl(const char* page) const;
  bool NoticeOnShow() const;
  void TouchPause(bool paused) const;
  void Dim(bool shown) const;

  platform::WebViewFactory* factory_;
  WebViewContext context_;
};

}  // namespace zintara
