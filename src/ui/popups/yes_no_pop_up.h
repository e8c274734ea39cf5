#pragma once
// A panel popup answered with Yes (orange, on the left) or No (plain, on
// the right), side by side near the bottom of the panel.

#include <string>

#include "engine/math.h"
#include "ui/popups/panel_pop_up.h"
#include "ui/popups/pop_up_hooks.h"

namespace zintara::ui {
class UILabel;
}

namespace zintara {

class YesNoPopUp : public PanelPopUp {
 public:
  ui::UILabel* _label_Yes = nullptr;
  ui::UILabel* _label_No = nullptr;
  ui::UIButton* _button_Yes = nullptr;
  ui::UIButton* _button_No = nullptr;

 protected:
  // The two buttons centred on height `y`; `yesInk` colours the Yes label.
  void BuildAnswers(float y, engine::Color yesInk);
  // Paints the wall, sets the answers' texts and handlers, then refreshes.
  void SetUpAnswers(const std::string& yes, const std::string& no, Action onYes, Action onNo);

  PopUpHooks hooks_;
};

}  // namespace zintara
