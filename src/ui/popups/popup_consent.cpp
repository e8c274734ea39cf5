#include "ui/popups/popup_consent.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "game/color/color_set.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

Popup_Consent& Popup_Consent::Build(engine::Node& layer, PopUpHooks hooks) {
  engine::Node& n = popups::PopUpNode(layer, "Popup_Consent");
  auto& p = n.add_component<Popup_Consent>();
  p.hooks_ = std::move(hooks);
  popups::Panel panel = popups::BuildPanel(n, 760);
  p._texture_Wall = panel.wall;
  p._texture_Floor = panel.floor;
  p._label_Title = &popups::TitleLabel(n, 300);
  p._label_Title->set_font_size(48);
  p._label_Desc = &popups::BodyLabel(n, 40);
  p._label_Desc->set_font_size(26);
  popups::TextButton yes =
      popups::Button(n, "Button_Yes", {-135, -300}, popups::kButtonSize,
                     ColorSet_Common::Color_TextOrange(), ColorSet::Color_ButtonFrame());
  popups::TextButton no =
      popups::Button(n, "Button_No", {135, -300}, popups::kButtonSize, ColorSet::Color_ButtonBase(),
                     ColorSet::Color_ButtonFrame());
  p._button_Yes = yes.block.button;
  p._label_Yes = yes.label;
  p._button_No = no.block.button;
  p._label_No = no.label;
  popups::WireAnchors(p);
  return p;
}

void Popup_Consent::Initialize_PopUp() {
  if (_texture_Wall) _texture_Wall->set_color(ColorSet::Color_ButtonFrame());
  for (ui::UILabel* l : {_label_Title, _label_Desc, _label_Yes})
    if (l) l->set_color(ColorSet::Color_ButtonFrame());
  if (_label_Title) _label_Title->set_text(TextSet::ConsentTitle());
  if (_label_Desc) _label_Desc->set_text(TextSet::ConsentDesc());
  if (_label_Yes) _label_Yes->set_text(TextSet::ConsentYes());
  if (_label_No) _label_No->set_text(TextSet::ConsentNo());
  if (_button_Yes) _button_Yes->set_on_click([this] { Answer(true); });
  if (_button_No) _button_No->set_on_click([this] { Answer(false); });
  Refresh();
}

void Popup_Consent::Refresh() {
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_PopupBackGround());
}

void Popup_Consent::Answer(bool agreed) {
  Close();
  if (hooks_.ConsentAnswered)
    hooks_.ConsentAnswered(agreed);
  else
    spdlog::info("===== Popup_Consent: nothing is wired for the answer ({}); ignored", agreed);
}

}  // namespace zintara
