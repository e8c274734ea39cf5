#pragma once
// The settings popup: sound, the aim guide's contact point and dark mode,
// each On / Off with the option in force in green; the privacy policy page;
// Close. Every change takes effect at once and refreshes the popup, so a
// dark-mode switch shows on the popup itself too.

#include "ui/popups/pop_up.h"
#include "ui/popups/pop_up_hooks.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class PopUp_Setting : public PopUp {
 public:
  // The privacy page's path on the maker's service host.
  static constexpr const char* kPolicyPath = "/policy/com.Brellin36.Zintara";

  static PopUp_Setting& Build(engine::Node& layer, PopUpHooks hooks);
  void Refresh() override;

  ui::UISprite* _texture_Wall = nullptr;
  ui::UISprite* _texture_Floor = nullptr;
  ui::UILabel* _label_Title = nullptr;
  ui::UILabel* _label_Sound = nullptr;
  ui::UILabel* _label_Sound_On = nullptr;
  ui::UILabel* _label_Sound_Off = nullptr;
  ui::UIButton* _button_Sound_On = nullptr;
  ui::UIButton* _button_Sound_Off = nullptr;
  ui::UILabel* _label_ContactPoint = nullptr;
  ui::UILabel* _label_ContactPoint_On = nullptr;
  ui::UILabel* _label_ContactPoint_Off = nullptr;
  ui::UIButton* _button_ContactPoint_On = nullptr;
  ui::UIButton* _button_ContactPoint_Off = nullptr;
  ui::UILabel* _label_Close = nullptr;
  ui::UIButton* _button_Close = nullptr;
  ui::UILabel* DarkModeTitle = nullptr;
  ui::UILabel* DarkModeOnLabel = nullptr;
  ui::UILabel* DarkModeOffLabel = nullptr;
  ui::UIButton* DarkModeOnBtn = nullptr;
  ui::UIButton* DarkModeOffBtn = nullptr;
  ui::UILabel* PolicyTitle = nullptr;  // may be absent
  ui::UIButton* PolicyBtn = nullptr;   // may be absent

 protected:
  void Initialize_PopUp() override;

 private:
  void SetSound(bool on);
  void SetContactPoint(bool on);
  void SetDarkMode(bool on);
  void OpenPolicy();
  // Recolours the panel and the wall and floor of every block in it.
  void RecolourBlocks();

  PopUpHooks hooks_;
};

}  // namespace zintara
