/*
 * Lays out a panel with an icon and two buttons, and gives each button its action. Build makes the
 * nodes and stores their pointers, while Initialize_PopUp sets the texts and handlers and then
 * calls Refresh. Resuming needs nothing but Close; going back to the title leaves the scene change
 * to a hook and does not call Close itself.
 */
#include "ui/popups/pop_up_pause.h"

#include <utility>

#include "data/user_data.h"
#include "game/color/color_set.h"
#include "game/core/in_game_imp.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"

namespace zintara {

PopUp_Pause& PopUp_Pause::Build(engine::Node& layer, PopUpHooks hooks) {
  engine::Node& n = popups::PopUpNode(layer, "PopUp_Pause");
  auto& p = n.add_component<PopUp_Pause>();
  // Kept in the component because BackToTitle runs long after Build's own parameter is gone.
  p.hooks_ = std::move(hooks);
  p.BuildPanel(420);
  gui::IconSprite(n, "Icon_Pause", {0, 120, -0.1f}, ui::Icon::Pause, 96,
                  ColorSet::Color_ButtonFrame());
  popups::TextButton resume =
      popups::Button(n, "Button_Resume", {0, -10}, popups::kWideButtonSize,
                     ColorSet_Common::Color_TextOrange(), ColorSet_Common::Color_TextWhite());
  popups::TextButton back =
      popups::Button(n, "Button_BackToTitle", {0, -130}, popups::kWideButtonSize,
                     ColorSet::Color_ButtonBase(), ColorSet::Color_ButtonFrame());
  p._button_Resume = resume.block.button;
  p._label_Resume = resume.label;
  p._button_BackToTitle = back.block.button;
  p._label_BackToTitle = back.label;
  popups::WireAnchors(p);
  return p;
}

void PopUp_Pause::Initialize_PopUp() {
  PaintWall();
  if (_label_BackToTitle) _label_BackToTitle->set_text(TextSet::BackToTitle());
  if (_label_Resume) _label_Resume->set_text(TextSet::Resume());
  if (_button_BackToTitle) _button_BackToTitle->set_on_click([this] { BackToTitle(); });
  if (_button_Resume) _button_Resume->set_on_click([this] { Close(); });
  Refresh();
}

void PopUp_Pause::BackToTitle() {
  // The best score is saved before the fade starts.
  const int score = InGame_Imp::CurrentScore();
  // Only a strictly higher score is written: with a best of 50, a score of 50 leaves the stored
  // value alone and 51 replaces it.
  if (score > UserData::Score_Best()) UserData::set_Score_Best(score);
  RunPopUpHook(hooks_.BackToTitle, "BackToTitle");
}

}  // namespace zintara
