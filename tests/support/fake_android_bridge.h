#pragma once
// An Android bridge that records every call and answers as a test sets it
// up: a chosen advertising id or error, a launch link, and failures per call.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/android_bridge.h"

namespace zintara::testing {

class FakeAndroidBridge : public platform::AndroidBridge {
 public:
  struct ActivityCall {
    std::string activityClass, partnerCode, text;
    std::optional<std::string> productId;  // the four-argument form
    bool withPath = false;                 // the three-argument form: `text` is the path
  };

  // Answers.
  std::string advertisingId = "fake-adid";
  std::string advertisingIdError;
  bool answerAdvertisingIdAtOnce = true;  // false: kept in `pendingAdvertisingId`
  TextResult launchIntent;
  CallError activityError, thbiError, referrerError, exitError, consentError;

  // What was asked.
  int advertisingIdRequests = 0;
  std::vector<ActivityCall> activityCalls;
  std::vector<std::string> thbiCalls, referrerCalls;
  std::function<void(const std::string&)> onReferrerResult;  // the last one handed over
  std::function<void(const std::string&, const std::string&)> pendingAdvertisingId;
  int exitCalls = 0;
  std::vector<bool> consentAnswers;

  void RequestAdvertisingIdentifierAsync(
      std::function<void(const std::string&, const std::string&)> done) override {
    ++advertisingIdRequests;
    if (answerAdvertisingIdAtOnce)
      done(advertisingId, advertisingIdError);
    else
      pendingAdvertisingId = std::move(done);
  }
  TextResult LaunchIntentData() override { return launchIntent; }
  CallError CallActivity(const std::string& activityClass, const std::string& partnerCode,
                         const std::string& text,
                         const std::optional<std::string>& productId) override {
    activityCalls.push_back({activityClass, partnerCode, text, productId, false});
    return activityError;
  }
  CallError CallActivity(const std::string& activityClass, const std::string& partnerCode,
                         const std::string& path) override {
    activityCalls.push_back({activityClass, partnerCode, path, std::nullopt, true});
    return activityError;
  }
  CallError Thbi(const std::string& entryClass) override {
    thbiCalls.push_back(entryClass);
    return thbiError;
  }
  CallError GetReferrerData(const std::string& entryClass,
                            std::function<void(const std::string&)> callback) override {
    referrerCalls.push_back(entryClass);
    onReferrerResult = std::move(callback);
    return referrerError;
  }
  CallError Exit() override {
    ++exitCalls;
    return exitError;
  }
  CallError SetConsent(bool agreed) override {
    consentAnswers.push_back(agreed);
    return consentError;
  }
};

}  // namespace zintara::testing
