#pragma once
// The note before the system's tracking-permission question: Next closes.

#include "ui/popups/pop_up.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class Popup_IosIDFA : public PopUp {
 public:
  static Popup_IosIDFA& Build(engine::Node& layer);
  void Refresh() override;

  ui::UISprite* texture_wall = nullptr;
  ui::UISprite* texture_floor = nullptr;
  ui::UILabel* label_Title = nullptr;
  ui::UILabel* label_Message = nullptr;
  ui::UIButton* btn_Next = nullptr;
  ui::UILabel* label_Next = nullptr;

 protected:
  void Initialize_PopUp() override;
};

}  // namespace zintara
