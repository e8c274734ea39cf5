#pragma once
// The calls the game makes into Android's Java side: the advertising id, the
// launch link, the shopping partner's activity, the maker's SDK, the quit
// plugin and the data-collection SDK's consent. A phone build backs this
// with JNI; on the desktop there is no bridge at all (the platform is
// "other") and the paths that need one do not run. Tests use a fake.
//
// Every call runs on the main thread and returns at once. A call the Java
// side throws from comes back as its message; nothing is thrown here.

#include <functional>
#include <optional>
#include <string>

namespace zintara::platform {

class AndroidBridge {
 public:
  // The Java side's message when a call failed; none when it went through.
  using CallError = std::optional<std::string>;

  struct TextResult {
    std::string text;
    CallError error;
  };

  virtual ~AndroidBridge() = default;

  // Asks for the advertising id; `done(id, errorMessage)` runs later on the
  // main thread, with an empty message when the id was obtained.
  virtual void RequestAdvertisingIdentifierAsync(
      std::function<void(const std::string& id, const std::string& errorMessage)> done) = 0;

  // The data text of the current activity's launch intent (empty: none).
  virtual TextResult LaunchIntentData() = 0;

  // The shopping partner's static "CallActivity" on `activityClass`, with
  // the current activity first: (activity, partnerCode, text, productId or
  // null) ...
  virtual CallError CallActivity(const std::string& activityClass, const std::string& partnerCode,
                                 const std::string& text,
                                 const std::optional<std::string>& productId) = 0;
  // ... or (activity, partnerCode, path).
  virtual CallError CallActivity(const std::string& activityClass, const std::string& partnerCode,
                                 const std::string& path) = 0;

  // The maker's SDK entry class `entryClass`: "Thbi"(application context).
  virtual CallError Thbi(const std::string& entryClass) = 0;
  // "getReferrerData"(application context, callback); the SDK answers later
  // through `onReferrerResult`, on the main thread.
  virtual CallError GetReferrerData(const std::string& entryClass,
                                    std::function<void(const std::string&)> onReferrerResult) = 0;

  // The native quit plugin's AN_Exit.
  virtual CallError Exit() = 0;
  // The data-collection SDK's consent answer, with the application context.
  virtual CallError SetConsent(bool agreed) = 0;
};

}  // namespace zintara::platform
