/*
 * Builds the game in the constructor and then drives it from the engine's frame listener. The data
 * stores open first, then come the scene's holders, the fader, the GUI and the core, as later
 * steps use what earlier ones made. A start-up task picks the saved game or the title page. Later
 * changes of page run through the fader: a callback swaps the state behind the black screen, and
 * the fade-in follows. Popups, GUI and core call back through hooks, some of them by way of the
 * static `_main`.
 */
#include "ui/app/main_controller.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "data/app_config.h"
#include "data/font_holder.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/remote_config_data.h"
#include "data/sound_player.h"
#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/task.h"
#include "game/core/game_scene.h"
#include "game/core/game_state.h"
#include "game/core/game_states.h"
#include "game/core/in_game_imp.h"
#include "game/field/revive_controller.h"
#include "game/input/touch_input_recognizer.h"
#include "game/shooting/shooter.h"
#include "online/app_service_controller.h"
#include "online/promo/smart_shop_controller.h"
#include "online/promo/smart_shop_web_request.h"
#include "platform/android_bridge.h"
#include "ui/app/android_services.h"
#include "ui/app/game_pause.h"
#include "ui/app/native_share_controller.h"
#include "ui/app/scene_changer.h"
#include "ui/app/web_view_controller.h"
#include "ui/gui/gui_controller.h"
#include "ui/popups/open_url.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/popups/sign_in_service.h"
#include "ui/popups/standard_pop_ups.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_root.h"
#include "ui/toolkit/ui_sound.h"

