/*
 * Runs the shopping promotion's start-up: gets the advertising id, asks the backend for the shop
 * status, then applies the answer and may open a notice. The id arrives through a bridge callback
 * that leads to StartRequest; the status request and the notice wait are stepped tasks in separate
 * slots. The id, the init flag and the button action are file-level and outlast an instance, while
 * Life lets late bridge callbacks find out whether their instance still exists. Failures before
 * Apply are logged and raised as alerts.
 */
#include "online/promo/smart_shop_web_request.h"

#include <spdlog/spdlog.h>

#include <optional>
#include <utility>

#include "data/firebase_log_controller.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "online/app_service_controller.h"
#include "online/cloud/loggable.h"
#include "online/promo/awaited_response.h"
#include "online/promo/received_date.h"
#include "online/promo/shop_status.h"
#include "online/promo/smart_shop_controller.h"
#include "platform/android_bridge.h"

namespace zintara::online {
namespace {

using platform::HttpClient;

// A stored end date longer than this is not a date; it is not kept.
constexpr std::size_t kMaxDateLength = 64;

// Called by Apply with the shop button's new state; may be empty.
std::function<void(bool)> g_actionActivatedBtn;
std::string g_adid;
// True once a usable advertising id has come, whether or not a status request has succeeded.
bool g_isInit = false;

}  // namespace

// Shared by the instance and, weakly, by its pending bridge callbacks. The instance holds the
// strong reference, so a callback that outlives it fails to lock or finds owner null.
struct SmartShopWebRequest::Life {
  SmartShopWebRequest* owner = nullptr;
  unsigned adidRequest = 0;  // the newest request
};

SmartShopWebRequest* SmartShopWebRequest::_instance = nullptr;

const std::function<void(bool)>& SmartShopWebRequest::actionActivated_Btn() {
  return g_actionActivatedBtn;
}
void SmartShopWebRequest::set_actionActivated_Btn(std::function<void(bool)> action) {
  g_actionActivatedBtn = std::move(action);
}
const std::string& SmartShopWebRequest::ADID() {
  return g_adid;
}
bool SmartShopWebRequest::IsInit() {
  return g_isInit;
}
// Leaves _instance alone; the destructor clears that.
void SmartShopWebRequest::Reset() {
  g_actionActivatedBtn = {};
  g_adid.clear();
  g_isInit = false;
}

SmartShopWebRequest::SmartShopWebRequest(SmartShopContext context)
    : context_(std::move(context)), life_(std::make_shared<Life>()) {
  life_->owner = this;
  if (context_.tasks != nullptr) {
    request_.attach(*context_.tasks);
    notice_.attach(*context_.tasks);
  } else {
    spdlog::error("===== SmartShopWebRequest: no task list; the shop status is never requested");
  }
  if (context_.bridge == nullptr) {
    spdlog::error("===== SmartShopWebRequest: no Android bridge; the shopping promotion is off");
  }
}

SmartShopWebRequest::~SmartShopWebRequest() {
  // Cleared explicitly, because a callback that has locked life_ can keep the Life object alive
  // beyond the instance.
  life_->owner = nullptr;
  if (_instance == this) _instance = nullptr;
}

// The launch link is handled independently of the id, so the shopping page can open before the
// advertising id has arrived.
void SmartShopWebRequest::Initialize() {
  _instance = this;
  RequestAdvertisingIdentifierAsync();
  SmartShopController::CallbackActivitySmartShop();
}

void SmartShopWebRequest::RequestAdvertisingIdentifierAsync() {
  if (context_.bridge == nullptr) {
    spdlog::error("===== SmartShopWebRequest: no Android bridge; no advertising id to ask for");
    return;
  }
  // The number is captured by the callback below, which compares it with the newest one to tell a
  // late answer from the current one.
  const unsigned request = ++life_->adidRequest;
  std::weak_ptr<Life> weak = life_;
  context_.bridge->RequestAdvertisingIdentifierAsync(
      [weak, request](const std::string& id, const std::string& errorMessage) {
        const auto life = weak.lock();
        if (!life || life->owner == nullptr) return;
        // An older request's id still counts while none has come yet (a
        // slow platform would otherwise never be heard, as the check loop
        // asks again every 10 s); only the newest may fail, and a failure
        // after an id has come changes nothing.
        const bool newest = life->adidRequest == request;
        const bool failed = !errorMessage.empty() || id.empty();
        // Say requests 1 and 2 are both out. If 1 brings an id first, it is accepted; a failure of
        // 2 is then ignored, while an id from 2 is accepted and starts the status request again.
        // If 2 brings its id first, whatever 1 answers is ignored.
        if (failed ? (g_isInit || !newest) : (g_isInit && !newest)) return;
        life->owner->Callback_AdvertisingId(id, errorMessage);
      });
}

void SmartShopWebRequest::Callback_AdvertisingId(const std::string& id,
                                                 const std::string& errorMessage) {
  // Stored before the checks, so a failure with an empty id also clears ADID(); g_isInit, not
  // ADID(), tells whether an id is usable.
  g_adid = id;
  // An empty id is no id: the shop status cannot be asked for without one.
  const std::string error =
      !errorMessage.empty() ? errorMessage : (id.empty() ? "the advertising id is empty" : "");
  if (!error.empty()) {
    Alert(SmartShopAlert::RequestAdvertisingIdentifierAsync_Error);
    spdlog::error("error => SmartShopWebRequest.Awake() / errormessage: {}", Loggable(error));
    return;
  }
  g_isInit = true;
  StartRequest();
}

// Resumes at the step that failed: without an id it asks for one, and otherwise it repeats just
// the status request.
void SmartShopWebRequest::Retry() {
  if (!g_isInit) {
    RequestAdvertisingIdentifierAsync();
    return;
  }
  StartRequest();
}

void SmartShopWebRequest::StartRequest() {
  request_.start(Thread_Request());
}

// Each early exit raises WebRequest_Error, so the player gets an alert whether the client is
// missing, the transfer fails or the answer cannot be read.
engine::Task SmartShopWebRequest::Thread_Request() {
  AppServiceController* service = context_.service ? context_.service() : nullptr;
  if (service == nullptr) {
    spdlog::error("error => SmartShopWebRequest.Request() / errormessage: {}", "no backend client");
    Alert(SmartShopAlert::WebRequest_Error);
    co_return;
  }
  // Dropped with this task: an answer for a stopped request goes nowhere.
  AwaitedResponse answer;
  service->ShopStatus(g_adid, answer.callback());
  while (!answer.arrived()) co_await engine::next_step();
  const HttpClient::Response& r = answer.get();

  if (!r.ok()) {
    spdlog::error("error => SmartShopWebRequest.Request() / errormessage: {}",
                  Loggable(ResponseErrorText(r)));
    Alert(SmartShopAlert::WebRequest_Error);
    co_return;
  }
  spdlog::info("uwr.downloadHandler: {}", Loggable(r.body));
  const ShopStatusRead read = ReadShopStatus(r.body);
  if (!read.ok) {
    spdlog::error("error => SmartShopController.Request() / errormessage: {}",
                  Loggable(read.error));
    Alert(SmartShopAlert::WebRequest_Error);
    co_return;
  }
  // Reached only with a fully read answer, so a failed request leaves the flags and the saved date
  // unchanged.
  Apply(read.status);
}

// Order matters here: the reward flag and the end date are written before
// CheckRewardItemExpireDateTime, which reads both.
void SmartShopWebRequest::Apply(const ShopStatus& s) {
  const bool shop = s.shopActivated > 0;
  SmartShopController::set_isActivated_Btn(shop);
  if (g_actionActivatedBtn) g_actionActivatedBtn(shop);

  const bool reward = s.rewardActivated > 0;
  SmartShopController::set_reward_Activated(reward);
  // With the reward off, the saved date is deliberately not touched: it is the end of the earlier
  // reward, and the check below needs it to raise the expiry alert.
  if (reward) {
    if (s.expiredDate.size() > kMaxDateLength) {
      spdlog::error("===== SmartShopWebRequest: the reward's expired_date is too long; not kept");
      // Also replaces any date saved by an earlier answer, so no outdated end date remains.
      Preferences::SetString(PreferenceKey_Config::SmartShopRewardExpiredDate, "");
    } else {
      if (!ParseReceivedDate(s.expiredDate)) {
        spdlog::warn("===== SmartShopWebRequest: the reward's expired_date is not a date: {}",
                     Loggable(s.expiredDate));
      }
      // An unreadable date is saved all the same; the expiry check later logs it and raises no
      // expiry alert for it.
      Preferences::SetString(PreferenceKey_Config::SmartShopRewardExpiredDate, s.expiredDate);
    }
  }
  SmartShopController::CheckRewardItemExpireDateTime(context_.queueAlert, Now());

  const bool isNew = s.noticePresent && s.noticeUrgency > 0;
  // The title and message are passed by value, so the task owns them. The status they come from is
  // gone once the request task ends, while the notice may still be waiting for another popup to
  // close.
  notice_.start(Thread_Notice(isNew, s.noticePresent ? s.noticeTitle : std::string(),
                              s.noticePresent ? s.noticeMsg : std::string(), s.noticePresent));
}

// Waits until no popup is open, then decides. A new notice opens regardless of the skip date; any
// other opens when no skip date is saved or when its day has passed.
engine::Task SmartShopWebRequest::Thread_Notice(bool isNew, std::string title, std::string message,
                                                bool present) {
  spdlog::info("SmartShopNoticePopup()");
  while (context_.isPopUpOpened && context_.isPopUpOpened()) co_await engine::next_step();

  // Capturing by reference works because title and message live in the coroutine's frame, as this
  // lambda does.
  auto open = [&] {
    if (context_.openNotice) {
      context_.openNotice(title, message);
    } else {
      spdlog::error("===== SmartShopWebRequest: no notice popup to open");
    }
  };
  if (isNew) {
    spdlog::info("SmartShopController.notice_New");
    open();
    FirebaseLogController::LogEvent({"OpenNotice", "New"});
    co_return;
  }
  // Without a notice there is nothing to show, and the skip date is not read.
  if (!present) co_return;
  // Absent when never written or emptied; an unreadable text is logged by
  // Preferences and counts as absent too.
  const auto skip = Preferences::GetDateTime(PreferenceKey_Config::ExpiredSmartShopNoticeSkipData);
  if (!skip) {
    spdlog::info("Activated Notice");
    open();
    FirebaseLogController::LogEvent({"OpenNotice"});
  } else if (IsLaterDay(Now(), *skip)) {
    spdlog::info("Expired skip notice ");
    // The skip date still holds on its own day: with a skip date of 1 May, the notice returns from
    // 2 May local time. Until then the task ends without opening anything.
    open();
    FirebaseLogController::LogEvent({"OpenNotice", "ExpiredSkipNotice"});
  }
}

void SmartShopWebRequest::Alert(SmartShopAlert kind) const {
  if (context_.queueAlert) context_.queueAlert(kind);
}

platform::DateTime SmartShopWebRequest::Now() const {
  // A clock supplied in the context replaces the platform's, which lets a caller fix the day used
  // by the expiry and skip checks.
  return context_.now ? context_.now() : platform::now();
}

}  // namespace zintara::online
