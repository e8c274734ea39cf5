#pragma once
// The game's popup manager: the popups of this game on top of the shared
// manager (pause, tutorial, settings, alert, promotion notice, sign-in,
// revive, other games, tracking permission, backup). Each is wired in the
// scene and may be absent; opening an absent one does nothing.

#include <string>

#include "ui/popups/pop_up_controller.h"

namespace zintara {

class AlertPopUp;
class NoticePopUp;
class PhasePopUp;

class PopUpController_Imp : public PopUpController {
 public:
  ~PopUpController_Imp() override;

  static PopUpController_Imp* _instance;

  // Each returns whether the popup opened.
  static bool Open_Pause();
  static bool Open_Setting();
  static bool Open_HowToPlay();
  static bool Open_HowToPlay_Immediately();
  static bool Open_Alert(AlertPopUpType type, bool isPause);
  static bool Open_SmartShopNotice(const std::string& title, const std::string& comment);
  static bool Open_Login();
  static bool Open_Backup();
  static bool Open_MoreGames();
  static bool Open_Revive();
  static bool Open_IosIDFA();
  static void Close_System();

  PopUp* _pause = nullptr;
  PhasePopUp* _howToPlay = nullptr;
  PopUp* _setting = nullptr;
  AlertPopUp* _alert = nullptr;
  NoticePopUp* _smartShopNotice = nullptr;
  PopUp* _login = nullptr;
  PopUp* _revive = nullptr;
  PopUp* MoreGames = nullptr;
  PopUp* IosIDFA = nullptr;
  PopUp* Backup = nullptr;

 protected:
  void Initialize_PopUps() override;
  void Reset_Instance() override;
  void OnCloseRequested(PopUp* popup) override;
  void Open_QueuedAlert(const AlertInfo& info) override;

 private:
  // The close action of this manager's popups.
  void CloseAction(PopUp* popup);
  // Opens without pausing the game, touch input paused (sign-in, backup, catalogue).
  static bool OpenWithTouchPaused(PopUp* popup);
};

}  // namespace zintara
