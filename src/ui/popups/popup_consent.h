#pragma once
// The consent to data collection: Yes or No records that the question was
// answered, closes, and hands the answer to the application (which passes
// it to the data-collection SDK; a failing call is logged and ignored there).

#include "ui/popups/pop_up.h"
#include "ui/popups/pop_up_hooks.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class Popup_Consent : public PopUp {
 public:
  static Popup_Consent& Build(engine::Node& layer, PopUpHooks hooks);
  void Refresh() override;

  ui::UISprite* _texture_Wall = nullptr;
  ui::UISprite* _texture_Floor = nullptr;
  ui::UILabel* _label_Title = nullptr;
  ui::UILabel* _label_Desc = nullptr;
  ui::UILabel* _label_Yes = nullptr;
  ui::UILabel* _label_No = nullptr;
  ui::UIButton* _button_Yes = nullptr;
  ui::UIButton* _button_No = nullptr;

 protected:
  void Initialize_PopUp() override;

 private:
  void Answer(bool agreed);
  PopUpHooks hooks_;
};

}  // namespace zintara
