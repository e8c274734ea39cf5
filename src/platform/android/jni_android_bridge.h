#pragma once
// AndroidBridge over JNI: each call is one static method of the Java class
// com.Brellin36.Zintara.ZintaraBridge (platform/android), made on the game
// thread. A Java exception is cleared and comes back as the call's error
// text. Answers the Java side gives later (the advertising id, the referrer)
// arrive on its own threads; they wait in a queue that Pump() empties on the
// game thread, once per frame. One bridge at a time.

#include <jni.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/android_bridge.h"

namespace zintara::platform {

// Class names that are settings of the deployment (the SDKs' own classes).
struct JniBridgeClasses {
  std::string quitPlugin;     // static Instance(), then AN_Exit()
  std::string consentSdk;     // the data-collection SDK
  std::string consentMethod;  // its static (Context, boolean) consent call
};

class JniAndroidBridge : public AndroidBridge {
 public:
  // `env` gives the game thread's JNIEnv (SDL_AndroidGetJNIEnv); `activity`
  // is the current activity (SDL_AndroidGetActivity), held as a global
  // reference until the bridge goes.
  JniAndroidBridge(std::function<JNIEnv*()> env, jobject activity, JniBridgeClasses classes);
  ~JniAndroidBridge() override;
  JniAndroidBridge(const JniAndroidBridge&) = delete;
  JniAndroidBridge& operator=(const JniAndroidBridge&) = delete;

  // Runs the answers that came since the last call, in their order.
  void Pump();

  void RequestAdvertisingIdentifierAsync(
      std::function<void(const std::string& id, const std::string& errorMessage)> done) override;
  TextResult LaunchIntentData() override;
  CallError CallActivity(const std::string& activityClass, const std::string& partnerCode,
                         const std::string& text,
                         const std::optional<std::string>& productId) override;
  CallError CallActivity(const std::string& activityClass, const std::string& partnerCode,
                         const std::string& path) override;
  CallError Thbi(const std::string& entryClass) override;
  CallError GetReferrerData(const std::string& entryClass,
                            std::function<void(const std::string&)> onReferrerResult) override;
  CallError Exit() override;
  CallError SetConsent(bool agreed) override;

  struct Answers;  // filled by the native methods

 private:
  // Calls the bridge's static `name` with `signature`; the error text of a
  // Java exception, none when it went through.
  template <class... Args>
  CallError CallStatic(const char* name, const char* signature, Args... args);
  jstring Text(JNIEnv* env, const std::string& s) const;

  std::function<JNIEnv*()> env_;
  jobject activity_ = nullptr;    // global reference
  jclass bridgeClass_ = nullptr;  // global reference
  JniBridgeClasses classes_;
  std::shared_ptr<Answers> answers_;
};

}  // namespace zintara::platform
