/*
 * Resolves asset names by probing the disk on each desktop call; the fallback path is returned
 * without checking that it exists.
 */
#include "engine/asset_paths.h"

#include <SDL2/SDL.h>

#include <filesystem>

namespace zintara::engine {

std::string build_asset_folder() {
  return ZINTARA_BUILD_ASSET_DIR;
}

std::string asset_path(std::string_view relative) {
#ifdef __ANDROID__
  return std::string(relative);
#else
  // With an error code, a failed probe reads as no file instead of throwing.
  std::error_code ec;
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path installed =
        std::filesystem::path(base) / ".." / "share" / "zintara" / "assets" / relative;
    SDL_free(base);
    if (std::filesystem::is_regular_file(installed, ec))
      return installed.lexically_normal().string();
  }
  return (std::filesystem::path(build_asset_folder()) / relative).string();
#endif
}

}  // namespace zintara::engine
