/*
 * Builds the alert card that a popup swaps in for its main panel, and later fills it.
 * BuildAlertPanel creates the card hidden and hands back pointers to its scene parts, without
 * wiring the OK button; BuildAlertCardAndClose adds the popup's close cross in front.
 * ShowAlertTexts repaints and writes the texts but does not show the card, so the caller has to
 * open it.
 */
#include "ui/popups/popup_alert_panel.h"

#include "data/font_holder.h"
#include "game/color/color_set.h"
#include "ui/popups/pop_up_look.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara::popups {

namespace {
constexpr float kInset = 24;
// The card stays below the popup's close block.
constexpr float kCrossRoom = 76;
// In front of the main panel's content.
constexpr float kPanelZ = -0.4f;
}  // namespace

AlertPanel BuildAlertPanel(engine::Node& popup, float floorHeight) {
  AlertPanel a;
  engine::Node& n = popup.create_child("Panel_Alert");
  n.set_local_position(engine::Vec3{0, 0, kPanelZ});
  a.panel = &n;
  const float width = kPanelWidth - 2 * kInset;
  // A floor 640 high gives a card 640 - 48 - 76 = 516 high, centred at -38, so it spans -296 to
  // 220. The cross room comes off the top only, because the centre drops by half of it.
  const float height = floorHeight - 2 * kInset - kCrossRoom;
  const float mid = -kCrossRoom / 2;
  a.background =
      &gui::Sprite(n, "Background", {0, mid, 0.05f}, ui::SpriteShape::RoundedRect, {width, height},
                   ColorSet::Color_Background(), kPanelRadius - kInset / 2);
  // Below the close block: as wide as the comment.
  a.title = &TitleLabel(n, mid + height / 2 - 80, width - 60);
  a.title->set_font_size(44);
  a.title->set_font(FontHolder::GetFont());
  a.comment = &BodyLabel(n, mid + 10, width - 60);
  a.comment->set_font(FontHolder::GetFont());
  TextButton ok = Button(n, "Button_OK", {0, mid - height / 2 + 80}, kButtonSize,
                         ColorSet_Common::Color_TextOrange(), ColorSet_Common::Color_TextWhite());
  a.ok = ok.block.button;
  a.okLabel = ok.label;
  n.set_active(false);
  return a;
}

AlertCardAndClose BuildAlertCardAndClose(engine::Node& popup, float floorHeight,
                                         const Panel& panel) {
  AlertCardAndClose out;
  out.alert = BuildAlertPanel(popup, floorHeight);
  gui::Block close = CloseCross(popup, panel);
  // Only the depth changes, x and y stay where CloseCross put them: -0.8 lies in front of the
  // card's -0.4.
  close.node->set_local_position(engine::Vec3{close.node->local_position().xy(), -0.8f});
  out.close = close.button;
  return out;
}

void ShowAlertTexts(const AlertPanel& a, const std::string& title, const std::string& comment) {
  if (a.background) a.background->set_color(ColorSet::Color_Background());
  for (ui::UILabel* l : {a.title, a.comment}) {
    if (!l) continue;
    l->set_color(ColorSet::Color_ButtonFrame());
    l->set_font(FontHolder::GetFont());
  }
  if (a.title) SetTitleText(*a.title, title);
  if (a.comment) SetBodyText(*a.comment, comment);
}

}  // namespace zintara::popups
