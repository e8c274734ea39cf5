/*
 * Owns the HTTP client and ties the network services to the game's frame loop. The constructor
 * reads the settings and registers the pump; WireSetup then fills Main's hooks, and StartBackend
 * builds the backend client and installs the cloud on the same HTTP client. Requests finish in the
 * background of the frame, but their callbacks run from the pump. The services hold the client by
 * raw pointer, so teardown has to release them before it.
 */
#include "app/online_services.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "app/build_info.h"
#include "data/app_config.h"
#include "engine/engine.h"
#include "online/cloud/dev_server_cloud.h"
#include "online/cloud/fire_base_controller.h"
#include "online/more_games/picture_cache.h"
#include "online/promo/smart_shop_controller.h"
#include "platform/data_directory.h"
#include "platform/http_client.h"
#include "platform/network_info.h"
#include "platform/settings.h"
#include "ui/app/backend_alert.h"
#include "ui/gui/gui_controller.h"
#include "ui/popups/open_url.h"
#include "ui/popups/pop_up_controller.h"

namespace zintara {

OnlineServices::OnlineServices(engine::Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)) {
  const auto settings = platform::Settings::load(options_.dataDir / platform::Settings::kFileName);
  settings_ = online::ServiceSettings::FromSettings(settings);
  serviceUri_ = settings_.isDev ? settings_.serviceUriDev : settings_.serviceUriRelease;
  promo_ = online::PromoSettings::FromSettings(settings);
  moreGamesPageAndroid_ = settings.get_string("more_games_page_android", "");
  moreGamesPageIos_ = settings.get_string("more_games_page_ios", "");
  deviceModel_ = platform::DeviceModel();
  osVersion_ = platform::OsVersion();
  http_ = std::make_shared<platform::HttpClient>();
  // The offline option is handed on here, so callers ask IsReachable and need no offline test of
  // their own.
  reachability_ = std::make_unique<platform::Reachability>(serviceUri_, options_.offline);
  // Before Main's frame step: what a response changes (an alert queued, the
  // notices handed over) is seen by the GUI in the same frame.
  pump_ = engine_.add_frame_listener([this] {
    http_->pump();
    // The cloud takes its step after the pump, so it already sees what this frame's responses
    // changed. Until InstallCloud sets cloud_, only the client is pumped.
    if (cloud_) online::FireBaseController::MoveNext();
  });
  ads_ = std::make_unique<online::AdControllerByAppLovin>(std::make_unique<online::NoAdMediation>(),
                                                          settings.get_string("ad_sdk_key", ""));
  if (options_.offline) spdlog::info("zintara: offline; the network reads as not reachable");
}

OnlineServices::~OnlineServices() {
  // The listener captures this, so it goes before anything it touches is torn down.
  pump_.reset();
  // The cloud's requests run on the client: it goes first.
  if (cloud_) online::FireBaseController::Shutdown();
  cloud_ = false;
  ads_.reset();
  online::AdController::Reset();
  // Counted while the client still exists; the requests themselves are dropped when it is released
  // below.
  if (http_->pending() > 0)
    spdlog::info("zintara: {} network requests dropped at exit", http_->pending());
  // The service was given the client as a raw pointer, so it must be gone before the client is.
  service_.reset();
  http_.reset();
}

void OnlineServices::WireSetup(Main::Setup& setup) const {
  // This hook captures this, so it may be called only while this object lives, unlike the picture
  // hook below, which holds a weak reference.
  setup.isReachable = [this] { return IsReachable(); };
  setup.isLogin = [] { return online::FireBaseController::isLogin(); };
  setup.onlineServices = !options_.offline;
  setup.promo = promo_;
  // Pictures already cached still show when offline; nothing is downloaded.
  std::weak_ptr<platform::HttpClient> http = http_;
  // Yields null once the client is gone. The raw pointer does not keep the client alive, so ask
  // the hook anew for each use instead of storing its result.
  if (!options_.offline) setup.moreGames.http = [http] { return http.lock().get(); };
  const std::filesystem::path cache =
      options_.cacheDir.empty() ? platform::CacheDirectory() : options_.cacheDir;
  setup.moreGames.cacheFolder = online::MoreGamesFolder(cache);
  setup.moreGames.developerPageAndroid = moreGamesPageAndroid_;
  setup.moreGames.developerPageIos = moreGamesPageIos_;
}

void OnlineServices::StartBackend() {
  // A second call changes nothing: one backend client and one cloud installation per object.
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
  InstallCloud();
}

void OnlineServices::InstallCloud() {
  // Loaded again because the constructor kept only the values it picked out, not the settings
  // themselves.
  const auto settings = platform::Settings::load(options_.dataDir / platform::Settings::kFileName);
  const online::CloudSettings cloud = online::CloudSettings::FromSettings(settings);
  online::DevServerCloudOptions o;
  o.http = http_.get();
  o.baseUri = serviceUri_;
  o.clientSecret = settings_.clientSecret;
  o.dataDir = options_.dataDir;
  o.account = cloud.devAccount;
  o.launchMessage = online::ParsePushArguments(options_.push);
  online::CloudHooks hooks;
  hooks.isInGame = [] {
    // Main may not exist when the cloud asks, so a null Main::_main counts as not in play.
    return Main::_main && Main::_main->gui().currentState() == GUIController::State::INGAME;
  };
  hooks.queueRewardAlert = [] { PopUpController::AddAlert(AlertPopUpType::FCM_Reward_Item, true); };
  // OpenURL opens http and https links only.
  hooks.openUrl = [](const std::string& url) { OpenURL(url); };
  // Without an Android bridge this logs and does nothing.
  hooks.openSmartShop = [](const std::optional<std::string>& product) {
    // A message that names no product is passed on as an empty string.
    online::SmartShopController::CallActivitySmartShop(product.value_or(""));
  };
  online::FireBaseController::Install(std::make_unique<online::DevServerCloud>(std::move(o)),
                                      std::move(hooks), cloud.Platform());
  cloud_ = true;
}

// Loops until the requests are answered and the dependency check is over, or the deadline passes.
// With a limit of 10000 ms, if the requests take 4000 ms the check has about 6000 ms left, since
// both share one deadline.
bool OnlineServices::WaitForNetwork(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Past the deadline the remaining time is negative; clamping it to zero makes the last pass a
    // plain poll.
    const bool answered = http_->wait_for_answers(std::max(left, std::chrono::milliseconds(0)));
    const bool checking = cloud_ && online::FireBaseController::DependencyCheckRunning();
    // Tested before the deadline, so an outcome that arrives just at the limit still counts as
    // success.
    if (answered && !checking) return true;
    if (std::chrono::steady_clock::now() >= deadline) {
      spdlog::warn("zintara: the network has not answered in {} ms; the frame goes on",
                   limit.count());
      return false;
    }
    // With no request in flight the wait above has nothing to block on, so this short sleep keeps
    // the loop from spinning while the check runs.
    if (checking) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool OnlineServices::IsReachable() const {
  return reachability_->IsReachable();
}

std::string OnlineServices::UserId() const {
  // When the option is set its answer is final: an empty id from it does not fall back to the
  // cloud's account.
  if (options_.userId) return options_.userId();
  return cloud_ ? online::FireBaseController::GetUserId() : std::string();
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
