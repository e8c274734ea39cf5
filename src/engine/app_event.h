#pragma once
// What the operating system tells a phone app about its life: it is going
// to or has gone to the background, it is coming back, it is being ended, or
// the system is short of memory. Desktop windows never send these; SDL's
// phone backends do (SDL_APP_* events).

#include <functional>
#include <string_view>

namespace zintara::engine {

enum class AppEvent {
  WillEnterBackground,
  DidEnterBackground,
  Terminating,
  WillEnterForeground,
  DidEnterForeground,
  LowMemory,
};

using AppEventHandler = std::function<void(AppEvent)>;

constexpr std::string_view app_event_name(AppEvent e) {
  switch (e) {
    case AppEvent::WillEnterBackground:
      return "will enter background";
    case AppEvent::DidEnterBackground:
      return "did enter background";
    case AppEvent::Terminating:
      return "terminating";
    case AppEvent::WillEnterForeground:
      return "will enter foreground";
    case AppEvent::DidEnterForeground:
      return "did enter foreground";
    case AppEvent::LowMemory:
      return "low memory";
  }
  return "?";
}

// The app is leaving the screen (and may be stopped without another word).
constexpr bool leaves_foreground(AppEvent e) {
  return e == AppEvent::WillEnterBackground || e == AppEvent::DidEnterBackground ||
         e == AppEvent::Terminating;
}

}  // namespace zintara::engine
