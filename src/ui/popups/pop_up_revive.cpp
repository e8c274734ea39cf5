/*
 * Offers a revive for as long as a countdown runs. Refresh starts the count, ui_advance moves it
 * on with game time, and three events end it: the revive button, the cross and the count running
 * out. Each of them clears counting_ before calling Close, so a later ui_advance returns at once
 * and cannot close the popup a second time.
 */
#include "ui/popups/pop_up_revive.h"

#include <spdlog/spdlog.h>

#include <string>

#include "game/color/color_set.h"
#include "game/field/revive_controller.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

PopUp_Revive& PopUp_Revive::Build(engine::Node& layer) {
  engine::Node& n = popups::PopUpNode(layer, "PopUp_Revive");
  auto& p = n.add_component<PopUp_Revive>();
  popups::Panel panel = popups::BuildPanel(n, 600);
  p._texture_Wall = panel.wall;
  p.BG = panel.floor;
  p._titleLabel = &popups::TitleLabel(n, 210, popups::kTitleBesideCrossWidth);
  auto& ring = gui::Sprite(n, "CountDownRing", {0, 30, -0.1f}, ui::SpriteShape::Ring, {200, 200},
                           ColorSet::Color_Ball());
  ring.set_ring_thickness(14);
  p._countDownLabel =
      &gui::Label(n, "Label_CountDown", {0, 30, -0.2f}, 96, ColorSet::Color_ButtonFrame());
  popups::TextButton revive =
      popups::Button(n, "Button_Revive", {0, -185}, popups::kWideButtonSize,
                     ColorSet_Common::Color_TextOrange(), ColorSet_Common::Color_TextWhite());
  p._adViewBtn = revive.block.button;
  p._adViewBtnLabel = revive.label;
  p._adIconObject = &gui::IconSprite(revive.block.floor->node(), "AdIcon", {-150, 0, -0.05f},
                                     ui::Icon::Star, 48, ColorSet_Common::Color_TextWhite())
                         .node();
  p._closeBtn = popups::CloseCross(n, panel).button;
  popups::WireAnchors(p);
  return p;
}

void PopUp_Revive::Initialize_PopUp() {
  if (_titleLabel) _titleLabel->set_text(TextSet::RevivePopup_Title());
  if (_adViewBtnLabel) {
    _adViewBtnLabel->set_text(TextSet::Btn_Revive());
    // With the icon hidden below, the label is put at its parent's origin.
    _adViewBtnLabel->node().set_local_position(engine::Vec3{0, 0, 0});
  }
  if (_adIconObject) _adIconObject->set_active(false);
  if (_adViewBtn) _adViewBtn->set_on_click([this] { Revive(); });
  if (_closeBtn)
    _closeBtn->set_on_click([this] {
      spdlog::info("PopUP_Revive._closeBtn onClick");
      counting_ = false;
      Close();
    });
}

// Initialize_PopUp does not start the count, so the popup stays still until this runs.
void PopUp_Revive::Refresh() {
  if (BG) BG->set_color(ColorSet::Color_PopupBackGround());
  if (_texture_Wall) _texture_Wall->set_color(ColorSet::Color_ButtonFrame());
  count_ = kCountFrom;
  elapsed_ = 0;
  counting_ = true;
  ShowCount();
}

void PopUp_Revive::ShowCount() {
  if (_countDownLabel) _countDownLabel->set_text(std::to_string(count_));
}

// The first number stays for 1.25 s, and 0 is shown as long as the others: it appears after 12.5 s
// and the popup closes after 13.75 s.
void PopUp_Revive::ui_advance(float /*real_dt*/, float game_dt) {
  if (!counting_) return;
  elapsed_ += game_dt;
  // A long frame may cover several steps: 3 s from a fresh start takes two, showing 8, and keeps
  // 0.5 s for the next frame. Testing counting_ as well ends the loop once Close has been called.
  while (counting_ && elapsed_ >= kCountStep) {
    elapsed_ -= kCountStep;
    if (count_ > 0) {
      --count_;
      ShowCount();
    } else {
      counting_ = false;
      Close();
    }
  }
}

void PopUp_Revive::Revive() {
  counting_ = false;
  if (ReviveController* c = ReviveController::Instance())
    c->set_IsActive(true);
  else
    spdlog::warn("===== PopUp_Revive: no revive controller; the revive is not granted");
  Close();
}

}  // namespace zintara
