#pragma once
// The single alert popup of the queue: title, comment and main-button label
// by kind, and by kind what its two buttons do. A Force_Update alert cannot
// be dismissed: its close button is hidden and its OK only opens the store.

#include "ui/popups/alert_pop_up_type.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/pop_up_hooks.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class Popup_Alert : public AlertPopUp {
 public:
  // Builds the alert's scene under the popup layer.
  static Popup_Alert& Build(engine::Node& layer, PopUpHooks hooks);

  void SetString(AlertPopUpType type) override;
  void CloseSystemPopup() override;
  void Refresh() override;

  AlertPopUpType type() const { return _type; }

  // Wired in the scene.
  ui::UISprite* texture_wall = nullptr;
  ui::UISprite* texture_floor = nullptr;
  ui::UIButton* btn_Retry = nullptr;
  ui::UIButton* btn_Close = nullptr;
  ui::UILabel* label_BtnTry = nullptr;
  ui::UILabel* label_Title = nullptr;
  ui::UILabel* label_Comment = nullptr;

 protected:
  void Initialize_PopUp() override;

 private:
  void BtnEvent_Retry();
  void BtnEvent_Close();

  PopUpHooks hooks_;
  AlertPopUpType _type = AlertPopUpType::None;
};

}  // namespace zintara
