#pragma once
// The application controller: the one object that holds the screen fader,
// the GUI and the in-game core, starts every subsystem in a fixed order,
// chooses at launch between the saved running game and the title page,
// carries out the transitions between title, play and game over, asks for a
// rating or a Facebook visit at set play counts, pauses the game for popups,
// handles the back key and steps the fader, the core and the GUI each frame.
//
//   auto& gui_root = ui::UIRoot::create(engine.scene());
//   gui_root.attach(engine);  // before Main: the GUI reads the frame's input first
//   Main main(engine, world, gui_root, {.language = DetectLanguage(flag)});
//   engine.run();
//
// The transitions are static and reach the instance through `_main`, as the
// GUI's buttons and the popups call them. The notices and the ranking
// reports go through the backend's client (`AppServiceController`) when one
// exists, the pages through the web views' controller
// (`WebViewController::instance`, none: logged); what the platform or later
// layers supply (sign-in, reachability, the advertising id, the notices'
// hand-over, the screen-sleep switch) comes in as hooks of Setup.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/font_holder.h"
#include "data/language.h"
#include "engine/listener_handle.h"
#include "engine/task_slot.h"
#include "online/backend_records.h"
#include "online/promo/promo_settings.h"
#include "platform/date_time.h"
#include "ui/popups/pop_up_hooks.h"

namespace zintara::engine {
class Engine;
class Task;
enum class AppEvent;
}  // namespace zintara::engine

namespace zintara::physics {
class World;
}
namespace zintara::platform {
class AndroidBridge;
}

namespace zintara::ui {
class UIRoot;
}

namespace zintara {

class AndroidServices;
class GameScene;
class GamePause;
class GUIController_Imp;
class InGame_Imp;
class PopUpController_Imp;
class SceneChanger;

class Main {
 public:
  using Action = std::function<void()>;

  static constexpr float kDelaySkip = 0.1f;
  static constexpr float kStartUpWait = 1.0f;
  static constexpr int kTutorialAdTurns = 30;
  // The service check loop's round, in real time so a paused game still retries.
  static constexpr float kCheckNetworkSeconds = 10.0f;

  struct Setup {
    Language language = Language::English;
    // Opens the configuration, the user data and the preferences there;
    // empty: they are open already.
    std::filesystem::path dataDir;
    // Local time for the promotion expiry times; the system clock when empty.
    std::function<platform::DateTime()> now;
    // Plugs the popups into the manager before the GUI initialises it;
    // empty: the game's standard popups.
    std::function<void(PopUpController_Imp&)> installPopUps;
    // True while a game is entered or played (the screen must not sleep).
    std::function<void(bool neverSleep)> keepScreenOn;
    // Signed in to an account (ranking reports, backup); empty: nobody is.
    std::function<bool()> isLogin;
    // The device reaches the internet (the GUI's network buttons); empty: never.
    std::function<bool()> isReachable;
    // The application runs the online services (cloud, ad facade): start-up
    // starts them and their check loop; false (no network layer, --offline):
    // neither runs and no network alert is queued.
    bool onlineServices = false;
    // Asks the platform for the advertising id, answered later through the
    // callback (on the main thread); empty: the platform has none.
    std::function<void(std::function<void(const std::string&)>)> advertisingId;
    // Shows the notice pages in the web views; empty: they wait, logged.
    std::function<void(std::vector<online::Notice_Response_Item>)> showNotices;
    // The catalogue of other games: its pictures' client and cache folder
    // and the maker's market pages (the language and platform come from
    // here).
    MoreGamesHooks moreGames;
    // Android's Java side; none: the platform is "other" and the maker's
    // SDK, the shopping promotion, the install referrer, the quit plugin
    // and the consent SDK are not there.
    platform::AndroidBridge* android = nullptr;
    // The shopping partner's and the maker's SDK classes (Android).
    online::PromoSettings promo;
    // The application makes the web views' controller (`WebViewController`)
    // and the popup layer's resume waits for it; false: none to wait for.
    bool webViews = false;
    // The fonts loaded ahead while the window opened; empty: loaded here.
    FontHolder::LoadedFaces fonts;
  };

  static Main* _main;
  static Language language;
  // The advertising id (empty until it arrives) and the device's IPv4
  // address, both sent with backend requests.
  static std::string ADID;
  static std::string IP;
  // The consent popup has been answered.
  bool isConsentCheck = false;

