#pragma once
// What the standard popups ask of the application around them. The
// application controller fills these; an empty hook is logged when a button
// needs it and otherwise does nothing.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/language.h"
#include "data/remote_config_data.h"
#include "platform/date_time.h"
#include "platform/http_client.h"
#include "platform/runtime_platform.h"
#include "ui/popups/sign_in_service.h"

namespace zintara {

// What the catalogue of the maker's other games needs.
struct MoreGamesHooks {
  // The client the banner pictures come through; none (or null): nothing is
  // downloaded, only cached pictures show. It must return null once the
  // client is gone: closing the popup cancels through it.
  std::function<platform::HttpClient*()> http;
  // The folder of the cached pictures (online::MoreGamesFolder); empty: the
  // catalogue cannot load and shows its load-failure text.
  std::filesystem::path cacheFolder;
  // The remote configuration holding the list; none: RemoteConfigData::Current().
  std::function<const std::optional<ConfigData>&()> config;
  // The game's language; none: the language of the loaded texts.
  std::function<Language()> language;
  platform::RuntimePlatform platform = platform::RuntimePlatform::Other;
  // The maker's page in each market (the more-games button).
  std::string developerPageAndroid, developerPageIos;
  // Opens a market page; none: OpenURL (http and https only).
  std::function<bool(std::string_view url)> openURL;
};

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
  Action CheckPowerMode;                // PowerMode_Guide: the menu shows the power mode again
  Action CheckSpeedMode;                // SpeedMode_Guide: the menu shows the speed mode again

  // The menu buttons take the palette just switched (the settings' dark
  // mode); none wired: there are no menus to recolour.
  Action SetMenuDarkMode;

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

  // The catalogue of other games.
  MoreGamesHooks moreGames;
};

// Runs `hook`, or logs that nothing is wired for `name`.
void RunPopUpHook(const PopUpHooks::Action& hook, const char* name);

}  // namespace zintara
