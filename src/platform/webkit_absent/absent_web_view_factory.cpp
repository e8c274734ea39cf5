// A build without WebKitGTK (ZINTARA_WEBKIT off, as a phone build is until
// its own web view fills platform/web_view.h): the same factory, whose views
// are never there, so every page takes its "not available" path.

#include <spdlog/spdlog.h>

#include "platform/desktop_web_views.h"

namespace zintara::platform {

namespace {

class AbsentWebViewFactory : public WebViewFactory {
 public:
  std::unique_ptr<WebView> create(const std::string& name,
                                  WebView::MessageCallback /*on_message*/) override {
    if (!told_)
      spdlog::warn(
          "===== web view: this build has no web views; \"{}\" and every later page "
          "are not available",
          name);
    told_ = true;
    return nullptr;
  }
  void pump() override {}
  bool take_back_key() override { return false; }
  void set_game_window(std::function<GameWindow()> /*source*/) override {}

 private:
  bool told_ = false;
};

}  // namespace

std::unique_ptr<WebViewFactory> MakeDesktopWebViewFactory() {
  return std::make_unique<AbsentWebViewFactory>();
}

}  // namespace zintara::platform