  // Runs the creation steps; the start-up task begins on the next frame.
  Main(engine::Engine& engine, physics::World& world, ui::UIRoot& guiRoot, Setup setup);
  ~Main();
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // Title page.
  static void StartGame();
  void DelayStartSkipGame();
  void StartSkipGame();
  // Pause popup.
  static void BackToTitle();
  // The core's game-over presentation has ended.
  static void GameOver();
  // Game-over screen.
  static void BackToHome();
  static void Restart();
  void DelayRestartSkip();
  void RestartSkip();
  // The popup manager.
  static void Pause();
  static void UnPause();
  void Callback_ScoreChange(int score, int delta, bool isNewRecord);
  // Start-up and the Network_NotReachable alert's Retry: (re)starts the
  // check loop, then the services when the network is reachable.
  void InitNetworkCall();

  // Not yet rated (or visited), the last request's expiry passed, enough plays.
  static bool IsPromoCondition_Rating(int countModifier);
  static bool IsPromoCondition_Facebook(int countModifier);

  // The notices less those closed for today: `todayClose` holds their ids
  // joined by "_"; a part that is not a number is skipped, logged.
  static std::vector<online::Notice_Response_Item> CheckTodayCloseList(
      const std::vector<online::Notice_Response_Item>& list, std::string_view todayClose);

  // One frame: the back key, then fader, core and GUI.
  void MoveNext();

  // The app's time in use in seconds of real time, carried over launches:
  // read from the user data at creation, grown by every frame. Written by
  // SaveElapsedTime, which the frame step calls when the window loses focus
  // or is minimised and the phones' background events call with their pause.
  float elapsedTime() const { return elapsedTime_; }
  // The system's life-cycle events (phones). Leaving the screen pauses a
  // game in play as the pause button does (a popup already open stays as it
  // is), saves the running game and the time in use; coming back resumes
  // nothing (the player resumes from the pause popup); low memory drops the
  // glyph caches.
  void OnAppEvent(engine::AppEvent event);
  void SaveElapsedTime();

  SceneChanger& sceneChanger() const { return *_sceneChanger; }
  GUIController_Imp& gui() const { return *_gui; }
  InGame_Imp& game() const { return *_game; }
  GameScene& scene() const { return *scene_; }
  bool startUpRunning() const { return startUp_.running(); }
  bool checkNetworkRunning() const { return checkNetwork_.running(); }
  bool neverSleep() const { return neverSleep_; }
  // Told when the game-over screen has been entered (the bot stops there).
  void set_onGameOverShown(Action action) { onGameOverShown_ = std::move(action); }

 private:
  PopUpHooks PopUpHooksOfThis();
  void Set_TitlePage();
  void Set_InGame();
  void Set_Continue();
  void Set_BackToTitle();
  void StartRankingScore();
  void SendRankingScore(int turn, bool isStart);
  bool IsLogin() const;
  void NoticeWebInit();
  void NoticeWeb();
  void Callback_NoticeWeb(const online::Notice_Response& response);
  void StartAutoBackup();
  void CheckPromo_BackToTitle();
  void CheckPromo_Restart();
  void CheckPromo(Action fadeIn);
  void FadeIn_TitlePage();
  void FadeIn_Restart();
  void LeaveGameOver(bool skip, void (Main::*afterBlack)());
  void SetScreenSleep(bool neverSleep);
  void HandleBackKey();
  platform::DateTime Now() const;
  engine::Task Thread_StartUp();
  engine::Task Thread_Delay(float seconds, void (Main::*step)());
  engine::Task CheckNetwork();
  bool IsReachable() const;

  engine::Engine& engine_;
  Setup setup_;
  float elapsedTime_ = 0;
  // Android only (a bridge in Setup).
  std::unique_ptr<AndroidServices> android_;
  std::unique_ptr<GameScene> scene_;
  std::unique_ptr<GamePause> pause_;
  std::unique_ptr<SceneChanger> _sceneChanger;
  GUIController_Imp* _gui = nullptr;
  InGame_Imp* _game = nullptr;
  engine::TaskSlot startUp_;
  engine::TaskSlot delay_;
  engine::TaskSlot checkNetwork_;
  engine::ListenerHandle frameListener_;
  engine::ListenerHandle appEventListener_;
  bool neverSleep_ = false;
  Action onGameOverShown_;
};

}  // namespace zintara
