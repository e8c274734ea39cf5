#pragma once
// Opens a web page in the system browser. Only http and https links are
// opened; anything else (empty, file:, custom schemes) is refused with a log
// line. Tests replace the opener so no browser starts.

#include <functional>
#include <string>
#include <string_view>

namespace zintara {

using URLOpener = std::function<bool(const std::string& url)>;

// True when the link was handed to the browser.
bool OpenURL(std::string_view url);
// Whether `url` is an http or https link with a host.
bool IsWebURL(std::string_view url);
// Replaces the platform's opener (none: the platform's again).
void SetURLOpener(URLOpener opener);

}  // namespace zintara
