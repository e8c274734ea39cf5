/*
 * Builds the game in two stages and takes it down again. InitializeHolders sets up fonts, colours,
 * curves, pools, sound and materials; InitializeCore then creates the play field under one root
 * node and hands its parts to the core. A repeated call to either stage is refused with a warning.
 * The engine and the world are only borrowed and must outlive the scene, because the destructor
 * still uses them.
 */
#include "game/core/game_scene.h"

#include <spdlog/spdlog.h>

#include "data/curve_holder.h"
#include "data/font_holder.h"
#include "data/material_holder.h"
#include "data/object_pool_gui_imp.h"
#include "data/object_pool_imp.h"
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

// The pools are components on nodes of the engine's scene, so only pointers are kept and the
// destructor destroys their nodes. The other holders live here by value and go after the
// destructor's body has run.
struct GameScene::Holders {
  FontHolder fonts;
  CurveHolder_Imp curves;
  MaterialHolder materials;
  SoundPlayer_Imp sound;
  ObjectPool_Imp* pool = nullptr;
  ObjectPool_GUI_Imp* guiPool = nullptr;
  bool initialized = false;
};

GameScene::GameScene(engine::Engine& engine, physics::World& world)
    : engine_(engine), world_(world), holders_(std::make_unique<Holders>()) {}

GameScene::~GameScene() {
  // The camera sits on a node under the root, so the engine has to let go of it before the root is
  // destroyed.
  if (camera_) engine_.remove_camera(camera_);
  TouchInputRecognizer::Clear();
  if (holders_->initialized) holders_->sound.Shutdown();
  // In-use objects go with the field; the pools' stand-by objects after it.
  if (root_) root_->destroy();
  // Null when the holders were never initialised.
  if (holders_->pool) holders_->pool->node().destroy();
  if (holders_->guiPool) holders_->guiPool->node().destroy();
  if (holders_->initialized) ColorSet::set_dark_mode_source({});
}

void GameScene::InitializeHolders(Language language, const std::function<void()>& afterFonts,
                                  const FontHolder::LoadedFaces& fonts) {
  if (holders_->initialized) {
    spdlog::warn("===== GameScene: the holders are initialised already; ignored");
    return;
  }
  // Set before the work starts, so a call made from within `afterFonts` is refused instead of
  // running the set-up twice.
  holders_->initialized = true;
  holders_->fonts.Initialize(language, fonts);
  if (afterFonts) afterFonts();
  // The source is in place before Initialize, so the palette can ask for the mode while it is
  // being built.
  ColorSet::set_dark_mode_source([] { return UserData::OnDarkMode(); });
  ColorSet::Initialize();
  holders_->curves.Initialize();
  holders_->pool = &engine_.scene().create_child("ObjectPool").add_component<ObjectPool_Imp>();
  // The field and ball templates are registered before the pool's Initialize, so that it finds
  // them there.
  RegisterFieldTemplates(*holders_->pool, world_);
  Ball::RegisterTemplate(*holders_->pool, world_);
  holders_->pool->Initialize();
  holders_->guiPool =
      &engine_.scene().create_child("ObjectPool_GUI").add_component<ObjectPool_GUI_Imp>();
  holders_->guiPool->Initialize();
  holders_->sound.Initialize(engine_, [] { return UserData::OnSound(); });
  holders_->materials.Initialize();
}

void GameScene::InitializeCore(InGame::ScoreChangeCallback onScoreChange) {
  // A fallback that sets up English with the default fonts and no `afterFonts` step. A caller that
  // wants another language has to call InitializeHolders first.
  if (!holders_->initialized) {
    spdlog::error("===== GameScene: the core needs the holders first; initialising them");
    InitializeHolders(Language::English);
  }
  if (core_) {
    spdlog::warn("===== GameScene: the core is initialised already; ignored");
    return;
  }
  world_.attach(engine_);
  // Seeds the bricks from the engine's seed before the generator exists, so its draws start from a
  // known state.
  BrickGenerator::SeedRandom(engine_.seed());
  Calculator::SetScreen(&engine_);
  // Clearing belongs ahead of the core's creation, so it cannot remove handlers that the core's
  // states install.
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
  // Added last because it takes references to the parts above. It sits on the root itself and the
  // parts on nodes below it, so destroying the root removes them together.
  core_ = &root_->add_component<InGame_Imp>(engine_, *cameras_, *stage_, *generator_, *shooter_,
                                            *guideLine_);
  core_->Initialize(std::move(onScoreChange));
}

}  // namespace zintara
