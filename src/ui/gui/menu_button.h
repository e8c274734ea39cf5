#pragma once
// The menu buttons of the top bar and the drawer. A MenuButton ties the
// toolkit button on its node to one press action given by the GUI root,
// reports each press to analytics ("IngameSceneMenuBtn" + the action's name)
// and colours itself for the light and the dark look.
//
//   pause.Initialize([] { Callback_OpenPause(); }, "Callback_OpenPause");

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/node.h"

namespace zintara::ui {
class UIButton;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class MenuButton : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Keeps the action, colours the button and, with an action, makes it the
  // button's only press handler. `actionName` names the event.
  void Initialize(Action touchCallback, std::string actionName = {});
  // Colours again (after a dark-mode switch).
  virtual void Refresh() {}

  ui::UIButton* _button = nullptr;

  // White in the light look, the palette's background in the dark one.
  static engine::Color BackdropColor();

 protected:
  virtual void Initialize_Button() {}
  void ButtonResponse_Touch();

  Action _callback_Touch;
  std::string _actionName;
};

// A raised block on a backdrop: how to play, leaderboard, pause, setting.
class MenuButton_Raised : public MenuButton {
 public:
  void Refresh() override;

  ui::UISprite* _texture_Wall = nullptr;
  ui::UISprite* _texture_Floor = nullptr;
  ui::UISprite* _texture_Icon = nullptr;
  ui::UISprite* BG = nullptr;

 protected:
  void Initialize_Button() override;
};

class MenuButton_HowToPlay : public MenuButton_Raised {};
class MenuButton_Leaderboard : public MenuButton_Raised {};
class MenuButton_Pause : public MenuButton_Raised {};
class MenuButton_Setting : public MenuButton_Raised {
 protected:
  void Initialize_Button() override;
};

// A raised block whose icon is cut out in the backdrop's colour: more games
// and the promotion offer wall.
class MenuButton_CutOut : public MenuButton_Raised {
 public:
  void Refresh() override;

 protected:
  void Initialize_Button() override;
};

class MenuButton_MoreGames : public MenuButton_CutOut {};
class MenuButton_SmartShop : public MenuButton_CutOut {};

// A round backdrop with the sign-in figure in the backdrop's colour.
class MenuButton_Login : public MenuButton {
 public:
  void Refresh() override;

  ui::UISprite* Sprite_Icon = nullptr;
  ui::UISprite* BG = nullptr;

 protected:
  void Initialize_Button() override;
};

}  // namespace zintara
