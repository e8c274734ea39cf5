/*
 * Drives the GUI from a single state: each Enter method goes through ChangeState, which resets the
 * popups, stores the state and lets Refresh work out what is visible and where. Initialize must
 * succeed first, as it hands the clock, task list and hooks to the children and gives the menu
 * buttons their callbacks. Those callbacks ask the hooks whether an action is possible, then open
 * a popup, run a hook or show an alert. MoveNext advances the parts once per frame. The concrete
 * class adds a static pointer to the current controller, for callers that hold no reference.
 */
#include "ui/gui/gui_controller.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "ui/gui/director_game_over.h"
#include "ui/gui/director_title.h"
#include "ui/gui/gui_score.h"
#include "ui/gui/menu_button.h"
#include "ui/gui/menu_button_flexible.h"
#include "ui/gui/menu_button_modes.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/toolkit/ui_anchor.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_root.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

// Null until an Initialize call gets to its end, and again once the registered controller is
// destroyed.
GUIController_Imp* GUIController_Imp::_instance = nullptr;

namespace {

void Show(MenuButton* b, bool on) {
  if (b) b->node().set_active(on);
}

// Places `node` at a world position, keeping its own depth.
void PlaceAt(engine::Node& node, engine::Vec2 world) {
  // Local positions are relative to the parent, so the world point is converted through it;
  // without a parent the two are the same.
  engine::Vec2 local = node.parent() ? node.parent()->inverse_transform_point(world) : world;
  node.set_local_position(engine::Vec3{local, node.local_position().z});
}

}  // namespace

bool GUIController::IsWideLayout(int screenWidth, int screenHeight) {
  // Also keeps the division below away from a zero height.
  if (screenWidth <= 0 || screenHeight <= 0) return false;
  float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  // The lower bound is exclusive and the upper inclusive: 768x1024 gives 0.75 and is wide,
  // 1080x1920 gives 0.5625 and is not, and neither is a square screen.
  return ratio > 0.65f && ratio <= 0.75f;
}

GUIController::~GUIController() = default;

ShooterModeButton* GUIController::speedModeButton() const {
  // Converting to the base pointer needs the full class, which the header only forward-declares.
  return _multiple;
}

ShooterModeButton* GUIController::powerModeButton() const {
  return PowerMode;
}

