/*
 * Runs a game without the surrounding interface by tying the scene's core to two engine listeners.
 * The frame listener advances the core and watches for a restart tap, while the fixed listener
 * just counts steps. Start and NewGame both reset the core before play, and the core's game-over
 * callback leads back here to store the score and raise the flag that FrameStep checks.
 */
#include "game/core/game_session.h"

#include <spdlog/spdlog.h>

#include "data/game_status.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/engine.h"
#include "game/core/in_game_imp.h"
#include "game/shooting/shooter.h"

namespace zintara {

GameSession::GameSession(engine::Engine& engine, physics::World& world, Language language)
    : scene_(engine, world), engine_(engine) {
  scene_.InitializeHolders(language);
  // The lambda looks up the handler at each report, so set_onScoreChange may be called after
  // construction.
  scene_.InitializeCore([this](int score, int delta, bool isNewRecord) {
    if (onScoreChange_) onScoreChange_(score, delta, isNewRecord);
  });
  core_ = &scene_.core();
  shooter_ = &scene_.shooter();
  core_->set_callback_GameOver([this] { GameOverEnd(); });

  frameListener_ = engine_.add_frame_listener([this] { FrameStep(); });
  fixedListener_ = engine_.add_fixed_listener([this] { ++fixedSteps_; });
}

// Both listeners capture this, so they are released before the members they use are destroyed.
GameSession::~GameSession() {
  frameListener_.reset();
  fixedListener_.reset();
}

void GameSession::Start(bool skipStart) {
  if (std::shared_ptr<GameStatus> saved = UserData::GameStatus()) {
    spdlog::info("===== game: continuing the saved game at turn {}", saved->_currentTurn);
    if (skipStart)
      spdlog::info("===== game: a saved game is continued; the skip start is not used");
    gameOverShown_ = false;
    core_->Reset();
    core_->Continue(*saved);
    shooter_->InitSpeedAndPowerMode();
    return;
  }
  NewGame(skipStart);
}

void GameSession::NewGame(bool skipStart) {
  gameOverShown_ = false;
  // The title page's steps, then play.
  UserData::set_GameStatus(nullptr);
  core_->Reset();
  InGame_Imp::Direct_Ready();
  EnterPlay(skipStart);
}

void GameSession::EnterPlay(bool skipStart) {
  // Integer division rounds down to a whole step: with a step of 100, a best of 370 gives 300, and
  // 99 gives 0, which turns the skip off.
  const int skipTurn = Shooter::SkipGameTurn * (UserData::Score_Best() / Shooter::SkipGameTurn);
  if (skipStart && skipTurn < 1) {
    spdlog::warn("===== game: best score {} has no turns to skip; starting at turn 1",
                 UserData::Score_Best());
    skipStart = false;
  }
  // Set before StartGame, whose entry into the waiting state reads and clears the flag.
  InGame_Imp::isAdSkip = skipStart;
  if (skipStart) shooter_->ResetSkip();
  core_->StartGame();
  shooter_->InitSpeedAndPowerMode();
  Preferences::SetInt(PreferenceKey_Config::ReviveCount, 1);
}

void GameSession::GameOverEnd() {
  // The application's game-over step: a higher score becomes the best.
  const int score = core_->Score_Current();
  if (score > UserData::Score_Best()) UserData::set_Score_Best(score);
  Preferences::SetInt(PreferenceKey_Config::EndRankingScore, score);
  gameOverShown_ = true;
  spdlog::info("===== game over at score {} (best {})", score, UserData::Score_Best());
  if (onGameOver_) onGameOver_();
}

void GameSession::FrameStep() {
  core_->MoveNext();
  // NewGame clears the flag, so one tap starts one game.
  if (gameOverShown_ && !onGameOver_) {
    const auto& input = engine_.input();
    bool tapped = input.mouse.went_down;
    for (const auto& t : input.touches) tapped |= t.phase == engine::TouchPhase::Began;
    if (tapped) NewGame();
  }
}

}  // namespace zintara
