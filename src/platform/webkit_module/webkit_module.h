#pragma once
// The web-view module: WebKitGTK and GTK behind one C entry, in a shared
// object the program loads at run time (platform/webkit_loader/), so a run
// that never opens a page never loads them.

#include "platform/web_view.h"

namespace zintara::platform {

// The module's file, beside the program in a build and under
// <prefix>/lib/zintara when installed.
inline constexpr const char* kWebKitModuleFile = "zintara_webkit_module.so";
// Its one exported symbol: makes a factory the caller owns.
inline constexpr const char* kWebKitModuleEntry = "zintara_make_web_view_factory";
using WebKitModuleEntry = WebViewFactory* (*)();

}  // namespace zintara::platform
