/*
 * Starts advertising through whichever wrapper object was built last and keeps one file-wide flag
 * for the answer. The flag records that the start was asked for, not that the service finished it.
 */
#include "online/ads/ad_controller.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace zintara::online {

namespace {
bool isInit = false;
}  // namespace

AdControllerByAppLovin* AdControllerByAppLovin::instance = nullptr;

void NoAdMediation::Initialize(const std::string& /*sdkKey*/) {
  ++starts_;
  spdlog::info("Ad: no mediation service on this platform; no advertisement is shown");
}

AdControllerByAppLovin::AdControllerByAppLovin(std::unique_ptr<AdMediation> mediation,
                                               std::string sdkKey)
    : mediation_(std::move(mediation)), sdkKey_(std::move(sdkKey)) {
  instance = this;
}

AdControllerByAppLovin::~AdControllerByAppLovin() {
  // A wrapper replaced by a newer one must not unregister the newer one when it is destroyed.
  if (instance == this) instance = nullptr;
}

void AdControllerByAppLovin::InitializeMediation() {
  if (mediation_) mediation_->Initialize(sdkKey_);
}

bool AdController::IsInit() {
  return isInit;
}

void AdController::Initialize() {
  spdlog::info("Ad Initialize ----!!!");
  if (!AdControllerByAppLovin::instance) return;
  AdControllerByAppLovin::instance->InitializeMediation();
  isInit = true;
}

void AdController::Reset() {
  // The registered wrapper stays, so Initialize works again at once.
  isInit = false;
}

}  // namespace zintara::online