namespace zintara {

Main* Main::_main = nullptr;
Language Main::language = Language::English;
std::string Main::ADID;
std::string Main::IP;

namespace {

void Step(const char* name) {
  spdlog::info("===== Main: {}", name);
}

// The web views' controller for `what`, or null (logged).
WebViewController* PagesFor(const char* what) {
  if (!WebViewController::instance) spdlog::info("===== Main: no web views; {} is not shown", what);
  return WebViewController::instance;
}

// The back key belongs to a page on show.
bool WebPageOnShow() {
  const WebViewController* views = WebViewController::instance;
  return views && (views->RankingViewExists() || views->NoticeViewExists());
}

}  // namespace

Main::Main(engine::Engine& engine, physics::World& world, ui::UIRoot& guiRoot, Setup setup)
    : engine_(engine), setup_(std::move(setup)) {
  if (_main) spdlog::warn("===== Main: a second controller replaces the first");
  _main = this;
  language = setup_.language;
  // Filled again by this run's notice step.
  ADID.clear();
  IP.clear();

  if (!setup_.dataDir.empty()) {
    AppConfig::Initialize(setup_.dataDir);
    Step("app configuration");
    UserData::Initialize();
    Preferences::Initialize(setup_.dataDir);
    Step("user data");
  } else if (!UserData::initialized()) {
    spdlog::error("===== Main: no data directory and no user data open; loading the defaults");
    UserData::Initialize();
  }

  elapsedTime_ = UserData::AC_ElapsedTime();
  // Each frame adds to this value and it is written back to the user data, so a stored NaN would
  // spread to every later save. A stored -5 also becomes 0.
  if (!std::isfinite(elapsedTime_) || elapsedTime_ < 0) {
    spdlog::warn("===== Main: stored time in use {} is not usable; counting from 0", elapsedTime_);
    elapsedTime_ = 0;
  }

  scene_ = std::make_unique<GameScene>(engine_, world);
  // The texts are initialised from inside this call, in the callback that reports the font holder.
  scene_->InitializeHolders(
      language,
      [] {
        Step("font holder");
        TextSet::Initialize(language);
        Step("texts");
      },
      setup_.fonts);
  Step("palette, curves, pools, sound player, materials");
  // The toolkit's labels and button ticks follow the holders' font and the sound setting.
  ui::UILabel::set_default_font_source([] { return FontHolder::GetFont(); });
  SoundPlayer::set_ui_sound_volume_hook(&ui::set_sound_volume);

  pause_ = std::make_unique<GamePause>(engine_.time(),
                                       [](bool paused) { TouchInputRecognizer::SetPause(paused); });
  _sceneChanger = std::make_unique<SceneChanger>(engine_.time());
  _gui = &GUIController_Imp::Build(guiRoot);
  _sceneChanger->Initialize(SceneChanger::BuildBlackScreen(guiRoot.node()));
  if (_gui->_popUp) {
    // Left black, the screen lies behind the popups (their dims reach 2 behind
    // the layer) and in front of the rest of the GUI.
    constexpr float kBehindPopUps = 10;
    // The depth is relative to the GUI root: with the popup layer at world z -150 and the root at
    // 50, this gives -150 - 50 + 10 = -190, which is 10 behind the layer's own -200.
    _sceneChanger->set_restingDepth(_gui->_popUp->node().world_z() - guiRoot.node().world_z() +
                                    kBehindPopUps);
  }
  Step("screen fader");

  if (setup_.installPopUps)
    setup_.installPopUps(*_gui->_popUp);
  else
    InstallStandardPopUps(*_gui->_popUp, PopUpHooksOfThis());
  GUIController::Context context;
  context.time = &engine_.time();
  context.frame_tasks = &engine_.frame_tasks();
  context.popups.Pause = [] { Main::Pause(); };
  context.popups.UnPause = [] { Main::UnPause(); };
  context.popups.TouchPause = [](bool paused) { TouchInputRecognizer::SetPause(paused); };
  // When no web views are expected this is true at once; otherwise it turns true as soon as their
  // controller exists.
  context.popups.WebViewReady = [wait = setup_.webViews] {
    return !wait || WebViewController::instance != nullptr;
  };
  context.popups.NoticeWebViewOpen = [] {
    return WebViewController::instance && WebViewController::instance->NoticeViewExists();
  };
  // Made before the GUI's hooks are filled in, because one of them is set below only if `android_`
  // already exists.
  if (setup_.android)
    android_ = std::make_unique<AndroidServices>(
        *setup_.android, setup_.promo, engine_.real_time_tasks(), [this] { return Now(); });
  GUIHooks hooks;
  hooks.StartGame = [] { Main::StartGame(); };
  hooks.DelayStartSkipGame = [this] { DelayStartSkipGame(); };
  hooks.BackToHome = [] { Main::BackToHome(); };
  hooks.Restart = [] { Main::Restart(); };
  hooks.DelayRestartSkip = [this] { DelayRestartSkip(); };
  hooks.IsMovingState = [] {
    return InGame_Imp::_instance &&
           InGame_Imp::_instance->GetState() == InGame_Imp::_state_Moving();
  };
  // These hooks ask the scene for the shooter at each call, since the core is initialised only
  // after the GUI has been given them.
  hooks.OriginBallCount = [this] { return scene_->shooter().OriginBallCount(); };
  hooks.SpeedMode = [this](bool on) { scene_->shooter().SpeedMode(on); };
  hooks.PowerMode = [this](bool on) { scene_->shooter().PowerMode(on); };
  hooks.IsReachable = setup_.isReachable;
  hooks.OpenURL = [](const std::string& url) { zintara::OpenURL(url); };
  hooks.ShareText = [this] { NativeShareController::Instance(engine_).ShareText(); };
  hooks.ShareImage = [this] { NativeShareController::Instance(engine_).ShareImage(); };
  hooks.IsLogin = [this] { return IsLogin(); };
  hooks.IsBackUpFeature = [] { return RemoteConfigData::IsBackUpFeature(); };
  hooks.ShowRankingView = [] {
    if (auto* views = PagesFor("the ranking page")) views->ShowRankingView();
  };
  hooks.ShowUserInfoView = [] {
    if (auto* views = PagesFor("my page")) views->ShowUserInfoView();
  };
  hooks.IsNewDBInit = [] {
    const auto* service = online::AppServiceController::Instance();
    return service && service->IsNewDBInit();
  };
  hooks.StartAutoBackup = [this] { StartAutoBackup(); };
  // Without a bridge the offer wall's calls log and do nothing.
  hooks.CallActivitySmartShop = [] { online::SmartShopController::CallActivitySmartShop(""); };
  hooks.IsSmartShopActivated = [this] {
    return android_ && online::SmartShopController::isActivated_Btn();
  };
  if (android_)
    hooks.FollowSmartShopButton = [](std::function<void(bool)> show) {
      online::SmartShopWebRequest::set_actionActivated_Btn(std::move(show));
    };
  _gui->Initialize(std::move(context), std::move(hooks));
  Step("GUI");

  // The GUI is built by now, so a score change reported by the core has somewhere to go.
  scene_->InitializeCore([this](int score, int delta, bool isNewRecord) {
    Callback_ScoreChange(score, delta, isNewRecord);
  });
  _game = &scene_->core();
  _game->set_callback_GameOver([] { Main::GameOver(); });
  GUIController_Imp* gui = _gui;
  // The shooter gets finders instead of the buttons themselves, so the GUI is asked for its
  // current button at the time of use.
  scene_->shooter().set_speedModeButtonFinder([gui] { return gui->speedModeButton(); });
  scene_->shooter().set_powerModeButtonFinder([gui] { return gui->powerModeButton(); });
  // The one revive of a game goes through its popup (offered while the
  // remote configuration allows it).
  auto& revive = _game->node().add_component<ReviveController>(
      engine_.frame_tasks(), scene_->generator(),
      ReviveController::PopUps{[] { return PopUpController_Imp::Open_Revive(); },
                               [] { return PopUpController::IsPopUpOpened(); }});
  // The result tells the core whether a revive is on offer. The decision is moved out only on the
  // true path; on false it is left untouched.
  _game->set_reviveOffer([&revive](InGame_Imp::ReviveDecision decision) {
    if (!RemoteConfigData::IsReviveFeature()) return false;
    revive.CheckRevive(std::move(decision));
    return true;
  });
  scene_->shooter().set_skipText(TextSet::Skip());
  Step("in-game core");

  // The nodes are switched on only after the hooks, finders and texts are in place, so their
  // active steps find everything wired.
  _gui->node().set_active(true);
  _gui->_popUp->node().set_active(true);
  _game->node().set_active(true);

  startUp_.attach(engine_.frame_tasks());
  delay_.attach(engine_.frame_tasks());
  checkNetwork_.attach(engine_.real_time_tasks());
  startUp_.start(Thread_StartUp());
  // The listeners come last because MoveNext uses the fader, the core and the GUI without testing
  // for null.
  frameListener_ = engine_.add_frame_listener([this] { MoveNext(); });
  appEventListener_ = engine_.add_app_event_listener([this](engine::AppEvent e) { OnAppEvent(e); });
}

Main::~Main() {
  // Listeners and tasks go first, as their callbacks hold `this`. The Android services follow
  // while the engine's task list they point to still exists.
  frameListener_.reset();
  appEventListener_.reset();
  startUp_.stop();
  delay_.stop();
  checkNetwork_.stop();
  android_.reset();
  if (_game) _game->set_callback_GameOver({});
  // A later controller may have taken over `_main`, and its pointer must stay.
  if (_main == this) _main = nullptr;
}

// Builds the hooks for the standard popups. This runs before the core is initialised, so the
// lambdas read the members when they are called and not when they are made.
PopUpHooks Main::PopUpHooksOfThis() {
  PopUpHooks hooks;
  hooks.BackToTitle = [] { Main::BackToTitle(); };
  hooks.QuitApplication = [this] {
    spdlog::info("===== Main: quit");
    // Android ends the application through its quit plugin; when that
    // fails the engine still stops, so Yes never leaves the player stuck.
    if (setup_.android) {
      if (auto error = setup_.android->Exit())
        spdlog::error("===== Main: the quit plugin failed: {}", *error);
    }
    engine_.quit();
  };
  hooks.ConsentAnswered = [this](bool agreed) {
    // The answer is recorded with or without a bridge; only the consent SDK's call needs one.
    isConsentCheck = true;
    spdlog::info("===== Main: consent answered ({})", agreed ? "agreed" : "declined");
    if (!setup_.android) return;
    if (auto error = setup_.android->SetConsent(agreed)) spdlog::warn("SetConsent : {}", *error);
  };
  hooks.InitSpeedAndPowerMode = [this] { scene_->shooter().InitSpeedAndPowerMode(); };
  hooks.ShowNoticeWebView = [] {
    if (auto* views = PagesFor("the notice page")) views->ShowNoticeWebView();
  };
  hooks.CheckPowerMode = [] {
    if (GUIController_Imp::_instance) GUIController_Imp::_instance->CheckPowerMode();
  };
  hooks.CheckSpeedMode = [] {
    if (GUIController_Imp::_instance) GUIController_Imp::_instance->CheckSpeedMode();
  };
  hooks.SetMenuDarkMode = [] {
    if (GUIController_Imp::_instance) GUIController_Imp::_instance->SetDarkMode();
  };
  hooks.InitNetworkCall = [this] { InitNetworkCall(); };
  hooks.RequestAdvertisingIdentifier = [this] {
    if (android_) android_->smartShop().RequestAdvertisingIdentifierAsync();
  };
  hooks.RepeatSmartShopRequest = [this] {
    if (android_) android_->smartShop().Retry();
  };
  hooks.IsReachable = [this] { return IsReachable(); };
  hooks.Now = [this] { return Now(); };
  hooks.SetTimeScale = [this](float scale) { engine_.time().set_time_scale(scale); };
  hooks.SignIn = FireBaseSignIn();
  // Setup's catalogue hooks are copied whole first, then the language and platform are filled in;
  // in the other order the copy would overwrite both. The language is a function, so a later
  // change of it is seen.
  hooks.moreGames = setup_.moreGames;
  hooks.moreGames.language = [] { return Main::language; };
  hooks.moreGames.platform =
      setup_.android ? platform::RuntimePlatform::Android : platform::RuntimePlatform::Other;
  return hooks;
}

// Chooses the page before the fade-in shows it, then starts the notices and the services without
// waiting for their answers. Only the tutorial and the final mark wait.
engine::Task Main::Thread_StartUp() {
  if (UserData::GameStatus())
    Set_Continue();
  else
    Set_TitlePage();
  _sceneChanger->FadeIn(nullptr);
  NoticeWebInit();
  InitNetworkCall();
  // The notices and the services may have opened popups; the tutorial is held back until none is
  // open.
  co_await engine::wait_until([] { return !PopUpController::IsPopUpOpened(); });
  if (!UserData::IsTutorialCleared()) {
    GUIController_Imp::OpenHowToPlay();
    // The first games come with speed and power mode on.
    Preferences::SetInt(PreferenceKey_Config::ActiveSpeedMode, 1);
    Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 1);
    // The turn counts are written outright, so an earlier count is replaced and not added to.
    Preferences::SetInt(PreferenceKey_Config::AdRewardSpeedModeTurn, kTutorialAdTurns);
    Preferences::SetInt(PreferenceKey_Config::AdRewardPowerModeTurn, kTutorialAdTurns);
  }
  co_await engine::wait_seconds(kStartUpWait);
  // Written only after the popups have closed and the wait has passed; a run that ends sooner
  // leaves the stored value as it was.
  Preferences::SetInt(PreferenceKey_Config::UpdateFirstOpen, 1);
}

