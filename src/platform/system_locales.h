#pragma once
// The locales the system prefers, most preferred first.

#include <string>
#include <vector>

namespace zintara::platform {

// "ko", "en_US", …: the language, and the country when the system names
// one. Empty when the platform has no answer. Allowed before the window
// and the rest of SDL start.
std::vector<std::string> PreferredLocales();

}  // namespace zintara::platform
