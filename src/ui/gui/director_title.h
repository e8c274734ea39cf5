#pragma once
// The title page: the play button, the skip button that starts at the
// rounded best score ("200 PLAY", hidden while that is 0), and round buttons
// to rate the game, share it and see the ranking, plus the backup button
// while the backup feature is on.

#include "engine/node.h"
#include "ui/gui/gui_hooks.h"

namespace zintara::ui {
class UIButton;
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class Director_Title : public engine::Component {
 public:
  // Colours, texts and press handlers; `hooks` must outlive the page.
  void Initialize(const GUIHooks& hooks);
  // The colours that differ between the light and the dark palette.
  void SetDarkMode();
  // Re-formats the skip label, then Direct.
  void Refresh();
  // Shows the skip button only while the skip turn is above 0.
  void Direct();
  void Reset() {}
  // Every frame: the backup button follows the remote feature flag.
  void MoveNext();

  ui::UISprite* _texture_Rating = nullptr;
  ui::UISprite* _texture_Share = nullptr;
  ui::UISprite* _texture_Ranking = nullptr;
  ui::UISprite* _texture_Play = nullptr;
  ui::UISprite* _texture_PlaySkip = nullptr;
  ui::UISprite* _texture_Rating_Icon = nullptr;
  ui::UISprite* _texture_Share_Icon = nullptr;
  ui::UISprite* _texture_Ranking_Icon = nullptr;
  ui::UISprite* _texture_AD = nullptr;
  ui::UILabel* _label_Rating = nullptr;
  ui::UILabel* _label_Share = nullptr;
  ui::UILabel* _label_Ranking = nullptr;
  ui::UILabel* _label_Play = nullptr;
  ui::UILabel* _label_PlaySkip = nullptr;
  ui::UIButton* _button_Rating = nullptr;
  ui::UIButton* _button_Share = nullptr;
  ui::UIButton* _button_Ranking = nullptr;
  ui::UIButton* _button_Play = nullptr;
  ui::UIButton* _button_PlaySkip = nullptr;
  ui::UIButton* _button_BackUp = nullptr;
  ui::UILabel* _label_BackUp = nullptr;
  ui::UISprite* _icon_BackUp = nullptr;

  // Builds the page under `parent` and wires it.
  static Director_Title& Build(engine::Node& parent);

 private:
  void ButtonResponse_Play();
  void ButtonResponse_PlaySkip();
  void ButtonResponse_Rating();
  void ButtonResponse_Share();
  void ButtonResponse_Ranking();
  void ButtonResponse_BackUp();

  const GUIHooks* hooks_ = nullptr;
};

}  // namespace zintara
