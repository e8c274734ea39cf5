#include "platform/android/jni_bridge_host.h"

#include <utility>

#include "engine/engine.h"
#include "platform/settings.h"

namespace zintara::platform {

JniBridgeClasses BridgeClassesFromSettings(const Settings& settings) {
  return {.quitPlugin = settings.get_string("android_quit_plugin_class", ""),
          .consentSdk = settings.get_string("android_consent_sdk_class", ""),
          .consentMethod = settings.get_string("android_consent_method", "")};
}

JniBridgeHost::JniBridgeHost(engine::Engine& engine, std::function<JNIEnv*()> env, jobject activity,
                             JniBridgeClasses classes)
    : bridge_(std::move(env), activity, std::move(classes)),
      // Before Main's frame step, so an answer is seen in the frame it is handed over.
      pump_(engine.add_frame_listener([this] { bridge_.Pump(); })) {}

}  // namespace zintara::platform
