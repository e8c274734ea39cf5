#include "platform/system_browser.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>
#include <spdlog/spdlog.h>

namespace zintara::platform {

bool OpenInBrowser(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    spdlog::error("===== OpenURL: the system could not open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace zintara::platform
