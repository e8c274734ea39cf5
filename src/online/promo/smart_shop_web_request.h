#pragma once
// The shopping promotion's start-up on Android: the advertising id, then
// the backend's shop status (the shop button, the reward period and its
// alerts, the promotion's notice), and the launch-link check. One instance
// lives with the scene (`_instance`); the statics are what the menu and the
// start-up check loop read.
//
//   SmartShopWebRequest shop(context);  // bridge, service, alerts, tasks ...
//   shop.Initialize();                  // again while IsInit() is false
//
// Its stepped tasks run on `context.tasks` (once per frame). Answers that
// arrive after the instance is gone do nothing.

#include <functional>
#include <memory>
#include <string>

#include "engine/task.h"
#include "engine/task_slot.h"
#include "online/promo/smart_shop_alert.h"
#include "platform/date_time.h"

namespace zintara::platform {
class AndroidBridge;
}

namespace zintara::online {

class AppServiceController;
struct ShopStatus;

struct SmartShopContext {
  platform::AndroidBridge* bridge = nullptr;       // required
  std::function<AppServiceController*()> service;  // the backend client, may be null
  std::function<void(SmartShopAlert)> queueAlert;  // pausing alerts
  std::function<bool()> isPopUpOpened;             // empty: none ever is
  std::function<void(const std::string& title, const std::string& msg)> openNotice;
  std::function<platform::DateTime()> now;  // empty: the system clock
  engine::TaskList* tasks = nullptr;        // stepped once per frame
};

class SmartShopWebRequest {
 public:
  static SmartShopWebRequest* _instance;

  // Called with the shop flag of every shop status answer (the menu's
  // shop button shows or hides itself at once).
  static const std::function<void(bool)>& actionActivated_Btn();
  static void set_actionActivated_Btn(std::function<void(bool)> action);
  // The advertising id as last obtained.
  static const std::string& ADID();
  // The advertising id was obtained.
  static bool IsInit();
  // Back to the start state (tests, a new scene).
  static void Reset();

  explicit SmartShopWebRequest(SmartShopContext context);
  ~SmartShopWebRequest();
  SmartShopWebRequest(const SmartShopWebRequest&) = delete;
  SmartShopWebRequest& operator=(const SmartShopWebRequest&) = delete;

  // Becomes `_instance`, asks for the advertising id and checks the launch
  // link.
  void Initialize();
  // The Retry of the advertising-id alert.
  void RequestAdvertisingIdentifierAsync();
  // The Retry of the request alert: the shop status request again (the
  // advertising id first when there is none yet).
  void Retry();

 private:
  struct Life;  // what the bridge's late answers may still reach

  void Callback_AdvertisingId(const std::string& id, const std::string& errorMessage);
  void StartRequest();
  engine::Task Thread_Request();
  void Apply(const ShopStatus& status);
  engine::Task Thread_Notice(bool isNew, std::string title, std::string message, bool present);
  void Alert(SmartShopAlert kind) const;
  platform::DateTime Now() const;

  SmartShopContext context_;
  std::shared_ptr<Life> life_;
  engine::TaskSlot request_, notice_;
};

}  // namespace zintara::online
