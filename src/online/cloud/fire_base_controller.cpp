/*
 * Holds the program's single cloud state and drives the installed backend through its start.
 * Install places the backend, Initialize starts the dependency check, and MoveNext, called
 * repeatedly, collects the outcome and then lets the backend deliver its completions. An available
 * status starts messaging, authentication and the remote config fetch, in that order. A change of
 * user leads into the app service's start, and an opened push message turns into hook calls and
 * stored rewards. The shared state has no lock, so these calls and the backend's callbacks belong
 * on the main thread.
 */
#include "online/cloud/fire_base_controller.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <exception>
#include <limits>
#include <utility>

#include "data/firebase_log_controller.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "online/app_service_controller.h"
#include "online/cloud/loggable.h"
#include "online/cloud/remote_config_reader.h"
#include "platform/settings.h"

namespace zintara::online {
namespace {

// Everything that lasts between calls sits in this one struct, so Shutdown can reset it by
// assigning a fresh value.
struct State {
  std::unique_ptr<CloudBackend> backend;
  CloudHooks hooks;
  CloudPlatform platform = CloudPlatform::Other;
  // Also tells whether a check has given a verdict: Initialize goes ahead only while this holds
  // its starting value.
  int status = FireBaseController::kStatusUnspecifiedFailure;
  // Set by Initialize and cleared when MoveNext takes the outcome, not when the worker finishes.
  bool checkRunning = false;
  bool authReady = false;  // the service's instance is taken
  // Follows the last AuthStateChanged, except that AuthSignOut clears it at once.
  bool isLogin = false;
  // Empty until the backend reports a token; a later token replaces it.
  std::string fcmToken;
};

// Shutdown assigns into the same object, so a reference taken from here stays valid across it,
// though the backend inside may be gone.
State& state() {
  static State s;
  return s;
}

void AuthStateChanged();

void InitializeFirebaseAuth() {
  spdlog::info("FireBaseController.InitializeFirebaseAuth()");
  // Set before StartAuth, so code reached from the auth callback already passes the readiness
  // tests.
  state().authReady = true;
  state().backend->StartAuth(AuthStateChanged);
}

void InitRemoteConfig() {
  spdlog::info("FireBaseController.InitRemoteConfig()");
  state().backend->FetchRemoteConfig(
      FireBaseController::kRemoteConfigCacheLifetime,
      [](bool isSuccess, const std::string& error, const RemoteValues& values) {
        if (!isSuccess) {
          // On failure RemoteConfigData is left as it was.
          spdlog::error("error => FireBaseController.InitRemoteConfig() / {}", Loggable(error));
          return;
        }
        spdlog::info("FireBaseController.InitRemoteConfig() / task.IsCompleted");
        ReadRemoteConfig(values);
      });
}

void StartMessaging() {
  state().backend->StartMessaging([](const std::string& token) { state().fcmToken = token; },
                                  FireBaseController::OnMessageReceived);
}

void OnDependencyCheck(const DependencyCheck& check) {
  State& s = state();
  switch (check.outcome) {
    // These three outcomes return before the status is touched, so a later Initialize may start
    // another check.
    case DependencyCheck::Outcome::Cancelled:
      spdlog::error("FireBaseController.Initialize() 1");
      return;
    case DependencyCheck::Outcome::Faulted:
      spdlog::error("FireBaseController.Initialize() 2");
      return;
    case DependencyCheck::Outcome::NotCompleted:
      spdlog::error("FireBaseController.Initialize() 4");
      return;
    case DependencyCheck::Outcome::Completed:
      break;
  }
  s.status = check.status;
  FirebaseLogController::set_dependencyStatus(s.status);
  if (s.status != FireBaseController::kStatusAvailable) {
    spdlog::error("FireBaseController.Initialize() 3");
    return;
  }
  spdlog::info("FireBaseController.Initialize is success");
  // Messaging comes first so that the token can be there before the auth callback needs it.
  // DevServerCloud queues both in call order: the token is stored, then AuthStateChanged runs,
  // whose AppStart leads to AfterAppStart, which sends the token.
  StartMessaging();
  InitializeFirebaseAuth();
  InitRemoteConfig();
}

void AfterAppStart() {
  AppServiceController* service = AppServiceController::Instance();
  if (!service) return;
  service->set_IsNewDBInit(true);
  // Sends the token as it stands now, which is empty if none has arrived; the reply is not used.
  service->FCMtoken([](const UserFCMToken_Response&) {}, state().fcmToken);
  // The hook is tested before the call because an empty std::function throws when called.
  if (state().hooks.isInGame && state().hooks.isInGame()) {
    service->RankingScore(
        [](const RankingScore_Response& r) {
          spdlog::info("call back startRankingScore / reason: {}", Loggable(r.reason));
        },
        Preferences::GetInt(PreferenceKey_Config::StartRankingScore, 0), true);
  }
}

// Runs after every change of user and once for the restored state. With a user, IsNewDBInit is
// left to AfterAppStart, when the app start has finished; without one no app start follows, so it
// is set here.
void AuthStateChanged() {
  State& s = state();
  spdlog::info("=====AuthStateChanged");
  AppServiceController* service = AppServiceController::Instance();
  const auto user = s.backend ? s.backend->CurrentUser() : std::nullopt;
  if (user) {
    s.isLogin = true;
    spdlog::info("FireBaseController.AuthStateChanged() / Existing login user");
    spdlog::info("userId: {}", user->uid);
    if (service) service->AppStart(AfterAppStart);
    return;
  }
  spdlog::info("FireBaseController.AuthStateChanged() / User not logged in");
  s.isLogin = false;
  if (service) service->set_IsNewDBInit(true);
}

// None also before Install and before authentication has started, so callers need no readiness
// test of their own.
std::optional<CloudUser> ReadyUser() {
  const State& s = state();
  if (!s.backend || !s.authReady) return std::nullopt;
  return s.backend->CurrentUser();
}

// The success callback is the caller's code; what it throws stays here.
void CallSafely(const FireBaseController::SignInCallback& callback, bool isSuccess,
                const std::string& exception, const std::string& userId) {
  if (!callback) return;
  try {
    callback(isSuccess, exception, userId);
  } catch (const std::exception& e) {
    spdlog::error("error => FireBaseController sign-in callback: {}", e.what());
  } catch (...) {
    spdlog::error("error => FireBaseController sign-in callback: unknown error");
  }
}

// Adapts the backend's answer, which carries no user, to the caller's callback. The uid is read
// when the answer arrives, which relies on the backend updating its user before it reports
// success, as DevServerCloud does.
CloudBackend::SignInDone Completion(FireBaseController::SignInCallback callback) {
  return [callback = std::move(callback)](bool isSuccess, const std::string& error) {
    if (!isSuccess) return CallSafely(callback, false, error, "");
    const auto user = ReadyUser();
    CallSafely(callback, true, "", user ? user->uid : std::string());
  };
}

void ProviderSignIn(const char* name, const std::string& providerId,
                    FireBaseController::SignInCallback callback) {
  spdlog::info("FireBaseController.{}()", name);
  // This answer and the one for an existing user come inside the call itself, unlike a real
  // sign-in, which answers from a later MoveNext. Callers must be ready for both.
  if (!state().backend || !state().authReady) {
    CallSafely(callback, false, "the authentication service is not ready", "");
    return;
  }
  // A user already signed in is a success whichever provider was asked for; providerId is not
  // compared.
  if (const auto user = state().backend->CurrentUser()) {
    spdlog::info("FireBaseController.{}() / auth.CurrentUser is true", name);
    CallSafely(callback, true, "", user->uid);
    return;
  }
  state().backend->SignInWithProvider(providerId, Completion(std::move(callback)));
}

// A decimal count, digits only; none when it is not one or does not fit.
std::optional<int> ParseCount(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" leaves ptr short of the end.
  // "99999999999" sets ec as out of range, and "-3" parses but fails the sign test.
  if (text.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

// The test subtracts from the maximum because adding first could overflow, which is undefined for
// int. With a = 2147483640 and b = 10, a exceeds 2147483637 and the result is 2147483647. Only the
// upper end is guarded; the callers add a parsed count, which is not negative.
int SaturatingAdd(int a, int b) {
  if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
  return a + b;
}

// The turns are added to what is left, while FCMRewardCount is overwritten: with 3 turns stored, a
// count of 5 gives 8 turns and a reward count of 5.
void GiveSpeedAndPower(int count) {
  using Key = PreferenceKey_Config;
  Preferences::SetInt(Key::FCMRewardCount, count);
  Preferences::SetInt(Key::ActiveSpeedMode, 1);
  Preferences::SetInt(Key::AdRewardSpeedModeTurn,
                      SaturatingAdd(Preferences::GetInt(Key::AdRewardSpeedModeTurn, 0), count));
  Preferences::SetInt(Key::ActivePowerMode, 1);
  Preferences::SetInt(Key::AdRewardPowerModeTurn,
                      SaturatingAdd(Preferences::GetInt(Key::AdRewardPowerModeTurn, 0), count));
}

// Only web addresses leave for the browser: a pushed text must not start
// local programs through other schemes.
bool IsWebAddress(const std::string& url) {
  const auto starts = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      const char c = url[i];
      if (((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i])
        return false;
    }
    return true;
  };
  return starts("https://") || starts("http://");
}

}  // namespace

CloudSettings CloudSettings::FromSettings(const platform::Settings& settings) {
  CloudSettings s;
  s.asAndroid = settings.get_bool("cloud_as_android", false);
  s.devAccount = settings.get_string("cloud_dev_account", "player");
  // The default above covers a missing key; this covers one that is present but empty.
  if (s.devAccount.empty()) s.devAccount = "player";
  return s;
}

void FireBaseController::Install(std::unique_ptr<CloudBackend> backend, CloudHooks hooks,
                                 CloudPlatform platform) {
  // The former backend and its state go first, so nothing of them mixes with the new installation.
  Shutdown();
  State& s = state();
  s.backend = std::move(backend);
  s.hooks = std::move(hooks);
  s.platform = platform;
  // The sink looks the backend up at each event instead of capturing it, so it holds no pointer
  // that a later Install or Shutdown would leave dangling.
  FirebaseLogController::set_sink([](const std::string& name) {
    if (state().backend) state().backend->SendEvent(name);
  });
}

void FireBaseController::Shutdown() {
  // The sink is cleared before the backend goes, so no event is routed to it during the teardown.
  FirebaseLogController::set_sink({});
  FirebaseLogController::set_dependencyStatus(kStatusUnspecifiedFailure);
  RemoteConfigData::Clear();
  // Destroys the backend, which may block: DevServerCloud waits here for a running dependency
  // check.
  state() = State{};
}

void FireBaseController::Initialize() {
  State& s = state();
  // Does nothing without a backend, during a check, or once a check has set another status, so
  // repeated calls are harmless.
  if (!s.backend || s.checkRunning || s.status != kStatusUnspecifiedFailure) return;
  s.checkRunning = true;
  s.backend->StartDependencyCheck();
}

void FireBaseController::MoveNext() {
  State& s = state();
  if (!s.backend) return;
  if (s.checkRunning) {
    if (auto check = s.backend->TakeDependencyCheck()) {
      // Cleared before the outcome is handled, so an outcome without a verdict leaves Initialize
      // usable again.
      s.checkRunning = false;
      OnDependencyCheck(*check);
    }
  }
  // Tested again because the handling above may have led to a Shutdown, which empties the backend.
  if (s.backend) s.backend->MoveNext();
}

bool FireBaseController::DependencyCheckRunning() {
  const State& s = state();
  // Turns false as soon as the outcome is ready, even if MoveNext has not taken it yet.
  return s.backend && s.checkRunning && s.backend->DependencyCheckRunning();
}

int FireBaseController::dependencyStatus() {
  return state().status;
}
bool FireBaseController::isLogin() {
  return state().isLogin;
}
const std::string& FireBaseController::FCMToken() {
  return state().fcmToken;
}
const std::optional<::zintara::ConfigData>& FireBaseController::ConfigData() {
  return RemoteConfigData::Current();
}
CloudPlatform FireBaseController::Platform() {
  return state().platform;
}

std::string FireBaseController::GetUserId() {
  const auto user = ReadyUser();
  const std::string id = user ? user->uid : std::string();
  spdlog::info("=====FirebaseController.GetUserId() / userId: {}", id);
  return id;
}

std::string FireBaseController::GetProviderId() {
  const auto user = ReadyUser();
  std::string ids;
  if (!user) return ids;
  // The ids are joined without a separator, in the service's order: "a.com" and "b.com" give
  // "a.comb.com".
  for (const std::string& id : user->providerIds) ids += id;
  return ids;
}

void FireBaseController::AuthSignOut() {
  State& s = state();
  if (s.backend && s.authReady) s.backend->SignOut();
  // Cleared here without waiting for the backend, whose own report arrives later through
  // AuthStateChanged.
  s.isLogin = false;
}

void FireBaseController::SignInWithGoogle(const std::string& providerId, SignInCallback callback) {
  ProviderSignIn("SignInWithGoogle", providerId, std::move(callback));
}

void FireBaseController::SignInWithApple(const std::string& providerId, SignInCallback callback) {
  ProviderSignIn("SignInWithApple", providerId, std::move(callback));
}

// Signs in with a credential the device already holds. Unlike the provider sign-ins, it does not
// look for an existing user first.
void FireBaseController::SignInWithApple(const AppleIdCredential& appleIdCredential,
                                         const std::string& rawNonce, SignInCallback callback) {
  spdlog::info("FirebaseController.SignInWithApple()");
  if (!state().backend || !state().authReady) {
    CallSafely(callback, false, "the authentication service is not ready", "");
    return;
  }
  const std::string idToken(appleIdCredential.identityToken.begin(),
                            appleIdCredential.identityToken.end());
  const std::string authCode(appleIdCredential.authorizationCode.begin(),
                             appleIdCredential.authorizationCode.end());
  state().backend->SignInWithCredential(APPLE_PROVIDER_ID, idToken, rawNonce, authCode,
                                        Completion(std::move(callback)));
}

void FireBaseController::OnMessageReceived(const PushMessage& message) {
  // A message that merely arrived has no effect; the user must have opened its notification.
  if (!message.openedFromNotification || message.data.empty()) return;
  const CloudHooks& hooks = state().hooks;
  bool rewarded = false;
  for (const auto& [key, value] : message.data) {
    if (key == "SmartShop") {
      if (hooks.openSmartShop)
        hooks.openSmartShop(value == "Open" ? std::nullopt : std::optional<std::string>(value));
    } else if (key == "SpeedAndPower") {
      const auto count = ParseCount(value);
      if (!count) {
        spdlog::error("===== push SpeedAndPower \"{}\" is not a count: ignored", Loggable(value));
        // A bad value skips its own entry only; the rest of the message is still handled.
        continue;
      }
      GiveSpeedAndPower(*count);
      rewarded = true;
    } else if (key == "OpenURL") {
      if (!IsWebAddress(value)) {
        spdlog::error("===== push OpenURL \"{}\" is not a web address: ignored", Loggable(value));
        continue;
      }
      if (hooks.openUrl) hooks.openUrl(value);
    }
  }
  // Raised after the loop, once the rewards are stored, and at most once per message.
  if (rewarded && hooks.queueRewardAlert) hooks.queueRewardAlert();
}

}  // namespace zintara::online
