/*
 * Builds the popups under the manager's node and hands out pointers to them twice: in the returned
 * struct and in the manager's own fields. Each Build returns a reference whose address is kept, so
 * neither copy of the pointers owns a popup. All building comes first and the manager's fields are
 * filled afterwards.
 */
#include "ui/popups/standard_pop_ups.h"

#include "ui/popups/how_to_play.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/popups/pop_up_login.h"
#include "ui/popups/pop_up_market_update.h"
#include "ui/popups/pop_up_pause.h"
#include "ui/popups/pop_up_quit.h"
#include "ui/popups/pop_up_request.h"
#include "ui/popups/pop_up_revive.h"
#include "ui/popups/pop_up_setting.h"
#include "ui/popups/pop_up_smart_shop_notice.h"
#include "ui/popups/popup_alert.h"
#include "ui/popups/popup_backup.h"
#include "ui/popups/popup_consent.h"
#include "ui/popups/popup_ios_idfa.h"
#include "ui/popups/popup_more_games.h"

namespace zintara {

StandardPopUps InstallStandardPopUps(PopUpController_Imp& manager, PopUpHooks hooks) {
  engine::Node& layer = manager.node();
  StandardPopUps s;
  s.pause = &PopUp_Pause::Build(layer, hooks);
  s.quit = &PopUp_Quit::Build(layer, hooks);
  s.setting = &PopUp_Setting::Build(layer, hooks);
  s.revive = &PopUp_Revive::Build(layer);
  s.rating = &PopUp_RequestRating::Build(layer);
  s.facebook = &PopUp_RequestFacebook::Build(layer);
  s.marketUpdate = &PopUp_MarketUpdate::Build(layer, hooks);
  s.consent = &Popup_Consent::Build(layer, hooks);
  s.iosIDFA = &Popup_IosIDFA::Build(layer);
  s.howToPlay = &HowToPlay::Build(layer);
  s.backup = &Popup_Backup::Build(layer, hooks);
  s.login = &PopUp_Login::Build(layer, hooks, hooks.SignIn);
  s.moreGames = &Popup_MoreGames::Build(layer, hooks);
  s.smartShopNotice = &PopUp_SmartShopNotice::Build(layer, hooks);
  // Built last because it takes the hooks by move; a popup built after it would be handed a
  // moved-from object.
  s.alert = &Popup_Alert::Build(layer, std::move(hooks));

  // A further popup needs its Build above and an assignment here; with only the first it would
  // appear in the returned struct while the manager's field stays unset.
  manager._pause = s.pause;
  manager._quit = s.quit;
  manager._setting = s.setting;
  manager._revive = s.revive;
  manager._requestRating = s.rating;
  manager._requestFacebook = s.facebook;
  manager._marketUpdate = s.marketUpdate;
  manager._Consent = s.consent;
  manager.IosIDFA = s.iosIDFA;
  manager._howToPlay = s.howToPlay;
  manager._alert = s.alert;
  manager.Backup = s.backup;
  manager._login = s.login;
  manager.MoreGames = s.moreGames;
  manager._smartShopNotice = s.smartShopNotice;
  return s;
}

}  // namespace zintara
