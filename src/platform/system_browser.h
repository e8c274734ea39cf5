#pragma once
// The system's web browser.

#include <string>

namespace zintara::platform {

// Hands `url` to the system's browser; false (logged) when the system
// refuses it. The caller checks what kind of link it opens.
bool OpenInBrowser(const std::string& url);

}  // namespace zintara::platform