void GUIController::Initialize(Context context, GUIHooks hooks) {
  context_ = std::move(context);
  hooks_ = std::move(hooks);
  // On this return no child is initialised and _instance is not set by this call, so OpenHowToPlay
  // won't find this controller.
  if (!context_.time || !context_.frame_tasks || !_uiRoot) {
    spdlog::error("===== GUIController: Initialize without clock, task list or GUI root");
    return;
  }
  // Labels follow the font holder's current font when they draw (the
  // toolkit's default), so the language's font reaches every one of them.
  ApplyWideLayout();
  // Passes the member, not the moved-from parameter: the title page keeps its address, so the
  // controller has to outlive the page.
  if (_title) _title->Initialize(hooks_);
  if (_score) _score->Initialize();
  if (_gameOver) _gameOver->Initialize(*context_.time, hooks_);
  if (Flexible) Flexible->Setup(*context_.time, *context_.frame_tasks, *_uiRoot);
  // Setup comes before the init calls below. The casts give the list one common element type.
  for (MenuButton_Mode* m :
       {static_cast<MenuButton_Mode*>(_multiple), static_cast<MenuButton_Mode*>(PowerMode)})
    if (m) m->Setup(*context_.time, *context_.frame_tasks);

  auto init = [](MenuButton* b, MenuButton::Action a, const char* name) {
    if (b) b->Initialize(std::move(a), name);
  };
  init(
      _howToPlay, [this] { Callback_OpenHowToPlay(); }, "Callback_OpenHowToPlay");
  init(
      _leaderboard, [this] { Callback_OpenLeaderboard(); }, "Callback_OpenLeaderboard");
  init(
      _pause, [this] { Callback_OpenPause(); }, "Callback_OpenPause");
  init(
      _setting, [this] { Callback_Setting(); }, "Callback_Setting");
  init(
      _multiple, [this] { Callback_Multiple(); }, "Callback_Multiple");
  init(
      PowerMode, [this] { Callback_PowerMode(); }, "Callback_PowerMode");
  init(
      MoreGames, [this] { Callback_MoreGames(); }, "Callback_MoreGames");
  init(
      Login, [this] { Callback_Login(); }, "Callback_Login");
  // An empty action: a press on this button runs no callback of the controller.
  init(Flexible, nullptr, "");
  // The promotion offer wall exists on Android only; elsewhere its button stays hidden.
  if (_smartShop) {
    // Tested directly instead of through AskHook, so an unwired hook hides the button without a
    // log line.
    bool shown = hooks_.IsSmartShopActivated && hooks_.IsSmartShopActivated();
    _smartShop->Initialize([this] { Callback_SmartShop(); }, "Callback_SmartShop");
    _smartShop->node().set_active(shown);
    // The status can arrive long after this call, so the callback looks at _smartShop again when
    // it runs, and the controller must still exist by then.
    if (hooks_.FollowSmartShopButton)
      hooks_.FollowSmartShopButton([this](bool on) {
        if (_smartShop) _smartShop->node().set_active(on);
      });
  }

  // Works on a copy and overwrites its clock and task list, so popups always share the
  // controller's own, whatever the caller put there.
  PopUpServices services = context_.popups;
  services.time = context_.time;
  services.frame_tasks = context_.frame_tasks;
  // Hands over Refresh as the way to bring back buttons that HideAndOpen has hidden.
  if (_popUp) _popUp->Initialize([this] { Refresh(); }, std::move(services));
  initialized_ = true;
  // Comes last, so the static pointer only ever leads to a controller that is fully set up.
  Initialize_Instance();
}

void GUIController::ApplyWideLayout() {
  // Dereferences _uiRoot unchecked; Initialize has tested it before calling.
  wide_ = IsWideLayout(_uiRoot->screen_width(), _uiRoot->screen_height());
  if (!wide_) return;
  // On 3:4 the field fills the width and leaves 160 units above and below
  // it: the bars move closer to the edges to stay off the field.
  auto nudge = [](engine::Node* n, engine::Vec2 offset) {
    if (!n) return;
    if (auto* a = n->get_component<ui::UIAnchor>()) {
      a->set_offset(offset);
      a->apply();
    }
  };
  nudge(_topBar, {0, -78});
  if (_modeButtons)
    for (const auto& child : _modeButtons->children())
      if (auto* a = child->get_component<ui::UIAnchor>()) {
        // Only the height changes; keeping x preserves the spacing between the mode buttons.
        engine::Vec2 o = a->offset();
        a->set_offset({o.x, 84});
        a->apply();
      }
}

void GUIController::Enter_Title() {
  if (_score) _score->Reset();
  ChangeState(State::TITLE);
  if (_title) _title->Direct();
}

void GUIController::Enter_Tutorial() {
  if (_score) _score->Reset();
  ChangeState(State::TUTORIAL);
}

void GUIController::Enter_InGame() {
  if (_score) _score->Reset();
  ChangeState(State::INGAME);
}

void GUIController::Enter_GameOver(int finalScore, bool isNewRecord, Action endCallback) {
  // The state changes first so that the game-over node is active before Direct starts on it.
  // Unlike the other Enter methods, this one doesn't reset the score bar.
  ChangeState(State::GAMEOVER);
  if (_gameOver) _gameOver->Direct(finalScore, isNewRecord, std::move(endCallback));
}

void GUIController::UpdateScore(int score, int delta, bool isNewRecord) {
  if (_score) _score->UpdateScore(score, delta, isNewRecord);
}

void GUIController::DoEscape() {
  // Uses the button's own callback, so the pause button is hidden here as well. The tutorial
  // counts as elsewhere and gets the quit popup.
  if (_currentState == State::INGAME)
    Callback_OpenPause();
  else
    PopUpController::Open_Quit();
}

