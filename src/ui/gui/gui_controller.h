#pragma once
// The root of the GUI over the play field: the title page, the score bar,
// the game-over screen, the menu buttons and the popup manager. It keeps
// the GUI's state (title, tutorial, in game, game over), shows the elements
// each state has, routes the menu buttons to their actions and forwards
// score changes. GUIController_Imp is the single concrete one.
//
//   auto& gui = GUIController_Imp::Build(ui_root);
//   gui.Initialize(context, hooks);
//   gui.Enter_Title();
//   ...once per frame: gui.MoveNext();

#include <functional>

#include "engine/node.h"
#include "ui/gui/gui_hooks.h"
#include "ui/popups/pop_up_controller.h"

namespace zintara::engine {
class Time;
class TaskList;
}  // namespace zintara::engine

namespace zintara::ui {
class UIRoot;
class UIPanel;
}  // namespace zintara::ui

namespace zintara {

class Director_Title;
class Director_GameOver;
class GUI_Score;
class MenuButton;
class MenuButton_Flexible;
class MenuButton_Multiple;
class MenuButton_PowerMode;
class PopUpController_Imp;
class ShooterModeButton;

class GUIController : public engine::Component {
 public:
  using Action = std::function<void()>;
  enum class State { TITLE = 0, TUTORIAL = 1, INGAME = 2, GAMEOVER = 3 };

  struct Context {
    const engine::Time* time = nullptr;       // game and real frame time
    engine::TaskList* frame_tasks = nullptr;  // advanced once per frame by the engine
    PopUpServices popups;                     // its time and frame_tasks are filled in
  };

  // Screens of this width-to-height ratio get the wide layout.
  static bool IsWideLayout(int screenWidth, int screenHeight);

  ~GUIController() override;

  // One-time set-up; `hooks` is kept.
  void Initialize(Context context, GUIHooks hooks);

  void Enter_Title();
  void Enter_Tutorial();
  void Enter_InGame();
  void Enter_GameOver(int finalScore, bool isNewRecord, Action endCallback);
  void UpdateScore(int score, int delta, bool isNewRecord);
  // In play the pause button; elsewhere the quit popup.
  void DoEscape();
  // Once per frame: popups, score, game over, then the concrete hook.
  void MoveNext();
  // Recolours every menu button after a dark-mode switch.
  void SetDarkMode();
  void CheckSpeedMode();
  void CheckPowerMode();
  void Reset() { Reset_Instance(); }

  State currentState() const { return _currentState; }
  const GUIHooks& hooks() const { return hooks_; }
  bool wideLayout() const { return wide_; }

  // The shooter finds the mode buttons through these.
  ShooterModeButton* speedModeButton() const;
  ShooterModeButton* powerModeButton() const;

  // Wired in the scene.
  engine::Node* _topBar = nullptr;
  engine::Node* _modeButtons = nullptr;
  Director_Title* _title = nullptr;
  GUI_Score* _score = nullptr;
  Director_GameOver* _gameOver = nullptr;
  MenuButton* _howToPlay = nullptr;
  MenuButton* _leaderboard = nullptr;
  MenuButton* _pause = nullptr;
  MenuButton* _setting = nullptr;
  MenuButton_Multiple* _multiple = nullptr;
  MenuButton_PowerMode* PowerMode = nullptr;
  MenuButton* MoreGames = nullptr;
  MenuButton* Login = nullptr;
  MenuButton* _smartShop = nullptr;
  MenuButton_Flexible* Flexible = nullptr;
  ui::UIPanel* _flexiblePanel = nullptr;
  engine::Node* _settingSlot = nullptr;
  engine::Node* _moreGamesTitleSlot = nullptr;
  PopUpController_Imp* _popUp = nullptr;
  ui::UIRoot* _uiRoot = nullptr;

 protected:
  virtual void Initialize_Instance() {}
  virtual void Reset_Instance() {}
  virtual void Refresh_Instance() {}
  virtual void MoveNext_Instance() {}

  void Callback_OpenHowToPlay();
  void Callback_OpenLeaderboard();
  void Callback_OpenPause();
  void Callback_Setting();
  void Callback_Multiple();
  void Callback_PowerMode();
  void Callback_MoreGames();
  void Callback_Login();
  void Callback_SmartShop();

 private:
  void ChangeState(State state);
  void Refresh();
  void ApplyWideLayout();
  // Hides a button, opens its popup, and shows it again when nothing opened.
  void HideAndOpen(MenuButton* button, bool (*open)());

  Context context_;
  GUIHooks hooks_;
  State _currentState = State::TITLE;
  bool wide_ = false;
  bool initialized_ = false;
};

class GUIController_Imp : public GUIController {
 public:
  ~GUIController_Imp() override;

  static GUIController_Imp* _instance;

  // Hides the how-to-play button and opens the tutorial at once.
  static void OpenHowToPlay();

  // Builds the whole GUI under `root`: menu layer, title page, game-over
  // screen and the popup layer with its manager.
  static GUIController_Imp& Build(ui::UIRoot& root);

 protected:
  void Initialize_Instance() override;
};

}  // namespace zintara
