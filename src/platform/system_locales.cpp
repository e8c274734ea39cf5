#include "platform/system_locales.h"

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>

#include <utility>

namespace zintara::platform {

std::vector<std::string> PreferredLocales() {
  std::vector<std::string> out;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = locales; l->language; ++l) {
      std::string name = l->language;
      if (l->country) name += std::string("_") + l->country;
      out.push_back(std::move(name));
    }
    SDL_free(locales);
  }
  return out;
}

}  // namespace zintara::platform
