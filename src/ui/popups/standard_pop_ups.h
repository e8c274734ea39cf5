#pragma once
// Builds the game's popups on the popup layer and plugs them into the
// manager's fields. Call it after the GUI is built and before the GUI is
// initialised (the manager sets its popups up then):
//
//   auto& gui = GUIController_Imp::Build(root);
//   InstallStandardPopUps(*gui._popUp, hooks);
//   gui.Initialize(context, guiHooks);

#include "ui/popups/pop_up_hooks.h"

namespace zintara {

class PopUpController_Imp;
class Popup_Alert;
class PopUp_Pause;
class PopUp_Quit;
class PopUp_Setting;
class PopUp_Revive;
class PopUp_RequestRating;
class PopUp_RequestFacebook;
class PopUp_MarketUpdate;
class Popup_Consent;
class Popup_IosIDFA;
class HowToPlay;
class Popup_Backup;
class PopUp_Login;
class Popup_MoreGames;
class PopUp_SmartShopNotice;

struct StandardPopUps {
  Popup_Alert* alert = nullptr;
  PopUp_Pause* pause = nullptr;
  PopUp_Quit* quit = nullptr;
  PopUp_Setting* setting = nullptr;
  PopUp_Revive* revive = nullptr;
  PopUp_RequestRating* rating = nullptr;
  PopUp_RequestFacebook* facebook = nullptr;
  PopUp_MarketUpdate* marketUpdate = nullptr;
  Popup_Consent* consent = nullptr;
  Popup_IosIDFA* iosIDFA = nullptr;
  HowToPlay* howToPlay = nullptr;
  Popup_Backup* backup = nullptr;
  PopUp_Login* login = nullptr;
  Popup_MoreGames* moreGames = nullptr;
  PopUp_SmartShopNotice* smartShopNotice = nullptr;
};

StandardPopUps InstallStandardPopUps(PopUpController_Imp& manager, PopUpHooks hooks);

}  // namespace zintara
