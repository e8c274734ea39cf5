#pragma once
// What the web-view controller asks of the game around it. Every entry may
// be left empty: an empty query answers "" / 0 / false, an empty action does
// nothing (the sign-in popup's is logged, it is a button the player pressed).
//
//   WebViewContext context = WebViewContext::ForEngine(engine);
//   context.userId = [] { return signedInUserId(); };

#include <functional>
#include <string>

#include "data/language.h"
#include "platform/date_time.h"

namespace zintara::engine {
class Engine;
}

namespace zintara {

struct WebViewContext {
  // The pages' base address (the backend client's WebUri).
  std::function<std::string()> webUri;
  // The signed-in account; empty when nobody is signed in.
  std::function<std::string()> userId;
  std::function<Language()> language;
  // The engine's platform name ("Android", "IPhonePlayer", ...).
  std::function<std::string()> platformName;
  std::function<std::string()> appVersion;
  // The game screen in pixels.
  std::function<int()> screenWidth;
  std::function<int()> screenHeight;
  // The back key went down in this frame (the game window's own input).
  std::function<bool()> backKeyDown;
  // Touch input of the game paused (true) or resumed.
  std::function<void(bool)> touchPause;
  // The popup manager's web-view dim shown or hidden.
  std::function<void(bool)> dim;
  // Opens the sign-in popup.
  std::function<void()> openLogin;
  // The current moment; empty: the system clock.
  std::function<platform::DateTime()> now;

  // The entries the running game already has: WebUri of the backend client
  // (empty while there is none), the game's language, the engine's screen
  // and back key, touch pause, the popup manager's dim and sign-in popup,
  // and the system clock. The caller adds userId, platformName and appVersion.
  static WebViewContext ForEngine(const engine::Engine& engine);
};

}  // namespace zintara
