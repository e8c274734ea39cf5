#pragma once
// The store update question: Yes opens the store page and ends the
// application, No ends it. Once open it never closes (the manager refuses).

#include "ui/popups/pop_up.h"
#include "ui/popups/pop_up_hooks.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class PopUp_MarketUpdate : public PopUp {
 public:
  static PopUp_MarketUpdate& Build(engine::Node& layer, PopUpHooks hooks);
  void Refresh() override;

  ui::UISprite* _texture_Wall = nullptr;
  ui::UISprite* _texture_Floor = nullptr;
  ui::UILabel* _label_Desc = nullptr;
  ui::UILabel* _label_Yes = nullptr;
  ui::UILabel* _label_No = nullptr;
  ui::UIButton* _button_Yes = nullptr;
  ui::UIButton* _button_No = nullptr;

 protected:
  void Initialize_PopUp() override;

 private:
  PopUpHooks hooks_;
};

}  // namespace zintara
