/*
 * Builds the web view controller over an optional factory and steps it once per frame from a late
 * listener. The controller keeps a raw pointer to the factory, which therefore has to outlive it.
 */
#include "app/web_views.h"

#include <spdlog/spdlog.h>

#include <utility>
#include <vector>

#include "app/build_info.h"
#include "engine/engine.h"

namespace zintara {

WebViews::WebViews(engine::Engine& engine, Options options)
    : engine_(engine), factory_(std::move(options.factory)) {
  // Without a factory nobody would ask for the window's place, so the callback is left unused.
  if (factory_ && options.gameWindow) factory_->set_game_window(std::move(options.gameWindow));
  WebViewContext context = WebViewContext::ForEngine(engine_);
  context.userId = options.userId ? std::move(options.userId) : [] { return std::string(); };
  context.platformName = [] { return std::string(PlatformName()); };
  context.appVersion = [] { return std::string(AppVersion()); };
  controller_ = std::make_unique<WebViewController>(factory_.get(), std::move(context));
  listener_ = engine_.add_late_listener([this] { controller_->MoveNext(); });
}

WebViews::~WebViews() {
  // The listener calls into the controller, so it is removed first.
  listener_.reset();
  controller_.reset();
  // The browser engine finishes closing the windows.
  if (factory_) factory_->pump();
}

void WebViews::WireSetup(Main::Setup& setup) {
  setup.webViews = true;
  // Captures nothing and looks the controller up at call time, so Main may still call this after
  // the web views are gone.
  setup.showNotices = [](std::vector<online::Notice_Response_Item> list) {
    WebViewController* views = WebViewController::instance;
    if (!views) {
      spdlog::warn("===== web views: gone; {} notices not shown", list.size());
      return;
    }
    views->noticeList = std::move(list);
    views->ShowNoticeWebView();
  };
}

bool RunShowsWebPages(bool headless, bool asked, const char* display) {
  if (!headless) return true;
  if (!asked) {
    spdlog::info("zintara: headless; no web pages (--web-views opens them on a display)");
    return false;
  }
  // An empty DISPLAY counts as unset, the same as null.
  if (!display || !*display) {
    spdlog::warn("zintara: --web-views needs a display (DISPLAY is not set); no web pages");
    return false;
  }
  return true;
}

}  // namespace zintara
