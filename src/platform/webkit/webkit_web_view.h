#pragma once
// Web views on WebKitGTK: each view is an undecorated GTK window of its own,
// kept above the game window and placed inside its rectangle by the view's
// margins. Page scripts send texts with
//   window.webkit.messageHandlers.zintara.postMessage("close")
// and the view's callback receives them inside `pump()`, which runs the
// default GLib main context without blocking.
//
// GTK starts on the first `create()`, not before, so a game that never shows
// a page never opens a second connection to the display. Without a display
// every `create()` answers null (logged once per factory).
//
// Views must be destroyed before their factory, on the main thread, and
// never from inside their own message callback.

#include <memory>

#include "platform/web_view.h"

namespace zintara::platform {

// The name page scripts use for the message channel.
inline constexpr const char* kWebMessageHandler = "zintara";

std::unique_ptr<WebViewFactory> MakeWebKitViewFactory();

}  // namespace zintara::platform
