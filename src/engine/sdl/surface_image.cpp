/*
 * Converts any surface SDL can read to RGBA bytes, then copies them into an Image without row
 * padding.
 */
#include "engine/sdl/surface_image.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace zintara::engine {

std::optional<Image> image_from_surface(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return std::nullopt;
  Image img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  // Row by row, because pitch may exceed width * 4: the source steps by pitch, the destination by
  // exactly width * 4.
  for (int y = 0; y < img.height; ++y)
    std::copy_n(src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, img.width * 4,
                img.rgba.begin() + static_cast<std::ptrdiff_t>(y) * img.width * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}

}  // namespace zintara::engine
