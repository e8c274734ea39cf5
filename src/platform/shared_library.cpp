#include "platform/shared_library.h"

#include <dlfcn.h>
#include <spdlog/spdlog.h>

namespace zintara::platform {

void* OpenSharedLibrary(const char* file, std::string_view log_prefix, std::string_view package) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = dlerror();
    spdlog::error("{}{} could not be loaded ({}); install {}", log_prefix, file,
                  error ? error : "no reason given", package);
  }
  return library;
}

void* FindSymbol(void* library, const char* name) {
  return dlsym(library, name);
}

}  // namespace zintara::platform
