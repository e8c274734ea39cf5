#include "ui/popups/pop_up_quit.h"

#include <utility>

#include "game/color/color_set.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

PopUp_Quit& PopUp_Quit::Build(engine::Node& layer, PopUpHooks hooks) {
  engine::Node& n = popups::PopUpNode(layer, "PopUp_Quit");
  auto& p = n.add_component<PopUp_Quit>();
  p.hooks_ = std::move(hooks);
  popups::Panel panel = popups::BuildPanel(n, 360);
  p._texture_Wall = panel.wall;
  p._texture_Floor = panel.floor;
  p._label_Title = &popups::TitleLabel(n, 70);
  popups::TextButton yes =
      popups::Button(n, "Button_Yes", {-135, -90}, popups::kButtonSize,
                     ColorSet_Common::Color_TextOrange(), ColorSet_Common::Color_TextWhite());
  popups::TextButton no =
      popups::Button(n, "Button_No", {135, -90}, popups::kButtonSize, ColorSet::Color_ButtonBase(),
                     ColorSet::Color_ButtonFrame());
  p._button_Yes = yes.block.button;
  p._label_Yes = yes.label;
  p._button_No = no.block.button;
  p._label_No = no.label;
  popups::WireAnchors(p);
  return p;
}

void PopUp_Quit::Initialize_PopUp() {
  if (_texture_Wall) _texture_Wall->set_color(ColorSet::Color_ButtonFrame());
  if (_label_Title) _label_Title->set_text(TextSet::Quit());
  if (_label_Yes) _label_Yes->set_text(TextSet::Yes());
  if (_label_No) _label_No->set_text(TextSet::No());
  if (_button_Yes)
    _button_Yes->set_on_click([this] { RunPopUpHook(hooks_.QuitApplication, "QuitApplication"); });
  if (_button_No) _button_No->set_on_click([this] { Close(); });
  Refresh();
}

void PopUp_Quit::Refresh() {
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_PopupBackGround());
}

}  // namespace zintara
