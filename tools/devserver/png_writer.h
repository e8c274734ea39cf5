#pragma once
// RGBA pictures as PNG bytes, for the pictures the server draws itself.

#include <cstdint>
#include <string>
#include <vector>

namespace zintara::devserver {

// `rgba` holds width * height * 4 bytes, rows top to bottom.
std::string encode_png(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace zintara::devserver
