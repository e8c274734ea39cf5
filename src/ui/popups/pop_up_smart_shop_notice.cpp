/*
 * Shows a title and message given by the caller, with a tick box that hides the notice for some
 * days. The tick is not stored when it is clicked: BtnEvent_Skip just shows or hides the check
 * mark, and BtnEvent_OK reads that mark and writes the expiry date before closing. Refresh wipes
 * both the mark and the stored date, so it belongs to showing the notice, not to repainting it
 * while open.
 */
#include "ui/popups/pop_up_smart_shop_notice.h"

#include <chrono>
#include <utility>

#include "data/firebase_log_controller.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "game/color/color_set.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {
constexpr float kHeight = 640;
constexpr float kTickSize = 64;
// Shared by the tick box and the calendar page, so that both stay on one line when it is changed.
constexpr float kSkipY = -100;
}  // namespace

PopUp_SmartShopNotice& PopUp_SmartShopNotice::Build(engine::Node& layer, PopUpHooks hooks) {
  engine::Node& n = popups::PopUpNode(layer, "PopUp_SmartShopNotice");
  auto& p = n.add_component<PopUp_SmartShopNotice>();
  p.hooks_ = std::move(hooks);
  const popups::Panel panel = popups::BuildPanel(n, kHeight);
  p._texture_Wall = panel.wall;
  p._texture_Floor = panel.floor;
  // Placed from the panel's height: 640 / 2 - 80 puts the title at 240, and the OK button below
  // comes to -320 + 90 = -230.
  p._label_Title = &popups::TitleLabel(n, kHeight / 2 - 80, popups::kTitleBesideCrossWidth);
  p._label_Title->set_font_size(48);
  p._label_Comment = &popups::BodyLabel(n, 60);

  // The tick box, and beside it the calendar page of the three days.
  gui::Block tick = gui::RaisedBlock(n, "Button_Skip", {-44, kSkipY, -0.2f}, {kTickSize, kTickSize},
                                     16, ColorSet::Color_ButtonBase());
  p._button_Skip = tick.button;
  p._texture_Check = &gui::IconSprite(tick.floor->node(), "Check", {0, 0, -0.05f}, ui::Icon::Check,
                                      44, ColorSet::Color_ButtonFrame());
  engine::Node& days = n.create_child("Icon_SkipDays");
  days.set_local_position(engine::Vec3{44, kSkipY, -0.2f});
  gui::Sprite(days, "Page", {0, 0, 0}, ui::SpriteShape::RoundedRect, {60, 60},
              ColorSet::Color_ButtonFrame(), 10);
  gui::Sprite(days, "Sheet", {0, -6, -0.02f}, ui::SpriteShape::RoundedRect, {50, 38},
              ColorSet::Color_PopupBackGround(), 6);
  // The number comes from kSkipDays, so the page agrees with the time that BtnEvent_OK stores.
  gui::Label(days, "Label_Days", {0, -6, -0.04f}, 30, ColorSet::Color_ButtonFrame())
      .set_text(std::to_string(kSkipDays));

  popups::TextButton ok =
      popups::Button(n, "Button_OK", {0, -kHeight / 2 + 90}, popups::kButtonSize,
                     ColorSet_Common::Color_TextOrange(), ColorSet_Common::Color_TextWhite());
  p._button_OK = ok.block.button;
  p._label_OK = ok.label;
  popups::WireAnchors(p);
  return p;
}

void PopUp_SmartShopNotice::Initialize_PopUp() {
  if (_label_OK) _label_OK->set_text(TextSet::Btn_OK());
  if (_button_Skip) _button_Skip->set_on_click([this] { BtnEvent_Skip(); });
  if (_button_OK) _button_OK->set_on_click([this] { BtnEvent_OK(); });
  if (_texture_Check) _texture_Check->node().set_active(false);
  if (_texture_Wall) _texture_Wall->set_color(ColorSet::Color_ButtonFrame());
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_PopupBackGround());
}

// Initialize_PopUp leaves the title and message alone; they come from this call.
void PopUp_SmartShopNotice::SetString(const std::string& title, const std::string& comment) {
  if (_label_Title) _label_Title->set_text(title);
  if (_label_Comment) _label_Comment->set_text(comment);
}

void PopUp_SmartShopNotice::Refresh() {
  if (_texture_Wall) _texture_Wall->set_color(ColorSet::Color_ButtonFrame());
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_PopupBackGround());
  if (_texture_Check) _texture_Check->node().set_active(false);
  // Shown again: any earlier "skip" is over.
  Preferences::SetString(PreferenceKey_Config::ExpiredSmartShopNoticeSkipData, "");
}

// The check mark's own node is the one record of the tick. With no mark the answer is false, and
// OK then stores nothing.
bool PopUp_SmartShopNotice::isChecked() const {
  return _texture_Check && _texture_Check->node().active_self();
}

void PopUp_SmartShopNotice::BtnEvent_Skip() {
  if (_texture_Check) _texture_Check->node().set_active(!isChecked());
}

void PopUp_SmartShopNotice::BtnEvent_OK() {
  if (isChecked()) {
    // The hook can supply the clock; when it is empty, the platform's time is used. With kSkipDays
    // at 3, OK at 10:00 on the 1st stores 10:00 on the 4th.
    const platform::DateTime now = hooks_.Now ? hooks_.Now() : platform::now();
    Preferences::SetDateTime(PreferenceKey_Config::ExpiredSmartShopNoticeSkipData,
                             now + std::chrono::days{kSkipDays});
    FirebaseLogController::LogEvent({"SkipNotice"});
  }
  Close();
}

}  // namespace zintara
