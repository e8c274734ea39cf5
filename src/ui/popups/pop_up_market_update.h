#pragma once
// The store update question: Yes opens the store page and ends the
// application, No ends it. Once open it never closes (the manager refuses).

#include "ui/popups/yes_no_pop_up.h"

namespace zintara {

class PopUp_MarketUpdate : public YesNoPopUp {
 public:
  static PopUp_MarketUpdate& Build(engine::Node& layer, PopUpHooks hooks);

  ui::UILabel* _label_Desc = nullptr;

 protected:
  void Initialize_PopUp() override;
};

}  // namespace zintara
