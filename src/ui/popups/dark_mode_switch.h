#pragma once
// Switches the palette live: the stored setting, the palette, the
// materials, the menu buttons, the play-field camera and every brick and
// pick-up on the field. Each piece that does not exist yet is skipped.

namespace zintara {

void SwitchDarkMode(bool on);

}  // namespace zintara
