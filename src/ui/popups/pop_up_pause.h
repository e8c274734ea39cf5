#pragma once
// The pause popup: back to the title (saving a new best score first) or
// resume (the game resumes when the popup layer resets).

#include "ui/popups/panel_pop_up.h"
#include "ui/popups/pop_up_hooks.h"

namespace zintara::ui {
class UILabel;
}

namespace zintara {

class PopUp_Pause : public PanelPopUp {
 public:
  static PopUp_Pause& Build(engine::Node& layer, PopUpHooks hooks);

  ui::UILabel* _label_BackToTitle = nullptr;
  ui::UILabel* _label_Resume = nullptr;
  ui::UIButton* _button_BackToTitle = nullptr;
  ui::UIButton* _button_Resume = nullptr;

 protected:
  void Initialize_PopUp() override;

 private:
  void BackToTitle();
  PopUpHooks hooks_;
};

}  // namespace zintara
