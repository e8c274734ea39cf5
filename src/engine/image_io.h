#pragma once
// PNG files for screenshots and cached pictures. SDL_image stays inside.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/texture.h"

namespace zintara::engine {

// Writes the picture as PNG; false (and a log line) when it cannot.
bool save_png(const Image& image, const std::string& path);
// The picture as PNG bytes; without `alpha` an RGB PNG (a screen has no
// transparency). Nothing, with a log line, when it cannot be encoded.
std::optional<std::vector<std::uint8_t>> encode_png(const Image& image, bool alpha = true);
// Reads a PNG (or any picture SDL_image knows) as RGBA; nothing, with a log
// line, when the file is missing, unreadable or larger than the limits.
std::optional<Image> load_png(const std::string& path, int max_w = 4096, int max_h = 4096);
// Decodes PNG bytes (PNG only) as RGBA; nothing, with a log line, when they
// are not a PNG or the picture is larger than the limits.
std::optional<Image> decode_png(std::span<const std::uint8_t> bytes, int max_w = 4096,
                                int max_h = 4096);

}  // namespace zintara::engine