// Waits, then calls the given member on this controller. The destructor stops the slot that runs
// it, so the step is not called on a destroyed object.
engine::Task Main::Thread_Delay(float seconds, void (Main::*step)()) {
  co_await engine::wait_seconds(seconds);
  (this->*step)();
}

void Main::StartGame() {
  if (!_main) return;
  // The flag is static and an earlier skip start may have left it true, so an ordinary start
  // clears it.
  InGame_Imp::isAdSkip = false;
  _main->Set_InGame();
}

void Main::DelayStartSkipGame() {
  delay_.start(Thread_Delay(kDelaySkip, &Main::StartSkipGame));
}

void Main::StartSkipGame() {
  InGame_Imp::isAdSkip = true;
  Set_InGame();
}

void Main::BackToTitle() {
  if (!_main) return;
  InGame_Imp::isAdSkip = false;
  UserData::set_PlayCount(UserData::PlayCount() + 1);
  // The page is swapped behind the black screen. Unlike the way out of the game-over screen, this
  // one makes no rating or Facebook request.
  _main->_sceneChanger->FadeOutAndIn([] { _main->Set_BackToTitle(); }, nullptr);
}

void Main::GameOver() {
  if (!_main) return;
  Main& m = *_main;
  m.SetScreenSleep(false);
  const int score = m._game->Score_Current();
  // A tie writes nothing: with a best of 40, a score of 40 leaves it alone and 41 replaces it.
  if (score > UserData::Score_Best()) UserData::set_Score_Best(score);
  Preferences::SetInt(PreferenceKey_Config::EndRankingScore, score);
  // False marks the report of a game's end; StartRankingScore sends the one with true when a game
  // begins.
  m.SendRankingScore(InGame_Imp::CurrentTurn(), false);
  spdlog::info("===== Main: game over at score {} (best {})", score, UserData::Score_Best());
  m._gui->Enter_GameOver(score, m._game->IsNewRecord(), nullptr);
  if (m.onGameOverShown_) m.onGameOverShown_();
}

