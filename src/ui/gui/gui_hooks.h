#pragma once
// What the GUI asks of the application around it: the application
// controller's transitions, the in-game core and shooter, and the platform
// and online services that arrive with later work. The application wires
// them; a hook left empty is logged when it is needed and acts as "not
// there" (no network, not signed in, feature off, nothing to show).

#include <functional>
#include <string>

namespace zintara {

struct GUIHooks {
  using Action = std::function<void()>;
  using Query = std::function<bool()>;

  // Application controller.
  Action StartGame, DelayStartSkipGame;
  Action BackToHome, Restart, DelayRestartSkip;

  // In-game core and shooter.
  Query IsMovingState;
  std::function<int()> OriginBallCount;
  std::function<void(bool)> SpeedMode, PowerMode;

  // Platform.
  Query IsReachable;
  std::function<void(const std::string&)> OpenURL;
  Action ShareText, ShareImage;

  // Online services.
  Action ShowRankingView, ShowUserInfoView;
  Query IsLogin, IsBackUpFeature, IsNewDBInit;
  // The automatic backup at a new record (signed in, database ready).
  Action StartAutoBackup;
  // Android's promotion offer wall and whether its button shows.
  Action CallActivitySmartShop;
  Query IsSmartShopActivated;
  // Hands over what shows or hides the offer wall's button, for the shop
  // status answer to call when it arrives (Android only; none elsewhere).
  std::function<void(std::function<void(bool)>)> FollowSmartShopButton;
};

// Runs a hook, or logs that nothing is wired for it.
void RunHook(const GUIHooks::Action& hook, const char* name);
// Asks a query hook; false (logged once per name) when nothing is wired.
bool AskHook(const GUIHooks::Query& hook, const char* name);

}  // namespace zintara
