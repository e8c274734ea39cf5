#pragma once
// What the standard popups ask of the application around them. The
// application controller fills these; an empty hook is logged when a button
// needs it and otherwise does nothing.

#include <functional>

#include "platform/date_time.h"
#include "ui/popups/sign_in_service.h"

namespace zintara {

struct PopUpHooks {
  using Action = std::function<void()>;

  // Fades to the title page (the pause popup's Back to title).
  Action BackToTitle;
  // Ends the application (quit and market-update popups).
  Action QuitApplication;
  // The consent answer: the application records that the question was
  // answered and passes the answer to the data-collection SDK.
  std::function<void(bool agreed)> ConsentAnswered;
  // Alert follow-ups.
  Action InitNetworkCall;               // Network_NotReachable: restart the online services
  Action RequestAdvertisingIdentifier;  // the cross-promotion request for the identifier
  Action RepeatSmartShopRequest;        // the failed cross-promotion request
  Action InitSpeedAndPowerMode;         // the shooter sets its modes up again
  Action ShowNoticeWebView;             // Recommended_Update closed with its close button

  // Sign-in and backup popups.
  // Whether the network is reachable; none wired: it is not.
  std::function<bool()> IsReachable;
  // The clock of the backup's date; none wired: the system clock.
  std::function<platform::DateTime()> Now;
  // The game's time scale (the backup popup's loading indicator sets the
  // running speed, as the game runs on under that popup); none wired: left.
  std::function<void(float)> SetTimeScale;
  // The account service of the sign-in popup (FireBaseSignIn() in the game).
  SignInService SignIn;
};

// Runs `hook`, or logs that nothing is wired for `name`.
void RunPopUpHook(const PopUpHooks::Action& hook, const char* name);

}  // namespace zintara
