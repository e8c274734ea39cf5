#pragma once
// The start of the maker's own Android SDK (its "Thbi" call), which the
// start-up check loop waits for. The SDK shows nothing to the player. On
// the desktop there is no bridge: Initialize logs and `init` stays false,
// but only the Android start-up calls it.
//
//   AdControllerByTavrel::Install(&bridge, promo.makerSdkClass);
//   AdControllerByTavrel::Initialize();  // again every 10 s while !init()

#include <string>

namespace zintara::platform {
class AndroidBridge;
}

namespace zintara::online {

class AdControllerByTavrel {
 public:
  AdControllerByTavrel() = delete;

  // The SDK has been started.
  static bool init();
  // The bridge outlives every call (or is null); `entryClass` is the SDK's
  // entry class.
  static void Install(platform::AndroidBridge* bridge, std::string entryClass);
  // Back to the start state (tests, shutdown).
  static void Reset();
  // A failed call is logged with its message and leaves `init` false.
  static void Initialize();
};

}  // namespace zintara::online
