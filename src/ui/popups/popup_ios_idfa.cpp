/*
 * Shows a title, a message and one Next button that closes the popup: Build creates the scene
 * parts and keeps pointers to them, and Initialize_PopUp writes the texts, binds the button and
 * paints the floor by way of Refresh.
 */
#include "ui/popups/popup_ios_idfa.h"

#include "game/color/color_set.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

Popup_IosIDFA& Popup_IosIDFA::Build(engine::Node& layer) {
  engine::Node& n = popups::PopUpNode(layer, "Popup_IosIDFA");
  auto& p = n.add_component<Popup_IosIDFA>();
  popups::Panel panel = popups::BuildPanel(n, 600);
  p.texture_wall = panel.wall;
  p.texture_floor = panel.floor;
  p.label_Title = &popups::TitleLabel(n, 220);
  p.label_Title->set_font_size(48);
  p.label_Message = &popups::BodyLabel(n, 30);
  popups::TextButton next =
      popups::Button(n, "Button_Next", {0, -210}, popups::kWideButtonSize,
                     ColorSet_Common::Color_TextOrange(), ColorSet_Common::Color_TextWhite());
  p.btn_Next = next.block.button;
  p.label_Next = next.label;
  popups::WireAnchors(p);
  return p;
}

void Popup_IosIDFA::Initialize_PopUp() {
  if (texture_wall) texture_wall->set_color(ColorSet::Color_ButtonFrame());
  if (label_Title) label_Title->set_text(TextSet::IosIDFA_Title());
  if (label_Message) label_Message->set_text(TextSet::IosIDFA_Message());
  if (label_Next) label_Next->set_text(TextSet::IosIDFA_Next());
  if (btn_Next) btn_Next->set_on_click([this] { Close(); });
  Refresh();
}

// Repaints the floor alone; the wall's colour is set in Initialize_PopUp, which also calls this so
// that a new popup starts with both painted.
void Popup_IosIDFA::Refresh() {
  if (texture_floor) texture_floor->set_color(ColorSet::Color_PopupBackGround());
}

}  // namespace zintara
