#pragma once
// Switches the palette live: the stored setting, the palette, the
// materials, the menu buttons, the play-field camera and every brick and
// pick-up on the field. Each piece that does not exist yet is skipped;
// the menu buttons are recoloured through `setMenuDarkMode`.

#include <functional>

namespace zintara {

void SwitchDarkMode(bool on, const std::function<void()>& setMenuDarkMode);

}  // namespace zintara
