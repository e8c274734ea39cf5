#pragma once
// The application's link to the network on this machine: the one HTTP
// client, pumped once per frame by a frame listener registered before
// Main's; the backend's client and the cloud services over it; the ad
// facade's wrapper (no advertisement is shown here); the reachability
// check the GUI's network buttons ask.
//
//   OnlineServices online(engine, {.dataDir = dir, .offline = options.offline});
//   online.WireSetup(setup);
//   Main main(engine, world, guiRoot, std::move(setup));
//   online.StartBackend();  // Main has loaded the app configuration by now
//
// Going away shuts the cloud services down and drops every request still
// running: no callback runs later and nothing waits for the network.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/listener_handle.h"
#include "online/ads/ad_controller.h"
#include "online/app_service_controller.h"
#include "online/promo/promo_settings.h"
#include "ui/app/main_controller.h"

namespace zintara::engine {
class Engine;
}

namespace zintara::platform {
class HttpClient;
class Reachability;
}  // namespace zintara::platform

namespace zintara {

class OnlineServices {
 public:
  struct Options {
    // Its settings file names the backend's addresses and secret.
    std::filesystem::path dataDir;
    // Never reachable, and no backend client (--offline).
    bool offline = false;
    // The signed-in account's user id; none: the cloud services' account.
    std::function<std::string()> userId;
    // The launch's push message, each "KEY=VALUE" (--push).
    std::vector<std::string> push;
    // The cache folder (the catalogue's pictures go below it); empty: the
    // desktop default.
    std::filesystem::path cacheDir;
  };

  OnlineServices(engine::Engine& engine, Options options);
  ~OnlineServices();
  OnlineServices(const OnlineServices&) = delete;
  OnlineServices& operator=(const OnlineServices&) = delete;

  // Main's hooks that this serves: reachability, the signed-in state, that
  // the online services run (not when offline) and the catalogue's
  // pictures (client, cache folder, the maker's market pages).
  void WireSetup(Main::Setup& setup) const;
  // Makes the backend's client and installs the cloud services (neither
  // when offline); after Main's creation, which loads the package name and
  // whose start-up then initialises them.
  void StartBackend();

  // Holds the caller until no request is in flight and the cloud's
  // dependency check has its outcome, at most `limit` of wall clock (then
  // logged). Nothing is answered here: the next frame's pump runs the
  // callbacks, as it would have. A headless script's wait line runs this.
  bool WaitForNetwork(std::chrono::milliseconds limit = kNetworkWaitLimit);
  static constexpr std::chrono::milliseconds kNetworkWaitLimit{10'000};

  bool IsReachable() const;
  // The signed-in account the backend's client and the pages are told;
  // empty: nobody signed in.
  std::string UserId() const;
  // The chosen service address (development or release).
  const std::string& serviceUri() const { return serviceUri_; }
  platform::HttpClient& http() { return *http_; }
  online::AppServiceController* service() { return service_.get(); }

 private:
  online::DeviceInfo Device() const;
  void InstallCloud();

  engine::Engine& engine_;
  Options options_;
  online::ServiceSettings settings_;
  std::string serviceUri_;
  std::string moreGamesPageAndroid_, moreGamesPageIos_;  // the maker's market pages
  online::PromoSettings promo_;                          // Android's partner and SDK classes
  std::string deviceModel_, osVersion_;
  // Declared before the client so the client goes first. Shared only so
  // that what outlives this (the catalogue's hook) sees it gone.
  std::shared_ptr<platform::HttpClient> http_;
  std::unique_ptr<platform::Reachability> reachability_;
  std::unique_ptr<online::AppServiceController> service_;
  std::unique_ptr<online::AdControllerByAppLovin> ads_;
  bool cloud_ = false;
  engine::ListenerHandle pump_;
};

}  // namespace zintara
