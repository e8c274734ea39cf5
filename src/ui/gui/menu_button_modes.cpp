/*
 * Switches a mode button between its idle and active looks and pulses the idle icon. SetMode
 * drives both: it flips the sprites and sets isIconActionHide_, which the running pulse reads at
 * each step to know when to end. Setup must come before Initialize, whose closing SetMode(false)
 * starts the first pulse. Subclasses supply the preference key, the pulse's starting phase and the
 * icon's colour.
 */
#include "ui/gui/menu_button_modes.h"

#include <spdlog/spdlog.h>

#include <string>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "engine/time.h"
#include "game/color/color_set.h"
#include "ui/text/text_format.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

void MenuButton_Mode::Setup(const engine::Time& time, engine::TaskList& frameTasks) {
  time_ = &time;
  if (!pulse_.attached()) pulse_.attach(frameTasks);
}

void MenuButton_Mode::Initialize_Button() {
  if (BG) BG->set_color(BackdropColor());
  ColourIdleIcon();
  // Both looks are hidden first because SetMode does nothing on an inactive node; such a button
  // shows neither until a later SetMode finds it active.
  if (Sprite_Icon) Sprite_Icon->node().set_active(false);
  if (Sprite_Active) Sprite_Active->set_active(false);
  if (Label_TurnCount) Label_TurnCount->set_text("");
  SetMode(false);
}

void MenuButton_Mode::Refresh() {
  if (BG) BG->set_color(BackdropColor());
  ColourIdleIcon();
}

void MenuButton_Mode::SetMode(bool isActive) {
  // The request is dropped, not kept, so the owner has to call again once the button is active.
  if (!node().active_in_hierarchy()) return;
  spdlog::info("{}", Format("{0} is Active: {1}", LogName(), isActive));
  if (isActive) {
    if (Label_TurnCount)
      Label_TurnCount->set_text(std::to_string(Preferences::GetInt(TurnKey(), 0)));
    isIconActionHide_ = true;
  } else {
    if (Label_TurnCount) Label_TurnCount->set_text("");
    // Cleared before StartPulse, or the new pulse would end at its first check.
    isIconActionHide_ = false;
    StartPulse();
  }
  if (Sprite_Icon) Sprite_Icon->node().set_active(!isActive);
  if (Sprite_Active) Sprite_Active->set_active(isActive);
  if (BG) {
    engine::Vec2 size = BG->size();
    BG->set_size({SIZE_BG, size.y});
  }
  if (Label_TurnCount) Label_TurnCount->node().set_active(false);
}

void MenuButton_Mode::StartPulse() {
  if (!time_ || !pulse_.attached()) {
    spdlog::warn("===== {}: not set up; the icon does not pulse", LogName());
    return;
  }
  pulse_.start(Thread_IconPulse(PulseStartsLarge()));
}

engine::Task MenuButton_Mode::Thread_IconPulse(bool startLarge) {
  float elapsed = 0;  // within the current half period
  bool growing = !startLarge;
  for (;;) {
    if (isIconActionHide_) {
      if (Sprite_Icon) Sprite_Icon->node().set_local_scale(1.0f);
      co_return;
    }
    float t = engine::clamp01(elapsed / kPulseHalfPeriod);
    // A quarter of a second into growing, t is 0.25 and the scale 1.075.
    float s = growing ? engine::lerp(1, kPulseScale, t) : engine::lerp(kPulseScale, 1, t);
    if (Sprite_Icon) Sprite_Icon->node().set_local_scale(s);
    co_await engine::next_step();
    elapsed += time_->delta();
    if (elapsed >= kPulseHalfPeriod) {
      // The overshoot carries over so the rhythm does not drift: 1.02 becomes 0.02. At most one
      // half period comes off per step, and clamp01 keeps the scale in range after a long one.
      elapsed -= kPulseHalfPeriod;
      growing = !growing;
    }
  }
}

std::string_view MenuButton_Multiple::TurnKey() const {
  return PreferenceKey_Config::AdRewardSpeedModeTurn;
}

void MenuButton_Multiple::ColourIdleIcon() {
  if (Sprite_Icon && BG) Sprite_Icon->set_color(BG->color());
}

void MenuButton_PowerMode::Initialize_Button() {
  if (_texture_Wall) _texture_Wall->set_color(ColorSet::Color_ButtonFrame());
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_ButtonBase());
  MenuButton_Mode::Initialize_Button();
}

std::string_view MenuButton_PowerMode::TurnKey() const {
  return PreferenceKey_Config::AdRewardPowerModeTurn;
}

// Initialize_Button and Refresh call this after painting BG, whose colour the icon copies. The
// floor is painted here so that Refresh covers it too.
void MenuButton_PowerMode::ColourIdleIcon() {
  if (Sprite_Icon && BG) Sprite_Icon->set_color(BG->color());
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_ButtonBase());
}

void MenuButton_Skip::Initialize_Button() {
  if (_texture_Icon_Triangle) _texture_Icon_Triangle->set_color(ColorSet::Color_ButtonFrame());
  if (_texture_Icon_Quad) _texture_Icon_Quad->set_color(ColorSet::Color_ButtonFrame());
}

}  // namespace zintara
