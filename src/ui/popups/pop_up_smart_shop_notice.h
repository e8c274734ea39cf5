#pragma once
// The shopping promotion's notice: a title and a message from the backend,
// OK, and a tick box to keep the notice hidden for the next three days. The
// box is marked with a small calendar page showing "3", so it reads the same
// in both languages.

#include <string>

#include "ui/popups/pop_up.h"
#include "ui/popups/pop_up_hooks.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class PopUp_SmartShopNotice : public NoticePopUp {
 public:
  static constexpr int kSkipDays = 3;

  static PopUp_SmartShopNotice& Build(engine::Node& layer, PopUpHooks hooks);

  void SetString(const std::string& title, const std::string& comment) override;
  // Clears the tick and the stored skip date; recolours.
  void Refresh() override;

  bool isChecked() const;

  ui::UISprite* _texture_Wall = nullptr;
  ui::UISprite* _texture_Floor = nullptr;
  ui::UISprite* _texture_Check = nullptr;
  ui::UIButton* _button_OK = nullptr;
  ui::UILabel* _label_OK = nullptr;
  ui::UIButton* _button_Skip = nullptr;
  ui::UILabel* _label_Title = nullptr;
  ui::UILabel* _label_Comment = nullptr;

 protected:
  void Initialize_PopUp() override;

 private:
  void BtnEvent_Skip();
  void BtnEvent_OK();

  PopUpHooks hooks_;
};

}  // namespace zintara
