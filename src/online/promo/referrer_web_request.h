#pragma once
// The install referrer's report (Android): the maker's SDK is asked for the
// referrer text of the installation, and once it has answered the text is
// posted to the backend. The start-up check loop calls Initialize again
// while IsInit() is false, so a failed report is tried again, in every run
// until it succeeds once. One instance lives with the scene (`instance`).
//
//   WebRequest referrer({&bridge, [] { return AppServiceController::Instance(); },
//                        promo.makerSdkClass, &frameTasks});
//   referrer.Initialize();

#include <functional>
#include <optional>
#include <string>

#include "engine/task.h"
#include "engine/task_slot.h"

namespace zintara::platform {
class AndroidBridge;
}

namespace zintara::online {

class AppServiceController;

// The body that is posted.
struct ReferrerData {
  std::string referrer;
};

// The callback object handed to the maker's SDK; it only keeps the text,
// which the waiting task picks up in a later frame.
class ReferrerCallBack {
 public:
  void onReferrerResult(const std::string& text) const;
};

struct ReferrerContext {
  platform::AndroidBridge* bridge = nullptr;       // required
  std::function<AppServiceController*()> service;  // the backend client, may be null
  std::string makerSdkClass;                       // the SDK's entry class
  engine::TaskList* tasks = nullptr;               // stepped once per frame
};

class WebRequest {
 public:
  static constexpr const char* THB_CALL_GETREFERERDATA = "getReferrerData";
  // A referrer longer than this is not one (logged, not kept).
  static constexpr std::size_t kMaxReferrerLength = 2048;

  static WebRequest* instance;

  // The referrer was reported.
  static bool IsInit();
  // The referrer as the SDK gave it; empty until it has answered.
  static const std::string& referrerData();
  // Back to the start state (tests, a new scene).
  static void Reset();

  explicit WebRequest(ReferrerContext context);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  void Initialize();
  // One of the maker's SDK calls by name; only THB_CALL_GETREFERERDATA is known.
  void THBCall(const std::string& methodName);

 private:
  engine::Task Thread_CheckReferrerData();
  engine::Task Thread_RequestReferrerData();

  ReferrerContext context_;
  std::optional<ReferrerData> record_;
  engine::TaskSlot wait_, report_;
};

}  // namespace zintara::online
