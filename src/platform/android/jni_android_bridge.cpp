/*
 * Turns C++ calls into static method calls on one Java class, and carries later answers back
 * across threads. Calls go out through CallStatic, or directly in LaunchIntentData, where a value
 * comes back; TakeException turns a Java throw into error text. The exported native functions at
 * the end reach the live bridge's Answers through a weak pointer and post closures to it, which
 * Pump runs on its caller's thread.
 */
#include "platform/android/jni_android_bridge.h"

#include <deque>
#include <mutex>
#include <utility>

namespace zintara::platform {

// Held by shared pointer, so a Java thread halfway through posting still has a valid object when
// the bridge is destroyed. The mutex guards only the queue; the two callbacks are set and called
// on the game thread and go without it.
struct JniAndroidBridge::Answers {
  std::mutex mutex;
  std::deque<std::function<void()>> ready;  // to run on the game thread
  std::function<void(const std::string&, const std::string&)> advertisingId;
  std::function<void(const std::string&)> referrer;

  void Post(std::function<void()> answer) {
    std::lock_guard lock(mutex);
    ready.push_back(std::move(answer));
  }
};

namespace {

constexpr const char* kBridgeClass = "com.Brellin36.Zintara.ZintaraBridge";

// The bridge the native methods answer; the Java side calls them from its
// own threads, so it is reached under this lock.
std::mutex live_mutex;
std::weak_ptr<JniAndroidBridge::Answers> live_answers;

// A null string becomes an empty one, so a launch without data or a null error from Java reads as
// "none". GetStringUTFChars can itself give null when memory runs out.
std::string ToString(JNIEnv* env, jstring s) {
  if (!s) return {};
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string out = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(s, chars);
  return out;
}

// Clears a pending exception and returns its toString(); none without one.
AndroidBridge::CallError TakeException(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown) return std::nullopt;
  // Cleared before the lookups below, because JNI forbids FindClass and most other calls while an
  // exception is pending.
  env->ExceptionClear();
  jclass object = env->FindClass("java/lang/Object");
  jmethodID toString = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
  auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
  // toString() is Java code and may throw in its turn; its result is then unusable, and the second
  // exception is cleared on the next line.
  std::string message = env->ExceptionCheck() ? "(no message)" : ToString(env, text);
  env->ExceptionClear();
  env->DeleteLocalRef(thrown);
  return message.empty() ? std::string("(no message)") : message;
}

// Empty when no bridge is live. The lock ends on return; from then on the shared pointer alone
// keeps the answers alive while the caller posts.
std::shared_ptr<JniAndroidBridge::Answers> LiveAnswers() {
  std::lock_guard lock(live_mutex);
  return live_answers.lock();
}

}  // namespace

JniAndroidBridge::JniAndroidBridge(std::function<JNIEnv*()> env, jobject activity,
                                   JniBridgeClasses classes)
    : env_(std::move(env)), classes_(std::move(classes)), answers_(std::make_shared<Answers>()) {
  JNIEnv* e = env_();
  activity_ = e->NewGlobalRef(activity);
  // The game thread is a native one: FindClass there sees only the system's
  // classes, the activity's class loader sees the game's.
  jclass activityClass = e->GetObjectClass(activity_);
  jmethodID getLoader =
      e->GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  jobject loader = e->CallObjectMethod(activity_, getLoader);
  jclass loaderClass = e->FindClass("java/lang/ClassLoader");
  jmethodID loadClass =
      e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  // loadClass takes the dotted form of the name, unlike FindClass, which wants slashes.
  jstring name = e->NewStringUTF(kBridgeClass);
  auto found = static_cast<jclass>(e->CallObjectMethod(loader, loadClass, name));
  // TakeException is tested first so that a ClassNotFoundException does not stay pending for the
  // next JNI call. The class then stays null, and calls report it as their error instead of
  // crashing.
  if (!TakeException(e) && found) bridgeClass_ = static_cast<jclass>(e->NewGlobalRef(found));
  std::lock_guard lock(live_mutex);
  live_answers = answers_;
}

JniAndroidBridge::~JniAndroidBridge() {
  {
    std::lock_guard lock(live_mutex);
    // Cut off before the references go: an answer that looks for the bridge from here on finds
    // none and is dropped.
    live_answers.reset();
  }
  JNIEnv* e = env_();
  if (bridgeClass_) e->DeleteGlobalRef(bridgeClass_);
  if (activity_) e->DeleteGlobalRef(activity_);
}

void JniAndroidBridge::Pump() {
  std::deque<std::function<void()>> ready;
  {
    std::lock_guard lock(answers_->mutex);
    // Swapped out so the answers run without the lock. An answer may make a new request whose
    // failure posts again, which would deadlock on a held mutex; that new entry waits for the next
    // Pump.
    ready.swap(answers_->ready);
  }
  for (auto& answer : ready) answer();
}

jstring JniAndroidBridge::Text(JNIEnv* env, const std::string& s) const {
  return env->NewStringUTF(s.c_str());
}

// The arguments pass through C varargs, where nothing checks them against `signature`: each must
// already be a JNI type of the right kind and order, such as a jstring from Text rather than a
// std::string.
template <class... Args>
AndroidBridge::CallError JniAndroidBridge::CallStatic(const char* name, const char* signature,
                                                      Args... args) {
  JNIEnv* e = env_();
  if (!bridgeClass_) return std::string(kBridgeClass) + " is not in the application";
  jmethodID method = e->GetStaticMethodID(bridgeClass_, name, signature);
  // A failed lookup leaves a Java error pending, so it is taken here; its text wins over the
  // fallback.
  if (!method) return TakeException(e).value_or(std::string(name) + " is missing");
  e->CallStaticVoidMethod(bridgeClass_, method, args...);
  return TakeException(e);
}

