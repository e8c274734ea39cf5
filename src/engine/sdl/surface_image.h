#pragma once
// Copies an SDL surface into an engine Image (RGBA, top row first).

#include <optional>

#include "engine/texture.h"

struct SDL_Surface;

namespace zintara::engine {

// Null when the surface cannot be converted.
std::optional<Image> image_from_surface(SDL_Surface* surface);

}  // namespace zintara::engine
