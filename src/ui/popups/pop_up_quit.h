#pragma once
// The quit question outside play: Yes ends the application, No closes.

#include "ui/popups/pop_up.h"
#include "ui/popups/pop_up_hooks.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class PopUp_Quit : public PopUp {
 public:
  static PopUp_Quit& Build(engine::Node& layer, PopUpHooks hooks);
  void Refresh() override;

  ui::UISprite* _texture_Wall = nullptr;
  ui::UISprite* _texture_Floor = nullptr;
  ui::UILabel* _label_Title = nullptr;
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
