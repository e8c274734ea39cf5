/*
 * Fetches the install referrer through the Android bridge and reports it to the backend.
 * Initialize starts a waiting task and then asks the SDK; the callback leaves the text in a
 * file-level string, the waiting task sees it there and starts the report task. Text and success
 * flag sit outside the instance, so they outlast it until Reset. A failed report leaves the flag
 * false, and calling Initialize again repeats the attempt.
 */
#include "online/promo/referrer_web_request.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "data/firebase_log_controller.h"
#include "online/app_service_controller.h"
#include "online/cloud/loggable.h"
#include "online/promo/awaited_response.h"
#include "platform/android_bridge.h"

namespace zintara::online {
namespace {

using platform::HttpClient;

std::string g_referrerData;
bool g_isInit = false;

}  // namespace

WebRequest* WebRequest::instance = nullptr;

void ReferrerCallBack::onReferrerResult(const std::string& text) const {
  spdlog::info("ReferrerCallBack.onReferrerResult()");
  // An empty answer leaves a text received earlier in place, and the waiting task goes on waiting.
  if (text.empty()) return;
  spdlog::info("ReferrerCallBack.onReferrerResult() / result: {}", Loggable(text));
  // A text of exactly kMaxReferrerLength is still kept; one longer by a single char is dropped
  // whole rather than cut.
  if (text.size() > WebRequest::kMaxReferrerLength) {
    spdlog::error("===== ReferrerCallBack: the referrer is longer than {} characters; not kept",
                  WebRequest::kMaxReferrerLength);
    return;
  }
  g_referrerData = text;
}

bool WebRequest::IsInit() {
  return g_isInit;
}
const std::string& WebRequest::referrerData() {
  return g_referrerData;
}
// Clears the text as well as the flag; otherwise the next waiting task would report the old
// referrer at once.
void WebRequest::Reset() {
  g_referrerData.clear();
  g_isInit = false;
}

WebRequest::WebRequest(ReferrerContext context) : context_(std::move(context)) {
  if (context_.tasks != nullptr) {
    wait_.attach(*context_.tasks);
    report_.attach(*context_.tasks);
  } else {
    spdlog::error("===== WebRequest: no task list; the referrer is never reported");
  }
  instance = this;
}

WebRequest::~WebRequest() {
  // A newer instance may already have taken the pointer, and destroying the older one must not
  // clear it.
  if (instance == this) instance = nullptr;
}

void WebRequest::Initialize() {
  // Must come before the wait starts, since Thread_CheckReferrerData writes through record_
  // without testing it.
  if (!record_) record_.emplace();
  wait_.start(Thread_CheckReferrerData());
  THBCall(THB_CALL_GETREFERERDATA);
}

void WebRequest::THBCall(const std::string& methodName) {
  spdlog::info("WebRequest.THBCall: {}", Loggable(methodName));
  if (methodName != THB_CALL_GETREFERERDATA) {
    spdlog::error("===== WebRequest.THBCall: unknown method {}", Loggable(methodName));
    return;
  }
  if (context_.bridge == nullptr) {
    spdlog::error("===== WebRequest.THBCall: no Android bridge; the maker's SDK is not there");
    return;
  }
  if (context_.makerSdkClass.empty()) {
    spdlog::error("===== WebRequest.THBCall: maker_sdk_class is not set; the SDK is not called");
    return;
  }
  // The lambda captures nothing, so an answer that comes after this WebRequest is destroyed still
  // has a valid place to go: the file-level string.
  const auto error = context_.bridge->GetReferrerData(
      context_.makerSdkClass,
      [](const std::string& text) { ReferrerCallBack{}.onReferrerResult(text); });
  if (error) {
    spdlog::error("===== WebRequest.THBCall({}) / errormessage: {}", Loggable(methodName),
                  Loggable(*error));
  }
}

engine::Task WebRequest::Thread_CheckReferrerData() {
  spdlog::info("WebRequest.CheckReferrerData()");
  while (g_referrerData.empty()) co_await engine::next_step();
  // A report still on its way is left to finish: restarting it at every
  // round of the check loop would never let a slow one (over 10 s) land.
  if (report_.running()) co_return;
  // Copied only when no report is running, so the record is not changed under a request that is
  // under way.
  record_->referrer = g_referrerData;
  report_.start(Thread_RequestReferrerData());
}

engine::Task WebRequest::Thread_RequestReferrerData() {
  spdlog::info("WebRequest.RequestReferrerData()");
  // The client is looked up anew for each report, so one that was absent on an earlier attempt can
  // be picked up on a later one.
  AppServiceController* service = context_.service ? context_.service() : nullptr;
  if (service == nullptr) {
    spdlog::error("error => WebRequest.RequestReferrerData() / errormessage: {}",
                  "no backend client");
    co_return;
  }
  // Dropped with this task: an answer for a stopped request goes nowhere.
  AwaitedResponse answer;
  service->InstallReferrer(record_->referrer, answer.callback());
  while (!answer.arrived()) co_await engine::next_step();
  const HttpClient::Response& r = answer.get();
  if (!r.ok()) {
    spdlog::error("error => WebRequest.RequestReferrerData() / errormessage: {}",
                  Loggable(ResponseErrorText(r)));
    co_return;
  }
  // The one place the flag becomes true; the early returns above leave it false so that the check
  // loop tries again.
  g_isInit = true;
  FirebaseLogController::LogEvent({"ReferrerData", "Success"});
  spdlog::info("WebRequest.RequestReferrerData is Success");
}

}  // namespace zintara::online
