/*
 * Fills a SignInService with lambdas that forward to FireBaseController's static functions. They
 * capture nothing, so the returned set can be copied and kept without tying it to any object. The
 * two provider ids are read once, when the set is built.
 */
#include "ui/popups/sign_in_service.h"

#include "online/cloud/fire_base_controller.h"

namespace zintara {

SignInService FireBaseSignIn() {
  using online::FireBaseController;
  SignInService s;
  s.isLogin = [] { return FireBaseController::isLogin(); };
  s.dependencyStatus = [] { return FireBaseController::dependencyStatus(); };
  s.GetProviderId = [] { return FireBaseController::GetProviderId(); };
  s.AuthSignOut = [] { FireBaseController::AuthSignOut(); };
  s.SignInWithGoogle = [](const std::string& providerId, SignInService::Callback done) {
    FireBaseController::SignInWithGoogle(providerId, std::move(done));
  };
  s.SignInWithApple = [](const std::string& providerId, SignInService::Callback done) {
    FireBaseController::SignInWithApple(providerId, std::move(done));
  };
  // Other leaves the switch by break, so it and a value outside the enumerators both end at the
  // return below.
  s.platform = [] {
    switch (FireBaseController::Platform()) {
      case online::CloudPlatform::Android:
        return SignInService::Platform::Android;
      case online::CloudPlatform::IOS:
        return SignInService::Platform::IOS;
      case online::CloudPlatform::Other:
        break;
    }
    return SignInService::Platform::Other;
  };
  s.googleProviderId = FireBaseController::GOOGLE_PROVIDER_ID;
  s.appleProviderId = FireBaseController::APPLE_PROVIDER_ID;
  return s;
}

}  // namespace zintara
