#pragma once
// The cloud services facade: the dependency check, sign-in, remote
// configuration, push messages and the analytics sink, over one
// CloudBackend. All static, main thread only.
//
//   FireBaseController::Install(std::make_unique<DevServerCloud>(...), hooks, platform);
//   FireBaseController::Initialize();      // start-up, then every 10 s while status is 7
//   FireBaseController::MoveNext();        // once per frame
//   if (FireBaseController::isLogin()) ... FireBaseController::GetUserId();

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/remote_config_data.h"
#include "online/cloud/cloud_backend.h"
#include "online/cloud/push_message.h"

namespace zintara::platform {
class Settings;
}

namespace zintara::online {

// Which phone the cloud flows behave as; "Other" on the desktop unless the
// developer setting cloud_as_android is on.
enum class CloudPlatform { Android, IOS, Other };

// Developer settings of the desktop cloud (docs/settings.md).
struct CloudSettings {
  bool asAndroid = false;             // cloud_as_android
  std::string devAccount = "player";  // cloud_dev_account

  static CloudSettings FromSettings(const platform::Settings& settings);
  CloudPlatform Platform() const {
    return asAndroid ? CloudPlatform::Android : CloudPlatform::Other;
  }
};

// What the facade asks of the rest of the application.
struct CloudHooks {
  // The GUI is in its in-game state.
  std::function<bool()> isInGame;
  // "SmartShop": none for "Open", else the product id.
  std::function<void(const std::optional<std::string>& product)> openSmartShop;
  // "OpenURL": the address for the external browser.
  std::function<void(const std::string& url)> openUrl;
  // Queues the FCM_Reward_Item alert with pausing.
  std::function<void()> queueRewardAlert;
};

// An Apple-ID credential as the device hands it over.
struct AppleIdCredential {
  std::vector<std::uint8_t> identityToken;
  std::vector<std::uint8_t> authorizationCode;
};

class FireBaseController {
 public:
  // isSuccess, the error's full text, the user's id.
  using SignInCallback =
      std::function<void(bool isSuccess, const std::string& exception, const std::string& userId)>;

  static constexpr const char* GOOGLE_PROVIDER_ID = "google.com";
  static constexpr const char* APPLE_PROVIDER_ID = "apple.com";
  static constexpr int kStatusAvailable = 0;
  static constexpr int kStatusUnspecifiedFailure = 7;
  static constexpr std::chrono::hours kRemoteConfigCacheLifetime{12};

  FireBaseController() = delete;

  // Takes the backend and the hooks; back to the start state (status 7,
  // nobody signed in, no token, nothing read) and installs the analytics
  // sink. A null backend leaves the services unavailable.
  static void Install(std::unique_ptr<CloudBackend> backend, CloudHooks hooks,
                      CloudPlatform platform);
  // Drops the backend and the sink (shutdown, tests).
  static void Shutdown();

  // Starts the dependency check (not while one runs).
  static void Initialize();
  // Once per frame: takes a finished check and lets the backend deliver.
  static void MoveNext();

  // The dependency check runs on its worker and has no outcome yet.
  static bool DependencyCheckRunning();
  static int dependencyStatus();
  static bool isLogin();
  static const std::string& FCMToken();
  // None until a fetch has been read in this run.
  static const std::optional<::zintara::ConfigData>& ConfigData();
  static CloudPlatform Platform();

  static std::string GetUserId();
  static std::string GetProviderId();
  static void AuthSignOut();
  static void SignInWithGoogle(const std::string& providerId, SignInCallback callback);
  static void SignInWithApple(const std::string& providerId, SignInCallback callback);
  static void SignInWithApple(const AppleIdCredential& appleIdCredential,
                              const std::string& rawNonce, SignInCallback callback);

  // A message from the messaging service; only one that opened the app is
  // acted on.
  static void OnMessageReceived(const PushMessage& message);
};

}  // namespace zintara::online
