#include "ui/popups/pop_up_market_update.h"

#include <utility>

#include "data/app_config.h"
#include "game/color/color_set.h"
#include "ui/popups/open_url.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

PopUp_MarketUpdate& PopUp_MarketUpdate::Build(engine::Node& layer, PopUpHooks hooks) {
  engine::Node& n = popups::PopUpNode(layer, "PopUp_MarketUpdate");
  auto& p = n.add_component<PopUp_MarketUpdate>();
  p.hooks_ = std::move(hooks);
  popups::Panel panel = popups::BuildPanel(n, 440);
  p._texture_Wall = panel.wall;
  p._texture_Floor = panel.floor;
  p._label_Desc = &popups::BodyLabel(n, 70);
  popups::TextButton yes =
      popups::Button(n, "Button_Yes", {-135, -130}, popups::kButtonSize,
                     ColorSet_Common::Color_TextOrange(), ColorSet_Common::Color_TextWhite());
  popups::TextButton no =
      popups::Button(n, "Button_No", {135, -130}, popups::kButtonSize, ColorSet::Color_ButtonBase(),
                     ColorSet::Color_ButtonFrame());
  p._button_Yes = yes.block.button;
  p._label_Yes = yes.label;
  p._button_No = no.block.button;
  p._label_No = no.label;
  popups::WireAnchors(p);
  return p;
}

void PopUp_MarketUpdate::Initialize_PopUp() {
  if (_texture_Wall) _texture_Wall->set_color(ColorSet::Color_ButtonFrame());
  if (_label_Desc) _label_Desc->set_text(TextSet::MarketUpdateDesc());
  if (_label_Yes) _label_Yes->set_text(TextSet::MarketUpdateYes());
  if (_label_No) _label_No->set_text(TextSet::Quit());
  if (_button_Yes)
    _button_Yes->set_on_click([this] {
      OpenURL(AppConfig::Market_URL());
      RunPopUpHook(hooks_.QuitApplication, "QuitApplication");
    });
  if (_button_No)
    _button_No->set_on_click([this] { RunPopUpHook(hooks_.QuitApplication, "QuitApplication"); });
  Refresh();
}

void PopUp_MarketUpdate::Refresh() {
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_PopupBackGround());
}

}  // namespace zintara
