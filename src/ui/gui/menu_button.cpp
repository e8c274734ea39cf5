/*
 * Wires a toolkit button to an action and paints its sprites from the palette. Initialize stores
 * the action, finds the button, lets the subclass paint through Initialize_Button and hooks up the
 * press last; Refresh repaints after a change of look without touching that wiring. Sprite
 * pointers may be null, so each is checked before use.
 */
#include "ui/gui/menu_button.h"

#include <utility>

#include "data/firebase_log_controller.h"
#include "data/user_data.h"
#include "game/color/color_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

engine::Color MenuButton::BackdropColor() {
  return UserData::OnDarkMode() ? ColorSet::Color_Background() : engine::Color::white();
}

void MenuButton::Initialize(Action touchCallback, std::string actionName) {
  _callback_Touch = std::move(touchCallback);
  _actionName = std::move(actionName);
  if (!_button) _button = node().get_component<ui::UIButton>();
  // Runs after the button lookup because an override may use _button, as the drawer's does to add
  // its own handler. Without an action the next line leaves that handler alone.
  Initialize_Button();
  if (_callback_Touch && _button) _button->set_on_click([this] { ButtonResponse_Touch(); });
}

void MenuButton::ButtonResponse_Touch() {
  if (!_callback_Touch) return;
  _callback_Touch();
  FirebaseLogController::LogEvent({"IngameSceneMenuBtn", _actionName});
}

void MenuButton_Raised::Initialize_Button() {
  if (_texture_Wall) _texture_Wall->set_color(ColorSet::Color_ButtonFrame());
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_ButtonBase());
  if (BG) BG->set_color(BackdropColor());
  // Cut out of the frame-coloured badge, as every icon button's.
  if (_texture_Icon) _texture_Icon->set_color(BackdropColor());
}

// The wall is painted in Initialize_Button only and keeps that colour here.
void MenuButton_Raised::Refresh() {
  if (BG) BG->set_color(BackdropColor());
  // The floor is the palette's button base, which follows dark mode too.
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_ButtonBase());
  if (_texture_Icon) _texture_Icon->set_color(BackdropColor());
}

void MenuButton_Setting::Initialize_Button() {
  MenuButton_Raised::Initialize_Button();
  Refresh();
}

void MenuButton_CutOut::Initialize_Button() {
  if (_texture_Wall) _texture_Wall->set_color(ColorSet::Color_ButtonFrame());
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_ButtonBase());
  if (_texture_Icon && BG) _texture_Icon->set_color(BG->color());
  if (BG) BG->set_color(BackdropColor());
}

void MenuButton_CutOut::Refresh() {
  MenuButton_Raised::Refresh();
  if (_texture_Icon && BG) _texture_Icon->set_color(BG->color());
}

void MenuButton_Login::Initialize_Button() {
  Refresh();
}

void MenuButton_Login::Refresh() {
  // Goes first: the icon copies BG's colour, so in the other order it would keep the previous
  // look's.
  if (BG) BG->set_color(BackdropColor());
  if (Sprite_Icon && BG) Sprite_Icon->set_color(BG->color());
}

}  // namespace zintara