void Main::BackToHome() {
  if (_main) _main->LeaveGameOver(false, &Main::CheckPromo_BackToTitle);
}

void Main::Restart() {
  if (_main) _main->LeaveGameOver(false, &Main::CheckPromo_Restart);
}

void Main::DelayRestartSkip() {
  delay_.start(Thread_Delay(kDelaySkip, &Main::RestartSkip));
}

void Main::RestartSkip() {
  LeaveGameOver(true, &Main::CheckPromo_Restart);
}

// The shared way out of the game-over screen: it sets whether the next game skips ahead, counts
// the play and hands the given step to the fade-out.
void Main::LeaveGameOver(bool skip, void (Main::*afterBlack)()) {
  InGame_Imp::isAdSkip = skip;
  // Counted before the fade, so the promotion checks behind the black screen include the game just
  // ended: a stored 9 reads as 10 there.
  UserData::set_PlayCount(UserData::PlayCount() + 1);
  _sceneChanger->FadeOut([this, afterBlack] { (this->*afterBlack)(); });
}

void Main::Pause() {
  if (_main) _main->pause_->Pause();
}

void Main::UnPause() {
  if (_main) _main->pause_->UnPause();
}

void Main::Callback_ScoreChange(int score, int delta, bool isNewRecord) {
  if (_gui) _gui->UpdateScore(score, delta, isNewRecord);
}

