#pragma once
// A web-view factory whose browser engine lives in the web-view module
// (platform/webkit_module/): nothing is loaded until the first `create()`,
// which tries the given module files in turn. Until then `pump()` does no
// work; the game window's source is kept and handed over on loading. A
// module that cannot be loaded is logged once and every page is "not
// available", as without a display.
//
// The module stays loaded for the rest of the run: GTK cannot be unloaded,
// and its factory's code must outlive every view.

#include <memory>
#include <string>
#include <vector>

#include "platform/web_view.h"

namespace zintara::platform {

std::unique_ptr<WebViewFactory> MakeLoadedWebViewFactory(std::vector<std::string> module_files);

// Where the program looks for the module: beside its own file (a build
// tree), then in ../lib/zintara from there (an install).
std::vector<std::string> WebKitModuleFiles();

}  // namespace zintara::platform