void GUIController::MoveNext() {
  if (_popUp) _popUp->MoveNext();
  if (_score) _score->MoveNext();
  if (_gameOver) _gameOver->MoveNext();
  // The title page polls its hooks, so it runs only while it is the current page.
  if (_title && _currentState == State::TITLE) _title->MoveNext();
  MoveNext_Instance();
}

void GUIController::SetDarkMode() {
  for (MenuButton* b :
       {_howToPlay, _leaderboard, _pause, _setting, static_cast<MenuButton*>(_multiple), _smartShop,
        static_cast<MenuButton*>(PowerMode), static_cast<MenuButton*>(Flexible), MoreGames, Login})
    if (b) b->Refresh();
  if (_title) _title->SetDarkMode();
  if (_gameOver) _gameOver->SetDarkMode();
}

void GUIController::CheckSpeedMode() {
  // Asks the hook for the opposite of the stored setting: 0 or a missing key requests true,
  // anything else false. The preference itself isn't written here.
  bool on = Preferences::GetInt(PreferenceKey_Config::ActiveSpeedMode, 0) != 0;
  if (hooks_.SpeedMode)
    hooks_.SpeedMode(!on);
  else
    spdlog::info("===== GUI: nothing is wired for SpeedMode; ignored");
}

void GUIController::CheckPowerMode() {
  bool on = Preferences::GetInt(PreferenceKey_Config::ActivePowerMode, 0) != 0;
  if (hooks_.PowerMode)
    hooks_.PowerMode(!on);
  else
    spdlog::info("===== GUI: nothing is wired for PowerMode; ignored");
}

void GUIController::ChangeState(State state) {
  if (_popUp) PopUpController::Reset();
  // Set before Refresh, which reads it. Entering the current state again isn't filtered out, so a
  // restart in game also resets the popups and refreshes.
  _currentState = state;
  Refresh();
}

// Depends on the stored state, not on the transition, so it can also run in the middle of a state
// to restore the buttons.
void GUIController::Refresh() {
  const bool title = _currentState == State::TITLE;
  const bool over = _currentState == State::GAMEOVER;
  const bool play = !title && !over;  // tutorial and in game

  // More games returns on the title page at its own place; how to play mirrors it.
  if (title && MoreGames && _moreGamesTitleSlot) {
    Show(MoreGames, true);
    PlaceAt(MoreGames->node(), _moreGamesTitleSlot->position().xy());
  }
  if (over) Show(MoreGames, false);
  if (play && MoreGames && !MoreGames->node().active_self()) Show(MoreGames, true);

  Show(_howToPlay, true);
  // Mirrored about the vertical axis: more games at (-200, 300) puts how to play at (200, 300).
  if (_howToPlay && title && MoreGames) {
    engine::Vec3 m = MoreGames->node().position();
    PlaceAt(_howToPlay->node(), {-m.x, m.y});
  }
  // The speed button is hidden on game over, which frees its place for this one.
  if (_howToPlay && over && _multiple)
    PlaceAt(_howToPlay->node(), _multiple->node().position().xy());

  Show(_pause, play);
  Show(_setting, true);
  if (_setting && (title || over) && _settingSlot)
    PlaceAt(_setting->node(), _settingSlot->position().xy());
  Show(_multiple, play);
  Show(PowerMode, play);
  Show(_leaderboard, play);
  if (_score) _score->node().set_active(play);
  if (_title) {
    _title->node().set_active(title);
    if (title) _title->Refresh();
  }
  if (_gameOver) _gameOver->node().set_active(over);
  Show(Flexible, play);
  // The tray belongs to the open drawer; without clipping it would hang in view.
  if (Flexible && Flexible->Tray) Flexible->Tray->node().set_active(play);
  Show(Login, title);

  // The tutorial matches neither branch, so the panel keeps the clipping the previous state left.
  if (_flexiblePanel) {
    if (title || over) {
      _flexiblePanel->set_clipping(ui::Clipping::None);
    } else if (_currentState == State::INGAME) {
      _flexiblePanel->set_clipping(ui::Clipping::SoftClip);
      if (Flexible) Flexible->Refresh();
    }
  }
  Refresh_Instance();
}

