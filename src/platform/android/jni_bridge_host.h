#pragma once
// The Android bridge as the application holds it: the JNI bridge, plus the
// frame listener that hands the Java side's late answers (advertising id,
// install referrer) to the game thread once per frame.

#include <jni.h>

#include <functional>

#include "engine/listener_handle.h"
#include "platform/android/jni_android_bridge.h"

namespace zintara::engine {
class Engine;
}

namespace zintara::platform {

class Settings;

// The SDK classes the bridge calls, from the deployment's settings.
JniBridgeClasses BridgeClassesFromSettings(const Settings& settings);

class JniBridgeHost {
 public:
  JniBridgeHost(engine::Engine& engine, std::function<JNIEnv*()> env, jobject activity,
                JniBridgeClasses classes);

  AndroidBridge& bridge() { return bridge_; }

 private:
  JniAndroidBridge bridge_;
  engine::ListenerHandle pump_;
};

}  // namespace zintara::platform
