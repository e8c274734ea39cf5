#pragma once
// The factory of the program's web views. With WebKitGTK built, the browser
// engine's module is loaded on the first page, not at start; without it,
// every page takes its "not available" path.

#include <memory>

#include "platform/web_view.h"

namespace zintara::platform {

std::unique_ptr<WebViewFactory> MakeDesktopWebViewFactory();

}  // namespace zintara::platform