void JniAndroidBridge::RequestAdvertisingIdentifierAsync(
    std::function<void(const std::string& id, const std::string& errorMessage)> done) {
  // Stored before the call, since Java may answer from another thread before CallStatic returns.
  answers_->advertisingId = std::move(done);
  if (CallError error =
          CallStatic("requestAdvertisingId", "(Landroid/content/Context;)V", activity_)) {
    auto answer = answers_->advertisingId;
    // Failure goes through the queue too, so `done` runs in a later Pump and not inside this
    // request. The captured copy ties the error to this request's callback even if another request
    // replaces the stored one first.
    if (answer) answers_->Post([answer, message = *error] { answer("", message); });
  }
}

AndroidBridge::TextResult JniAndroidBridge::LaunchIntentData() {
  JNIEnv* e = env_();
  if (!bridgeClass_) return {{}, std::string(kBridgeClass) + " is not in the application"};
  jmethodID method = e->GetStaticMethodID(bridgeClass_, "launchIntentData",
                                          "(Landroid/app/Activity;)Ljava/lang/String;");
  if (!method) return {{}, TakeException(e).value_or("launchIntentData is missing")};
  auto text = static_cast<jstring>(e->CallStaticObjectMethod(bridgeClass_, method, activity_));
  // Checked before the text is read, because the returned reference means nothing after a throw.
  if (CallError error = TakeException(e)) return {{}, error};
  return {ToString(e, text), std::nullopt};
}

// A missing productId is passed as a Java null, which stays distinct from an empty string.
AndroidBridge::CallError JniAndroidBridge::CallActivity(
    const std::string& activityClass, const std::string& partnerCode, const std::string& text,
    const std::optional<std::string>& productId) {
  JNIEnv* e = env_();
  return CallStatic("callActivity",
                    "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                    "String;Ljava/lang/String;)V",
                    activity_, Text(e, activityClass), Text(e, partnerCode), Text(e, text),
                    productId ? Text(e, *productId) : nullptr);
}

// Goes to a Java method of its own name, so the two overloads differ by name as well as by
// signature.
AndroidBridge::CallError JniAndroidBridge::CallActivity(const std::string& activityClass,
                                                        const std::string& partnerCode,
                                                        const std::string& path) {
  JNIEnv* e = env_();
  return CallStatic(
      "callActivityWithPath",
      "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", activity_,
      Text(e, activityClass), Text(e, partnerCode), Text(e, path));
}

AndroidBridge::CallError JniAndroidBridge::Thbi(const std::string& entryClass) {
  return CallStatic("thbi", "(Landroid/app/Activity;Ljava/lang/String;)V", activity_,
                    Text(env_(), entryClass));
}

AndroidBridge::CallError JniAndroidBridge::GetReferrerData(
    const std::string& entryClass, std::function<void(const std::string&)> onReferrerResult) {
  // Set first for the same reason as the advertising id callback. Here a failed call is only
  // returned, and the callback is not run for it.
  answers_->referrer = std::move(onReferrerResult);
  return CallStatic("getReferrerData", "(Landroid/app/Activity;Ljava/lang/String;)V", activity_,
                    Text(env_(), entryClass));
}

AndroidBridge::CallError JniAndroidBridge::Exit() {
  return CallStatic("exit", "(Landroid/app/Activity;Ljava/lang/String;)V", activity_,
                    Text(env_(), classes_.quitPlugin));
}

// The flag is converted to jboolean to match the Z in the signature.
AndroidBridge::CallError JniAndroidBridge::SetConsent(bool agreed) {
  JNIEnv* e = env_();
  return CallStatic("setConsent", "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;Z)V",
                    activity_, Text(e, classes_.consentSdk), Text(e, classes_.consentMethod),
                    static_cast<jboolean>(agreed ? JNI_TRUE : JNI_FALSE));
}

}  // namespace zintara::platform

// The Java side's answers, from its threads: queued for the game thread.
extern "C" JNIEXPORT void JNICALL Java_com_Brellin36_Zintara_ZintaraBridge_nativeAdvertisingId(
    JNIEnv* env, jclass /*bridge*/, jstring id, jstring error) {
  auto answers = zintara::platform::LiveAnswers();
  if (!answers) return;
  // Converted on the calling thread: `env` and the jstrings belong to this thread and this call,
  // so the closure may carry only the copies.
  std::string idText = zintara::platform::ToString(env, id);
  std::string errorText = zintara::platform::ToString(env, error);
  answers->Post([answers, idText, errorText] {
    // The callback is looked up when the closure runs, so the one stored last gets the answer.
    if (answers->advertisingId) answers->advertisingId(idText, errorText);
  });
}

extern "C" JNIEXPORT void JNICALL Java_com_Brellin36_Zintara_ZintaraBridge_nativeReferrer(
    JNIEnv* env, jclass /*bridge*/, jstring referrer) {
  auto answers = zintara::platform::LiveAnswers();
  if (!answers) return;
  std::string text = zintara::platform::ToString(env, referrer);
  answers->Post([answers, text] {
    if (answers->referrer) answers->referrer(text);
  });
}
