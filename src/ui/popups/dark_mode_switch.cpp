/*
 * Applies a dark mode choice in one pass: the setting and palette are written first, so whatever
 * recolours itself afterwards finds the new values, and absent pieces or an empty callback are
 * skipped.
 */
#include "ui/popups/dark_mode_switch.h"

#include <spdlog/spdlog.h>

#include "data/material_holder.h"
#include "data/user_data.h"
#include "game/color/color_set.h"
#include "game/core/in_game_imp.h"
#include "game/field/brick_generator.h"

namespace zintara {

void SwitchDarkMode(bool on, const std::function<void()>& setMenuDarkMode) {
  spdlog::info("===== dark mode {}", on ? "on" : "off");
  UserData::set_OnDarkMode(on);
  ColorSet::SetDarkMode(on);
  if (MaterialHolder::_instance) MaterialHolder::_instance->Initialize();
  if (setMenuDarkMode) setMenuDarkMode();
  if (InGame_Imp::_instance) InGame_Imp::_instance->SetDarkMode();
  if (BrickGenerator::_instance) BrickGenerator::_instance->SetDarkMode();
}

}  // namespace zintara
