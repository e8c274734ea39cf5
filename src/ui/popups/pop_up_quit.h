#pragma once
// The quit question outside play: Yes ends the application, No closes.

#include "ui/popups/yes_no_pop_up.h"

namespace zintara {

class PopUp_Quit : public YesNoPopUp {
 public:
  static PopUp_Quit& Build(engine::Node& layer, PopUpHooks hooks);

  ui::UILabel* _label_Title = nullptr;

 protected:
  void Initialize_PopUp() override;
};

}  // namespace zintara
