#include "game/core/game_session.h"

#include <spdlog/spdlog.h>

#include "data/curve_holder.h"
#include "data/font_holder.h"
#include "data/game_status.h"
#include "data/material_holder.h"
#include "data/object_pool_imp.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/sound_player.h"
#include "data/user_data.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "game/color/color_set.h"
#include "game/core/in_game_imp.h"
#include "game/field/brick_generator.h"
#include "game/field/field_templates.h"
#include "game/field/stage.h"
#include "game/input/calculator.h"
#include "game/input/camera_controller_imp.h"
#include "game/input/camera_letter_box.h"
#include "game/input/control_guide_line.h"
#include "game/input/touch_input_recognizer.h"
#include "game/shooting/ball.h"
#include "game/shooting/shooter.h"
#include "physics/world.h"

namespace zintara {

struct GameSession::Holders {
  FontHolder fonts;
  CurveHolder_Imp curves;
  MaterialHolder materials;
  SoundPlayer_Imp sound;
  ObjectPool_Imp* pool = nullptr;
};

GameSession::GameSession(engine::Engine& engine, physics::World& world, Language language)
    : engine_(engine), world_(world), holders_(std::make_unique<Holders>()) {
  // Start-up order of the application: palette, curves, pools, sounds, materials.
  ColorSet::set_dark_mode_source([] { return UserData::OnDarkMode(); });
  ColorSet::Initialize();
  holders_->fonts.Initialize(language);
  holders_->curves.Initialize();
  holders_->pool = &engine_.scene().create_child("ObjectPool").add_component<ObjectPool_Imp>();
  RegisterFieldTemplates(*holders_->pool, world_);
  Ball::RegisterTemplate(*holders_->pool, world_);
  holders_->pool->Initialize();
  holders_->sound.Initialize(engine_, [] { return UserData::OnSound(); });
  holders_->materials.Initialize();

  world_.attach(engine_);
  BrickGenerator::SeedRandom(engine_.seed());
  Calculator::SetScreen(&engine_);
  TouchInputRecognizer::Clear();
  TouchInputRecognizer::Attach(&engine_);
  engine_.time().set_time_scale(kTimeScale);

  // The play field's scene: its camera draws everything under the root.
  root_ = &engine_.scene().create_child("InGame");
  engine::Node& camNode = root_->create_child("Camera_InGame");
  camera_ = &camNode.add_component<engine::Camera>();
  camera_->root = root_;
  engine_.add_camera(camera_);
  camNode.add_component<CameraLetterBox>(engine_).Start();
  cameras_ = &root_->create_child("Cameras").add_component<CameraController_Imp>(engine_, *camera_);

  stage_ = &Stage::Create(*root_, world_, engine_);
  generator_ = &root_->create_child("BrickGenerator").add_component<BrickGenerator>(engine_);
  shooter_ = &root_->create_child("Shooter").add_component<Shooter>(engine_);
  guideLine_ =
      &root_->create_child("ControlGuideLine").add_component<ControlGuideLine>(engine_, world_);
  core_ = &root_->add_component<InGame_Imp>(engine_, *cameras_, *stage_, *generator_, *shooter_,
                                            *guideLine_);
  core_->Initialize([this](int score, int delta, bool isNewRecord) {
    if (onScoreChange_) onScoreChange_(score, delta, isNewRecord);
  });
  core_->set_callback_GameOver([this] { GameOverEnd(); });

  frameListener_ = engine_.add_frame_listener([this] { FrameStep(); });
  fixedListener_ = engine_.add_fixed_listener([this] { ++fixedSteps_; });
}

GameSession::~GameSession() {
  engine_.remove_listener(frameListener_);
  engine_.remove_listener(fixedListener_);
  engine_.remove_camera(camera_);
  TouchInputRecognizer::Clear();
  holders_->sound.Shutdown();
  // In-use objects go with the field; the pool's stand-by objects after it.
  root_->destroy();
  holders_->pool->node().destroy();
  ColorSet::set_dark_mode_source({});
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
  const int skipTurn = Shooter::SkipGameTurn * (UserData::Score_Best() / Shooter::SkipGameTurn);
  if (skipStart && skipTurn < 1) {
    spdlog::warn("===== game: best score {} has no turns to skip; starting at turn 1",
                 UserData::Score_Best());
    skipStart = false;
  }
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
  if (gameOverShown_ && !onGameOver_) {
    const auto& input = engine_.input();
    bool tapped = input.mouse.went_down;
    for (const auto& t : input.touches) tapped |= t.phase == engine::TouchPhase::Began;
    if (tapped) NewGame();
  }
}

}  // namespace zintara
