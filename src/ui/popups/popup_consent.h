#pragma once
// The consent to data collection: Yes or No records that the question was
// answered, closes, and hands the answer to the application (which passes
// it to the data-collection SDK; a failing call is logged and ignored there).

#include "ui/popups/yes_no_pop_up.h"

namespace zintara {

class Popup_Consent : public YesNoPopUp {
 public:
  static Popup_Consent& Build(engine::Node& layer, PopUpHooks hooks);

  ui::UILabel* _label_Title = nullptr;
  ui::UILabel* _label_Desc = nullptr;

 protected:
  void Initialize_PopUp() override;

 private:
  void Answer(bool agreed);
};

}  // namespace zintara
