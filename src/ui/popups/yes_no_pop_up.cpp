/*
 * Places a pair of answer buttons and later gives them their texts and actions. BuildAnswers
 * stores the button and label pointers that SetUpAnswers works on, so it has to run first; until
 * then SetUpAnswers skips the null pointers and the answers stay unwired.
 */
#include "ui/popups/yes_no_pop_up.h"

#include <utility>

#include "game/color/color_set.h"
#include "ui/popups/pop_up_look.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"

namespace zintara {

void YesNoPopUp::BuildAnswers(float y, engine::Color yesInk) {
  engine::Node& n = node();
  const popups::TextButton yes = popups::Button(n, "Button_Yes", {-135, y}, popups::kButtonSize,
                                                ColorSet_Common::Color_TextOrange(), yesInk);
  const popups::TextButton no =
      popups::Button(n, "Button_No", {135, y}, popups::kButtonSize, ColorSet::Color_ButtonBase(),
                     ColorSet::Color_ButtonFrame());
  _button_Yes = yes.block.button;
  _label_Yes = yes.label;
  _button_No = no.block.button;
  _label_No = no.label;
}

void YesNoPopUp::SetUpAnswers(const std::string& yes, const std::string& no, Action onYes,
                              Action onNo) {
  PaintWall();
  if (_label_Yes) _label_Yes->set_text(yes);
  if (_label_No) _label_No->set_text(no);
  if (_button_Yes) _button_Yes->set_on_click(std::move(onYes));
  if (_button_No) _button_No->set_on_click(std::move(onNo));
  // Comes last so that a derived popup's Refresh already finds the new texts and handlers in
  // place.
  Refresh();
}

}  // namespace zintara