platform::DateTime Main::Now() const {
  return setup_.now ? setup_.now() : platform::now();
}

// All three conditions must hold. The modifier shifts the play count: if the threshold were 10,
// then 9 plays would pass with a modifier of 1 but not with 0. An expiry equal to the present time
// has not passed yet.
bool Main::IsPromoCondition_Rating(int countModifier) {
  const platform::DateTime now = _main ? _main->Now() : platform::now();
  return !UserData::IsRated() && UserData::ExpiredTime_RequestRate() < now &&
         UserData::PlayCount() + countModifier >= AppConfig::playCount_Rating;
}

// Follows the rating's rule with the visit's own flag, expiry and threshold, so the two requests
// come due independently.
bool Main::IsPromoCondition_Facebook(int countModifier) {
  const platform::DateTime now = _main ? _main->Now() : platform::now();
  return !UserData::IsFacebookVisited() && UserData::ExpiredTime_RequestFacebookVisit() < now &&
         UserData::PlayCount() + countModifier >= AppConfig::playCount_FacebookVisit;
}

void Main::CheckPromo_BackToTitle() {
  CheckPromo([this] { FadeIn_TitlePage(); });
}

void Main::CheckPromo_Restart() {
  CheckPromo([this] { FadeIn_Restart(); });
}

// While the screen is black: at most one request, the rating first; the
// fade-in waits for it to close (an absent popup runs it at once).
void Main::CheckPromo(Action fadeIn) {
  // The modifier is 0 because LeaveGameOver has already raised the play count.
  if (IsPromoCondition_Rating(0)) {
    spdlog::info("===== Main: play count {}: the rating request", UserData::PlayCount());
    PopUpController::Open_RequestRating(std::move(fadeIn));
  } else if (IsPromoCondition_Facebook(0)) {
    spdlog::info("===== Main: play count {}: the Facebook request", UserData::PlayCount());
    PopUpController::Open_RequestFacebook(std::move(fadeIn));
  } else {
    fadeIn();
  }
}

void Main::FadeIn_TitlePage() {
  Set_TitlePage();
  _sceneChanger->FadeIn(nullptr);
}

// Drops the saved game and resets the core before Set_InGame, so the new game does not start on
// top of the old one's state.
void Main::FadeIn_Restart() {
  UserData::set_GameStatus(nullptr);
  _game->Reset();
  Set_InGame();
  _sceneChanger->FadeIn(nullptr);
}

void Main::Set_TitlePage() {
  SetScreenSleep(false);
  // With the saved status gone, the next launch finds nothing to continue and opens the title
  // page.
  UserData::set_GameStatus(nullptr);
  _game->Reset();
  InGame_Imp::Direct_Ready();
  _gui->Enter_Title();
}

