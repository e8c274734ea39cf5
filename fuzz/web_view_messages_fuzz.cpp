// Feeds arbitrary bytes to the web-view controller as what pages send: the
// first line is the backend's notice answer (the notices to show), every
// further line a message a page posts. The views are stand-ins at the
// platform's edge; the controller, its preferences and its link checks are
// the real ones. Nothing may crash, only web addresses reach the browser,
// and "TodayClose" keeps its form (decimal ids joined by '_').

#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "fuzz_lines.h"
#include "online/backend_records.h"
#include "platform/preference_store.h"
#include "platform/web_view.h"
#include "ui/app/web_view_controller.h"
#include "ui/popups/open_url.h"

namespace {

using namespace zintara;

class PageView : public platform::WebView {
 public:
  void load(const std::string&) override {}
  void set_margins(int, int, int, int) override {}
  void set_visible(bool) override {}
  bool can_go_back() const override { return false; }
  void go_back() override {}
  void clear_cache() override {}
  void hide_scroll_bars() override {}
};

class Pages : public platform::WebViewFactory {
 public:
  std::unique_ptr<platform::WebView> create(
      const std::string&, platform::WebView::MessageCallback on_message) override {
    post = std::move(on_message);
    return std::make_unique<PageView>();
  }
  void pump() override {}
  bool take_back_key() override { return false; }
  void set_game_window(std::function<platform::GameWindow()>) override {}

  platform::WebView::MessageCallback post;
};

bool IdList(const std::string& list) {
  for (char c : list)
    if (c != '_' && c != '-' && (c < '0' || c > '9')) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    spdlog::set_level(spdlog::level::off);
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
    SetURLOpener([](const std::string& url) {
      if (!IsWebURL(url)) std::abort();
      return true;
    });
    return true;
  }();
  (void)ready;
  Preferences::SetString(PreferenceKey_Config::TodayClose, "");

  const auto lines = fuzz::Pieces(fuzz::AsText(data, size));
  Pages pages;
  WebViewContext context;
  context.webUri = [] { return std::string("http://127.0.0.1:8787"); };
  context.userId = [] { return std::string("u1"); };
  context.screenWidth = [] { return 1080; };
  context.screenHeight = [] { return 1920; };
  WebViewController controller(&pages, context);
  const auto notices = online::DecodeNotice(lines.front());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!controller.RankingViewExists() && !controller.NoticeViewExists()) {
      if (notices.record && i == 1) {
        controller.noticeList = notices.record->popup;
        controller.ShowNoticeWebView();
      }
      if (!controller.NoticeViewExists()) controller.ShowRankingView();
    }
    if (pages.post) pages.post(lines[i]);
    controller.MoveNext();
  }
  if (!IdList(Preferences::GetString(PreferenceKey_Config::TodayClose, ""))) std::abort();
  return 0;
}
