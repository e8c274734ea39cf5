#include "engine/image_io.h"

#include "engine/sdl/surface_image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>

namespace zintara::engine {

bool save_png(const Image& image, const std::string& path) {
  if (image.empty() ||
      image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    spdlog::error("===== png: picture for {} is empty ({}x{}); not written", path, image.width,
                  image.height);
    return false;
  }
  // SDL only reads through the pointer here.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    spdlog::error("===== png: {} not written ({})", path, SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) spdlog::error("===== png: {} not written ({})", path, IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

std::optional<Image> load_png(const std::string& path, int max_w, int max_h) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    spdlog::error("===== png: {} could not be read ({})", path, IMG_GetError());
    return std::nullopt;
  }
  if (loaded->w > max_w || loaded->h > max_h) {
    spdlog::error("===== png: {} is {}x{}, larger than the {}x{} allowed; not loaded", path,
                  loaded->w, loaded->h, max_w, max_h);
    SDL_FreeSurface(loaded);
    return std::nullopt;
  }
  std::optional<Image> img = image_from_surface(loaded);
  SDL_FreeSurface(loaded);
  if (!img) spdlog::error("===== png: {} could not be converted ({})", path, SDL_GetError());
  return img;
}

}  // namespace zintara::engine
