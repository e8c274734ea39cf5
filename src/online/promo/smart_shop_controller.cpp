/*
 * Holds the shopping promotion's flags and opens the partner's page through the Android bridge.
 * Install supplies the bridge and settings, and the calls that open the page pass ReadyToCall
 * before using them. The flags are set from outside; CheckRewardItemExpireDateTime combines the
 * reward flag with the end date saved in the preferences to choose an alert, so both must be up to
 * date before it is called.
 */
#include "online/promo/smart_shop_controller.h"

#include <spdlog/spdlog.h>

#include <optional>
#include <utility>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "online/cloud/loggable.h"
#include "online/promo/received_date.h"
#include "platform/android_bridge.h"

namespace zintara::online {
namespace {

// The static class's state: the promotion's flags and what Install handed over.
struct State {
  bool rewardActivated = false;
  bool activatedBtn = false;
  // Not owned; null until Install and again after Reset.
  platform::AndroidBridge* bridge = nullptr;
  PromoSettings settings;
};

// A function-local static is built on first use, so calls made during static initialisation of
// other units still find it ready.
State& state() {
  static State s;
  return s;
}

// Searched for anywhere in the launch link, with case respected.
constexpr const char* kShopLinkWord = "shopopen";
constexpr const char* kShopLinkPath = "/kakao";

// The bridge and both settings the partner's call needs, or a log line
// (under `name`) and false.
bool ReadyToCall(const char* name) {
  const State& s = state();
  // Having no bridge is normal on the desktop, so it is logged as information; missing settings on
  // a device with a bridge are logged as an error.
  if (s.bridge == nullptr) {
    spdlog::info(
        "===== SmartShopController.{}: no Android bridge; the shopping page exists only "
        "on Android",
        name);
    return false;
  }
  if (s.settings.smartShopPartnerCode.empty() || s.settings.smartShopActivityClass.empty()) {
    spdlog::error(
        "===== SmartShopController.{}: smart_shop_partner_code or "
        "smart_shop_activity_class is not set; the shopping page is not opened",
        name);
    return false;
  }
  return true;
}

}  // namespace

bool SmartShopController::reward_Activated() {
  return state().rewardActivated;
}
void SmartShopController::set_reward_Activated(bool value) {
  state().rewardActivated = value;
}
bool SmartShopController::isActivated_Btn() {
  return state().activatedBtn;
}
void SmartShopController::set_isActivated_Btn(bool value) {
  state().activatedBtn = value;
}

// Replaces the bridge and settings but leaves both flags as they are.
void SmartShopController::Install(platform::AndroidBridge* bridge, PromoSettings settings) {
  state().bridge = bridge;
  state().settings = std::move(settings);
}

void SmartShopController::Reset() {
  // Assigning a fresh State also empties the partner settings, so Install is needed again before a
  // page can open.
  state() = State{};
}

void SmartShopController::CallActivitySmartShop(const std::string& productId) {
  if (!ReadyToCall("CallActivitySmartShop")) return;
  const State& s = state();
  // The bridge takes "no product" as an absent optional, so an empty id is turned into nullopt
  // instead of being passed on as a product.
  const std::optional<std::string> product =
      productId.empty() ? std::nullopt : std::optional<std::string>(productId);
  if (auto error = s.bridge->CallActivity(s.settings.smartShopActivityClass,
                                          s.settings.smartShopPartnerCode, "", product)) {
    spdlog::error("error => SmartShopController.CallActivitySmartShop() / errormessage: {}",
                  Loggable(*error));
  }
}

void SmartShopController::CallbackActivitySmartShop() {
  const State& s = state();
  // Checked here as well as in ReadyToCall, because the launch link has to be read through the
  // bridge before it is known whether the page is wanted.
  if (s.bridge == nullptr) {
    spdlog::info(
        "===== SmartShopController.CallbackActivitySmartShop: no Android bridge; no "
        "launch link to read");
    return;
  }
  const auto intent = s.bridge->LaunchIntentData();
  if (intent.error) {
    spdlog::error("error => SmartShopController.CallbackActivitySmartShop() / errormessage: {}",
                  Loggable(*intent.error));
    return;
  }
  // An ordinary launch ends here silently. Settings are checked only after a shop link is found,
  // so an unset partner code causes no error line at every normal start.
  if (intent.text.empty() || intent.text.find(kShopLinkWord) == std::string::npos) return;
  if (!ReadyToCall("CallbackActivitySmartShop")) return;
  spdlog::info("param: {}", kShopLinkPath);
  if (auto error = s.bridge->CallActivity(s.settings.smartShopActivityClass,
                                          s.settings.smartShopPartnerCode, kShopLinkPath)) {
    spdlog::error("error => SmartShopController.CallbackActivitySmartShop() / errormessage: {}",
                  Loggable(*error));
  }
}

void SmartShopController::CheckRewardItemExpireDateTime(
    const std::function<void(SmartShopAlert)>& queueAlert, platform::DateTime now) {
  // Calling an empty std::function throws, so a caller without an alert queue is served by this
  // wrapper.
  auto alert = [&queueAlert](SmartShopAlert kind) {
    if (queueAlert) queueAlert(kind);
  };
  constexpr auto kKey = PreferenceKey_Config::SmartShopRewardExpiredDate;
  spdlog::info("CheckRewardItemExpireDateTime()");
  // A running reward takes precedence: the availability alert is raised and the saved date is not
  // looked at.
  if (reward_Activated()) {
    spdlog::info("reward_Activated");
    alert(SmartShopAlert::Availability_SmartShopPromotionItem);
    return;
  }
  spdlog::info("reward_Expired");
  const std::string stored = Preferences::GetString(kKey, "");
  // No saved date means that there is no earlier reward to expire.
  if (stored.empty()) return;
  const auto end = ParseReceivedDate(stored);
  if (!end) {
    spdlog::warn("===== CheckRewardItemExpireDateTime: the saved {} is not a date: {}", kKey,
                 Loggable(stored));
  } else if (IsLaterDay(now, *end)) {
    // Emptying the date first makes the expiry alert a one-time event: the next check finds
    // nothing saved and returns early. With a saved "2024-05-01" this happens from 2 May local
    // time, not during 1 May.
    Preferences::SetString(kKey, "");
    alert(SmartShopAlert::Expiration_SmartShopPromotionItem);
    return;
  }
  // Reached both for an unreadable date and for one that has not passed yet; the saved text stays
  // for the next check.
  spdlog::error("error => CheckRewardItemExpireDateTime()");
}

}  // namespace zintara::online
