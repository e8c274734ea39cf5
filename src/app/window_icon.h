#pragma once
// The window's icon: the 128 × 128 PNG of the desktop icons, built into the
// program so the window has it wherever the program runs from.

#include <string_view>

namespace zintara {

std::string_view WindowIconPng();

}  // namespace zintara
