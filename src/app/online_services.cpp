#include "app/online_services.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "app/build_info.h"
#include "data/app_config.h"
#include "engine/engine.h"
#include "platform/http_client.h"
#include "platform/network_info.h"
#include "platform/settings.h"
#include "ui/app/backend_alert.h"

namespace zintara {

OnlineServices::OnlineServices(engine::Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)) {
  const auto settings = platform::Settings::load(options_.dataDir / platform::Settings::kFileName);
  settings_ = online::ServiceSettings::FromSettings(settings);
  serviceUri_ = settings_.isDev ? settings_.serviceUriDev : settings_.serviceUriRelease;
  deviceModel_ = platform::DeviceModel();
  osVersion_ = platform::OsVersion();
  http_ = std::make_unique<platform::HttpClient>();
  reachability_ = std::make_unique<platform::Reachability>(serviceUri_, options_.offline);
  // Before Main's frame step: what a response changes (an alert queued, the
  // notices handed over) is seen by the GUI in the same frame.
  pump_ = engine_.add_frame_listener([this] { http_->pump(); });
  if (options_.offline) spdlog::info("zintara: offline; the network reads as not reachable");
}

OnlineServices::~OnlineServices() {
  engine_.remove_listener(pump_);
  if (http_->pending() > 0)
    spdlog::info("zintara: {} network requests dropped at exit", http_->pending());
  service_.reset();
  http_.reset();
}

void OnlineServices::WireSetup(Main::Setup& setup) const {
  setup.isReachable = [this] { return IsReachable(); };
}

void OnlineServices::StartBackend() {
  if (service_) return;
  if (options_.offline) {
    spdlog::info("zintara: offline; no backend client");
    return;
  }
  online::ServiceContext context;
  context.http = http_.get();
  context.userId = [this] { return UserId(); };
  context.queueAlert = [](online::BackendAlert alert) { QueueBackendAlert(alert); };
  context.deviceInfo = [this] { return Device(); };
  context.package = AppConfig::PackageName();
  context.platformName = PlatformName();
  context.appVersion = AppVersion();
  service_ = std::make_unique<online::AppServiceController>(std::move(context), settings_);
}

bool OnlineServices::IsReachable() const {
  return reachability_->IsReachable();
}

std::string OnlineServices::UserId() const {
  return options_.userId ? options_.userId() : std::string();
}

online::DeviceInfo OnlineServices::Device() const {
  online::DeviceInfo d;
  d.lang = Language_Code(Main::language);
  d.adid = Main::ADID;
  d.ip = Main::IP;
  d.device = deviceModel_;
  d.osVersion = osVersion_;
  return d;
}

}  // namespace zintara
