/*
 * Hands a configured entry class to the Android bridge and remembers whether that call went
 * through. The bridge, the class name and the flag live in one shared State, so Install has to
 * come before Initialize, and after Reset it is needed again.
 */
#include "online/ads/ad_controller_by_tavrel.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "online/cloud/loggable.h"
#include "platform/android_bridge.h"

namespace zintara::online {
namespace {

struct State {
  bool init = false;
  platform::AndroidBridge* bridge = nullptr;
  std::string entryClass;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

bool AdControllerByTavrel::init() {
  return state().init;
}

void AdControllerByTavrel::Install(platform::AndroidBridge* bridge, std::string entryClass) {
  state().bridge = bridge;
  state().entryClass = std::move(entryClass);
}

void AdControllerByTavrel::Reset() {
  state() = State{};
}

void AdControllerByTavrel::Initialize() {
  State& s = state();
  // Set ahead of the checks; each failing path below puts it back to false before it returns.
  s.init = true;
  if (s.bridge == nullptr) {
    spdlog::info(
        "===== AdControllerByTavrel.Initialize(): no Android bridge; the maker's SDK "
        "runs only on Android");
    s.init = false;
    return;
  }
  if (s.entryClass.empty()) {
    spdlog::error(
        "===== AdControllerByTavrel.Initialize(): maker_sdk_class is not set; the SDK "
        "is not started");
    s.init = false;
    return;
  }
  // The call returns an error text only on failure, so a value here means the start failed.
  if (const auto error = s.bridge->Thbi(s.entryClass)) {
    spdlog::error("error => AdControllerByTavrel.Initialize() / errormessage: {}",
                  Loggable(*error));
    s.init = false;
    return;
  }
  s.init = true;
}

}  // namespace zintara::online
