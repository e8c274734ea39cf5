#pragma once
// The shopping promotion's state and the partner's shopping page (an
// Android activity of the partner's SDK). Static: the flags start false in
// every run and only a shop status answer sets them. Without an Android
// bridge (the desktop) the calls log and do nothing.
//
//   SmartShopController::Install(&bridge, PromoSettings::FromSettings(settings));
//   SmartShopController::CallActivitySmartShop("");  // the menu's shop button

#include <functional>
#include <string>

#include "online/promo/promo_settings.h"
#include "online/promo/smart_shop_alert.h"
#include "platform/date_time.h"

namespace zintara::platform {
class AndroidBridge;
}

namespace zintara::online {

class SmartShopController {
 public:
  SmartShopController() = delete;

  // A reward period is running.
  static bool reward_Activated();
  static void set_reward_Activated(bool value);
  // The shop button is shown.
  static bool isActivated_Btn();
  static void set_isActivated_Btn(bool value);

  // The bridge outlives every call (or is null: none on this platform).
  static void Install(platform::AndroidBridge* bridge, PromoSettings settings);
  // Back to the start state: no bridge, both flags false (tests, shutdown).
  static void Reset();

  // Opens the shopping page, with a product or (empty) without one.
  static void CallActivitySmartShop(const std::string& productId);
  // Opens it when the app was launched by a shop link.
  static void CallbackActivitySmartShop();
  // Queues the reward's availability or expiry alert; an expired end date
  // is emptied.
  static void CheckRewardItemExpireDateTime(const std::function<void(SmartShopAlert)>& queueAlert,
                                            platform::DateTime now);
};

}  // namespace zintara::online
