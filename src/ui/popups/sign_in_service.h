#pragma once
// What the sign-in popup asks of the account service: FireBaseController's
// static surface as a set of calls, so the popup can be driven by a fake.
// The application passes FireBaseSignIn() (or leaves the calls empty: an
// empty call reads as "not signed in", "service not ready", "no providers"
// and "other platform", and is logged when used).

#include <functional>
#include <string>

namespace zintara {

struct SignInService {
  // isSuccess, the error's full text, the signed-in user's id.
  using Callback = std::function<void(bool, const std::string&, const std::string&)>;
  enum class Platform { Android, IOS, Other };

  std::function<bool()> isLogin;
  // 0 once the service is available.
  std::function<int()> dependencyStatus;
  // The linked providers' ids run together, in the service's order.
  std::function<std::string()> GetProviderId;
  std::function<void()> AuthSignOut;
  std::function<void(const std::string& providerId, Callback)> SignInWithGoogle;
  std::function<void(const std::string& providerId, Callback)> SignInWithApple;
  // Where the cloud flows run: phones sign in, other platforms cannot.
  std::function<Platform()> platform;
  // The device's Sign in with Apple request (iOS); none: not supported here.
  std::function<void(Callback)> AppleDeviceSignIn;
  std::string googleProviderId = "google.com";
  std::string appleProviderId = "apple.com";
};

// The calls bound to FireBaseController, the game's account service. The
// device request of Sign in with Apple is left empty: no platform this game
// builds for offers it, so Apple on iOS answers NotSupported.
SignInService FireBaseSignIn();

}  // namespace zintara
