#pragma once
// The application's web views: the browser engine's factory (when this run
// shows pages) and the one WebViewController over it, whose frame step is a
// late listener of the engine (after every other per-frame update) and whose
// views follow the game window.
//
//   WebViews::Options o;
//   o.factory = platform::MakeDesktopWebViewFactory();
//   o.gameWindow = [&] { return windowOnTheDesktop(); };
//   o.userId = [&] { return online.UserId(); };
//   WebViews web(engine, std::move(o));
//   web.WireSetup(setup);  // before Main: the notices' hand-over
//   Main main(engine, world, guiRoot, std::move(setup));
//
// Main reaches the controller through `WebViewController::instance` (the
// ranking buttons, the back key, the update alert's close, the popup
// layer's resume). Going away closes every page; it goes before Main.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/listener_handle.h"
#include "platform/web_view.h"
#include "ui/app/main_controller.h"
#include "ui/app/web_view_controller.h"

namespace zintara::engine {
class Engine;
}

namespace zintara {

class WebViews {
 public:
  struct Options {
    // Makes the pages' views; null: the controller runs and shows nothing.
    std::unique_ptr<platform::WebViewFactory> factory;
    // Where the game screen lies on the desktop, asked at every frame.
    std::function<platform::GameWindow()> gameWindow;
    // The signed-in account (the same one the backend's client is told);
    // empty: nobody signed in.
    std::function<std::string()> userId;
  };

  WebViews(engine::Engine& engine, Options options);
  ~WebViews();
  WebViews(const WebViews&) = delete;
  WebViews& operator=(const WebViews&) = delete;

  // Main's hooks that this serves: the notices' hand-over, and that the
  // popup layer's resume waits for the controller.
  static void WireSetup(Main::Setup& setup);

  WebViewController& controller() { return *controller_; }

 private:
  engine::Engine& engine_;
  std::unique_ptr<platform::WebViewFactory> factory_;
  std::unique_ptr<WebViewController> controller_;
  engine::ListenerHandle listener_;
};

// Whether a run opens browser windows for the pages: always beside the game
// window; headless only when asked (--web-views) and `display` ($DISPLAY) is
// set, so tests and bots never reach for a display. The reason for none is
// logged.
bool RunShowsWebPages(bool headless, bool asked, const char* display);

}  // namespace zintara
