/*
 * Adds the game's own popups to the manager: it sets them up, hides them on every reset and gives
 * them opening calls with their own rules on pausing. Their close action is CloseAction, which
 * records what the player has seen before the shared close begins. Alerts and shop notices replace
 * a popup that is open, while the other opening calls are refused.
 */
#include "ui/popups/pop_up_controller_imp.h"

#include <spdlog/spdlog.h>

#include "data/user_data.h"
#include "ui/popups/phase_pop_up.h"
#include "ui/popups/pop_up.h"

namespace zintara {

PopUpController_Imp* PopUpController_Imp::_instance = nullptr;

PopUpController_Imp::~PopUpController_Imp() {
  if (_instance == this) _instance = nullptr;
}

void PopUpController_Imp::Initialize_PopUps() {
  // Set here because the base Initialize calls this before its Reset. It is a separate pointer
  // from the base's _instance, with the derived type, so that the static calls can reach the
  // popups below.
  _instance = this;
  // The casts give the braced list a single element type. A popup added here belongs in the list
  // of Reset_Instance too, or a reset would leave it on screen.
  for (PopUp* p :
       {_pause, _setting, static_cast<PopUp*>(_howToPlay), static_cast<PopUp*>(_alert),
        static_cast<PopUp*>(_smartShopNotice), _login, _revive, MoreGames, IosIDFA, Backup})
    InitializePopUp(p, [this, p] { CloseAction(p); });
}

void PopUpController_Imp::CloseAction(PopUp* popup) {
  if (popup && popup == _howToPlay) UserData::set_IsTutorialCleared(true);
  if (popup && popup == _setting) UserData::set_ShowContactPoint_Selected(true);
  CloseCurrentPopUp();
}

void PopUpController_Imp::OnCloseRequested(PopUp* popup) {
  if (popup && popup == _setting) UserData::set_ShowContactPoint_Selected(true);
}

void PopUpController_Imp::Reset_Instance() {
  for (PopUp* p :
       {_pause, _setting, static_cast<PopUp*>(_howToPlay), static_cast<PopUp*>(_alert),
        static_cast<PopUp*>(_smartShopNotice), _login, _revive, MoreGames, IosIDFA, Backup})
    Hide(p);
  // Rewinds the tutorial on every reset, since its own Refresh does not; the next opening then
  // starts at page 1.
  if (_howToPlay) _howToPlay->Reset();
}

bool PopUpController_Imp::Open_Pause() {
  return _instance && OpenPopUp(_instance->_pause, true);
}

bool PopUpController_Imp::Open_Setting() {
  return _instance && OpenPopUp(_instance->_setting, true);
}

bool PopUpController_Imp::Open_HowToPlay() {
  if (!_instance || !_instance->_howToPlay || IsPopUpOpened()) return false;
  // Set after the checks, so a refused call does not turn another popup's dim opaque, and before
  // the opening, because Direct_Open copies the value into its animation.
  set_endAlpha(1);
  return OpenPopUp(_instance->_howToPlay, true);
}

bool PopUpController_Imp::Open_HowToPlay_Immediately() {
  if (!_instance || !_instance->_howToPlay || IsPopUpOpened()) return false;
  set_endAlpha(1);
  return OpenPopUp_Immediately(_instance->_howToPlay);
}

bool PopUpController_Imp::Open_Alert(AlertPopUpType type, bool isPause) {
  if (!_instance) return false;
  if (!_instance->_alert) {
    spdlog::info("===== PopUpController: no alert popup; alert {} dropped",
                 AlertPopUpTypeName(type));
    return false;
  }
  // Starts the old popup's way out if it is at rest; OpenAlertPopup then finds that animation,
  // hides its popup and puts the alert's opening in its place.
  if (IsPopUpOpened()) CloseCurrentPopUp();
  _instance->_alert->SetString(type);
  return OpenAlertPopup(_instance->_alert, isPause);
}

bool PopUpController_Imp::Open_SmartShopNotice(const std::string& title,
                                               const std::string& comment) {
  if (!_instance || !_instance->_smartShopNotice) return false;
  if (IsPopUpOpened()) CloseCurrentPopUp();
  _instance->_smartShopNotice->SetString(title, comment);
  return OpenAlertPopup(_instance->_smartShopNotice, true);
}

bool PopUpController_Imp::OpenWithTouchPaused(PopUp* popup) {
  if (!_instance || !popup || IsPopUpOpened()) return false;
  // Only after the refusals above, so touch input is not paused for a popup that does not open.
  // The game itself keeps running, as OpenPopUp is told not to pause.
  if (_instance->services().TouchPause) _instance->services().TouchPause(true);
  return OpenPopUp(popup, false);
}

bool PopUpController_Imp::Open_Login() {
  return _instance && OpenWithTouchPaused(_instance->_login);
}

bool PopUpController_Imp::Open_Backup() {
  return _instance && OpenWithTouchPaused(_instance->Backup);
}

bool PopUpController_Imp::Open_MoreGames() {
  return _instance && OpenWithTouchPaused(_instance->MoreGames);
}

bool PopUpController_Imp::Open_Revive() {
  return _instance && OpenPopUp(_instance->_revive, false);
}

bool PopUpController_Imp::Open_IosIDFA() {
  return _instance && OpenPopUp(_instance->IosIDFA, true);
}

void PopUpController_Imp::Close_System() {
  if (_instance && _instance->_alert) _instance->_alert->CloseSystemPopup();
}

void PopUpController_Imp::Open_QueuedAlert(const AlertInfo& info) {
  // The queue calls this with no popup open, so a queued alert waits its turn, while a direct
  // Open_Alert call cuts in.
  Open_Alert(info.Type, info.IsPause);
}

}  // namespace zintara