void GUIController::HideAndOpen(MenuButton* button, bool (*open)()) {
  // The button stays hidden while its popup is open; open returns false when no popup came up.
  Show(button, false);
  if (!open()) Show(button, true);  // nothing opened: no close will bring it back
}

void GUIController::Callback_OpenHowToPlay() {
  HideAndOpen(_howToPlay, &PopUpController_Imp::Open_HowToPlay);
}

void GUIController::Callback_OpenLeaderboard() {
  // An unwired IsReachable reads as false, so the press then ends in the network alert.
  if (!AskHook(hooks_.IsReachable, "IsReachable")) {
    PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);
    return;
  }
  spdlog::info("=====LeaderBoard web view");
  RunHook(hooks_.ShowRankingView, "ShowRankingView");
}

void GUIController::Callback_OpenPause() {
  HideAndOpen(_pause, &PopUpController_Imp::Open_Pause);
}

void GUIController::Callback_Setting() {
  HideAndOpen(_setting, &PopUpController_Imp::Open_Setting);
}

void GUIController::Callback_Multiple() {
  // The mode can't be switched while this reads true; with the hook unwired it reads false and the
  // switch goes ahead.
  if (AskHook(hooks_.IsMovingState, "IsMovingState")) {
    PopUpController::AddAlert(AlertPopUpType::SpeedMode_State_Moving, true);
    return;
  }
  CheckSpeedMode();
}

void GUIController::Callback_PowerMode() {
  if (AskHook(hooks_.IsMovingState, "IsMovingState")) {
    PopUpController::AddAlert(AlertPopUpType::PowerMode_State_Moving, true);
    return;
  }
  // Only a negative count blocks the switch: 0 passes, and so does an unwired hook.
  if (hooks_.OriginBallCount && hooks_.OriginBallCount() < 0) {
    PopUpController::AddAlert(AlertPopUpType::PowerMode_LimitCount, true);
    return;
  }
  CheckPowerMode();
}

void GUIController::Callback_MoreGames() {
  if (AskHook(hooks_.IsReachable, "IsReachable"))
    PopUpController_Imp::Open_MoreGames();
  else
    PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);
}

void GUIController::Callback_Login() {
  if (!AskHook(hooks_.IsReachable, "IsReachable")) {
    PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);
    return;
  }
  // Asked only when online: a signed-out user gets the login popup, a signed-in one the account
  // view.
  if (!AskHook(hooks_.IsLogin, "IsLogin")) {
    PopUpController_Imp::Open_Login();
  } else {
    spdlog::info("=====login web view");
    RunHook(hooks_.ShowUserInfoView, "ShowUserInfoView");
  }
}

void GUIController::Callback_SmartShop() {
  if (AskHook(hooks_.IsReachable, "IsReachable"))
    RunHook(hooks_.CallActivitySmartShop, "CallActivitySmartShop");
  else
    PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);
}

GUIController_Imp::~GUIController_Imp() {
  // The check leaves the pointer alone if another controller has registered since.
  if (_instance == this) _instance = nullptr;
}

void GUIController_Imp::Initialize_Instance() {
  // The controller initialised last wins.
  _instance = this;
}

void GUIController_Imp::OpenHowToPlay() {
  if (!_instance) {
    spdlog::warn("===== GUIController_Imp.OpenHowToPlay: no GUI yet; ignored");
    return;
  }
  if (_instance->_howToPlay) _instance->_howToPlay->node().set_active(false);
  // Follows the same rule as HideAndOpen: if nothing opened, the button hidden above is shown
  // again.
  if (!PopUpController_Imp::Open_HowToPlay_Immediately() && _instance->_howToPlay)
    _instance->_howToPlay->node().set_active(true);
}

}  // namespace zintara