void Main::Set_InGame() {
  SetScreenSleep(true);
  // The limit is inclusive: a best score equal to SkipGameTurn may still skip, one below it may
  // not.
  if (InGame_Imp::isAdSkip && UserData::Score_Best() < Shooter::SkipGameTurn) {
    // The skip buttons hide below this; a late call must not start at turn 0.
    spdlog::warn("===== Main: best score {} has no turns to skip; starting at turn 1",
                 UserData::Score_Best());
    InGame_Imp::isAdSkip = false;
  }
  // Tests the flag again, since the check above may just have cleared it.
  if (InGame_Imp::isAdSkip) scene_->shooter().ResetSkip();
  _gui->Enter_InGame();
  _game->StartGame();
  scene_->shooter().InitSpeedAndPowerMode();
  // Set for new games only; Set_Continue does not write it, so a continued game keeps the count it
  // had.
  Preferences::SetInt(PreferenceKey_Config::ReviveCount, 1);
  StartRankingScore();
}

// Needs a saved status, which Thread_StartUp has tested for; `saved` is dereferenced without
// another check.
void Main::Set_Continue() {
  SetScreenSleep(true);
  // The shared pointer keeps the status alive through the reset and the continuing below, even if
  // the user data lets go of its own.
  const std::shared_ptr<GameStatus> saved = UserData::GameStatus();
  spdlog::info("===== Main: continuing the saved game at turn {}", saved->_currentTurn);
  _game->Reset();
  _game->Continue(*saved);
  _gui->Enter_InGame();
  // The delta is 0 because nothing has just been scored. A score level with the best counts as a
  // record here: 40 against a best of 40 passes true.
  _gui->UpdateScore(saved->_currentScore, 0, saved->_currentScore >= UserData::Score_Best());
  scene_->shooter().InitSpeedAndPowerMode();
  StartRankingScore();
}

void Main::Set_BackToTitle() {
  // The turn is read and reported before Set_TitlePage resets the core.
  SendRankingScore(InGame_Imp::CurrentTurn(), false);
  Set_TitlePage();
}

void Main::StartRankingScore() {
  int turn = InGame_Imp::CurrentTurn();
  // A game at its first turn is reported as starting from 0, while one continued at turn 7 keeps
  // 7.
  if (turn == 1) turn = 0;
  Preferences::SetInt(PreferenceKey_Config::StartRankingScore, turn);
  SendRankingScore(turn, true);
}

void Main::SetScreenSleep(bool neverSleep) {
  // Kept even when there is no hook, so neverSleep() still tells what was last asked for.
  neverSleep_ = neverSleep;
  if (setup_.keepScreenOn) setup_.keepScreenOn(neverSleep);
}

// Gives the key to the first that claims it: a web page, an alert, a running fade, an open popup
// and last the GUI. At most one of them acts on a press.
void Main::HandleBackKey() {
  if (!engine_.input().back_pressed) return;
  // The page's own frame step steps back in it or closes it.
  if (WebPageOnShow()) return;
  // An open alert swallows the key. This test must stay ahead of the closing of popups below,
  // which would otherwise close the alert.
  if (dynamic_cast<AlertPopUp*>(PopUpController::GetCurrentPopup())) return;
  if (_sceneChanger->OnChanging()) return;
  // Until the tutorial is cleared, the key goes to the GUI even with a popup open.
  if (PopUpController::IsPopUpOpened() && UserData::IsTutorialCleared())
    PopUpController::CloseCurrentPopUp();
  else
    _gui->DoEscape();
}

void Main::SaveElapsedTime() {
  UserData::set_AC_ElapsedTime(elapsedTime_);
  spdlog::info("===== Main: time in use {:.1f} s saved", elapsedTime_);
}

void Main::MoveNext() {
  // Unscaled time keeps counting in a pause, where the scale is 0, and is not stretched in play:
  // one real second adds 1, not 1.25.
  elapsedTime_ += engine_.time().unscaled_delta();
  if (engine_.input().focus_lost) SaveElapsedTime();
  // The key comes before the steps below, so it is judged against the fader as the last frame left
  // it.
  HandleBackKey();
  _sceneChanger->MoveNext();
  _game->MoveNext();
  _gui->MoveNext();
}

}  // namespace zintara
