/*
 * Fills a WebViewContext with callbacks that read the running game when they are called, not when
 * the context is made. A backend client that appears later, a changed language or a new screen
 * size is therefore seen by the next query.
 */
#include "ui/app/web_view_context.h"

#include <spdlog/spdlog.h>

#include "engine/engine.h"
#include "game/input/touch_input_recognizer.h"
#include "online/app_service_controller.h"
#include "ui/app/main_controller.h"
#include "ui/popups/pop_up_controller_imp.h"

namespace zintara {

WebViewContext WebViewContext::ForEngine(const engine::Engine& engine) {
  // The callbacks keep this bare pointer, so the engine must outlive the context and its copies.
  const engine::Engine* e = &engine;
  WebViewContext c;
  c.webUri = [] {
    const online::AppServiceController* service = online::AppServiceController::Instance();
    return service ? service->WebUri() : std::string();
  };
  c.language = [] { return Main::language; };
  c.screenWidth = [e] { return e->screen_width(); };
  c.screenHeight = [e] { return e->screen_height(); };
  c.backKeyDown = [e] { return e->input().back_pressed; };
  c.touchPause = [](bool paused) { TouchInputRecognizer::SetPause(paused); };
  c.dim = [](bool shown) { PopUpController::ActiveAlphaScreen(shown); };
  c.openLogin = [] {
    if (!PopUpController_Imp::Open_Login())
      spdlog::info("===== web views: the sign-in popup did not open (absent or a popup is open)");
  };
  c.now = [] { return platform::now(); };
  return c;
}

}  // namespace zintara
