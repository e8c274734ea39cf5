#pragma once
// A system library opened at run time (the desktop build's libcurl and
// libcrypto): opened with its functions bound at once, never closed.

#include <string>
#include <string_view>

namespace zintara::platform {

// The library's handle, or null when it cannot be opened: then an error line
// "<log_prefix><file> could not be loaded (<reason>); install <package>".
void* OpenSharedLibrary(const char* file, std::string_view log_prefix, std::string_view package);

// The address of `name` in the library, or null.
void* FindSymbol(void* library, const char* name);

// Sets `to` to the function `name` of the library; a missing one is added to
// the comma-separated `missing`.
template <class F>
void ResolveFunction(void* library, const char* name, F& to, std::string& missing) {
  to = reinterpret_cast<F>(FindSymbol(library, name));
  if (to == nullptr) missing += std::string(missing.empty() ? "" : ", ") + name;
}

}  // namespace zintara::platform
