/*
 * Wires the Android services to one bridge. The constructor installs the static controllers first,
 * then builds two request objects from contexts that hold the bridge and the task list as plain
 * pointers, so both must outlive this object. InitNetworkCall makes the first start, AllInit reads
 * the three static flags, and Retry starts again whichever is still down.
 */
#include "ui/app/android_services.h"

#include <spdlog/spdlog.h>

#include "online/ads/ad_controller_by_tavrel.h"
#include "online/app_service_controller.h"
#include "online/promo/referrer_web_request.h"
#include "online/promo/smart_shop_controller.h"
#include "online/promo/smart_shop_web_request.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/popups/pop_up_controller_imp.h"

namespace zintara {

namespace {

AlertPopUpType AlertOf(online::SmartShopAlert alert) {
  using A = online::SmartShopAlert;
  switch (alert) {
    case A::RequestAdvertisingIdentifierAsync_Error:
      return AlertPopUpType::SmartShop_RequestAdvertisingIdentifierAsync_Error;
    case A::WebRequest_Error:
      return AlertPopUpType::SmartShop_WebRequest_Error;
    case A::Availability_SmartShopPromotionItem:
      return AlertPopUpType::Availability_SmartShopPromotionItem;
    case A::Expiration_SmartShopPromotionItem:
      return AlertPopUpType::Expiration_SmartShopPromotionItem;
  }
  // A value with no case above is shown as the general web request error.
  return AlertPopUpType::SmartShop_WebRequest_Error;
}

online::AppServiceController* Service() {
  return online::AppServiceController::Instance();
}

}  // namespace

AndroidServices::AndroidServices(platform::AndroidBridge& bridge,
                                 const online::PromoSettings& promo, engine::TaskList& tasks,
                                 std::function<platform::DateTime()> now) {
  online::SmartShopController::Install(&bridge, promo);
  online::AdControllerByTavrel::Install(&bridge, promo.makerSdkClass);

  online::SmartShopContext shop;
  shop.bridge = &bridge;
  // The function itself is passed, not its result, so the backend's client can be looked up at the
  // time of use.
  shop.service = Service;
  shop.queueAlert = [](online::SmartShopAlert alert) {
    // True queues the alert with pausing.
    PopUpController::AddAlert(AlertOf(alert), true);
  };
  shop.isPopUpOpened = [] { return PopUpController::IsPopUpOpened(); };
  shop.openNotice = [](const std::string& title, const std::string& msg) {
    PopUpController_Imp::Open_SmartShopNotice(title, msg);
  };
  shop.now = std::move(now);
  shop.tasks = &tasks;
  _smartShopWebRequest = std::make_unique<online::SmartShopWebRequest>(std::move(shop));

  online::ReferrerContext referrer;
  referrer.bridge = &bridge;
  referrer.service = Service;
  referrer.makerSdkClass = promo.makerSdkClass;
  referrer.tasks = &tasks;
  _webRequest = std::make_unique<online::WebRequest>(std::move(referrer));
}

AndroidServices::~AndroidServices() {
  // The requests are destroyed first, in the reverse order of their making; the static resets then
  // run with neither object left.
  _webRequest.reset();
  _smartShopWebRequest.reset();
  // Every run starts with the flags down and nothing to call back.
  online::SmartShopWebRequest::Reset();
  online::WebRequest::Reset();
  online::SmartShopController::Reset();
  online::AdControllerByTavrel::Reset();
}

void AndroidServices::InitNetworkCall(bool korean) {
  online::AdControllerByTavrel::Initialize();
  // The referrer request is not initialised here; that is left to Retry.
  if (korean) _smartShopWebRequest->Initialize();
}

bool AndroidServices::AllInit() {
  // The referrer counts too: once the loop ends nothing would report it.
  return online::AdControllerByTavrel::init() && online::SmartShopWebRequest::IsInit() &&
         online::WebRequest::IsInit();
}

void AndroidServices::Retry() {
  // Each flag is tested on its own, so a round in which only the referrer is down repeats just
  // that one.
  if (!online::AdControllerByTavrel::init()) {
    spdlog::info("Main.CheckNetwork() / AdControllerByTavrel.Initialize()");
    online::AdControllerByTavrel::Initialize();
  }
  if (!online::SmartShopWebRequest::IsInit()) {
    spdlog::info("Main.CheckNetwork() / _smartShopWebRequest.Initialize()");
    _smartShopWebRequest->Initialize();
  }
  if (!online::WebRequest::IsInit()) {
    spdlog::info("Main.CheckNetwork() / _webRequest.Initialize()");
    _webRequest->Initialize();
  }
}

}  // namespace zintara
