#pragma once
// A play field for tests: a headless 1080 × 1920 engine with a physics world
// attached, the pool with the field's templates, fonts, curves, sounds and
// materials, a user data store in a fresh directory, the stage for width 18
// and the brick generator, seen by a camera framed as the game frames its
// play field (half-height 9 × screen height / width, at (0, 9, −10)).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "engine/headless/headless_backend.h"
#include "engine/headless/silent_audio_device.h"
#include "engine/node.h"
#include "game/color/color_set.h"
#include "game/field/ball_pick_up.h"
#include "game/field/block_renderer.h"
#include "game/field/brick.h"
#include "game/field/brick_break_effect.h"
#include "game/field/brick_generator.h"
#include "game/field/field_templates.h"
#include "game/field/in_game_state.h"
#include "game/field/stage.h"
#include "physics/body.h"
#include "physics/collider.h"
#include "physics/world.h"
#include "support/temp_dir.h"

namespace zintara::testing {

struct FieldSceneOptions {
  std::uint64_t seed = 1;
  bool dark = false;
  int width = 1080, height = 1920;
};

class FieldScene {
 public:
  explicit FieldScene(FieldSceneOptions options = {}) : options_(options) {
    UserData::Initialize(data_dir_.path().string());
    UserData::set_OnDarkMode(options.dark);
    Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 0);
    ColorSet::set_dark_mode_source([] { return UserData::OnDarkMode(); });
    ColorSet::Initialize();
    fonts_.Initialize(Language::English);
    curves_.Initialize();

    engine::HeadlessConfig config;
    config.width = options.width;
    config.height = options.height;
    auto backend = std::make_unique<engine::HeadlessBackend>(std::move(config));
    backend_ = backend.get();
    engine_ = std::make_unique<engine::Engine>(std::move(backend), options.seed);
    world_.attach(*engine_);

    pool_ = &engine_->scene().create_child("ObjectPool").add_component<ObjectPool_Imp>();
    RegisterFieldTemplates(*pool_, world_);
    pool_->Initialize();
    sound_.Initialize(*engine_, [] { return true; });
    materials_.Initialize();

    field_ = &engine_->scene().create_child("InGame");
    engine::Node& cam = field_->create_child("Camera_InGame");
    cam.set_local_position(engine::Vec3{0, 9, -10});
    camera_ = &cam.add_component<engine::Camera>();
    camera_->orthographic_size =
        9.0f * static_cast<float>(options.height) / static_cast<float>(options.width);
    camera_->background = ColorSet::Color_Background();
    camera_->root = field_;
    engine_->add_camera(camera_);

    stage_ = &Stage::Create(*field_, world_, *engine_);
    stage_->Initialize();
    stage_->SetStageWidth(static_cast<float>(InGameState::CurrentStageWidth()));

    generator_ = &field_->create_child("BrickGenerator").add_component<BrickGenerator>(*engine_);
    generator_->Initialize();
    InGameState::set_Status(std::make_shared<GameStatus>());
    BrickGenerator::SeedRandom(options.seed);
    generator_->Reset();
  }

  ~FieldScene() {
    sound_.Shutdown();
    engine_->remove_camera(camera_);
    ColorSet::set_dark_mode_source({});
  }

  FieldScene(const FieldScene&) = delete;
  FieldScene& operator=(const FieldScene&) = delete;

  engine::Engine& engine() { return *engine_; }
  physics::World& world() { return world_; }
  engine::HeadlessBackend& backend() { return *backend_; }
  engine::SilentAudioDevice& audio() { return backend_->silent_audio(); }
  engine::Camera& camera() { return *camera_; }
  engine::Node& field() { return *field_; }
  BrickGenerator& generator() { return *generator_; }
  Stage& stage() { return *stage_; }
  GameStatus& status() { return InGameState::Status(); }

  // The snapshot's field (column, row, hit points) rebuilt by the generator.
  void Continue(const std::vector<BrickData>& bricks, const std::vector<PickUpData>& pickUps = {}) {
    status()._brickData_List->clear();
    for (const auto& b : bricks)
      status()._brickData_List->push_back(std::make_shared<BrickData>(b));
    status()._pickUpData_List->clear();
    for (const auto& p : pickUps)
      status()._pickUpData_List->push_back(std::make_shared<PickUpData>(p));
    generator_->Continue();
  }

  // Runs a whole new turn: the turn number goes up, the line is made and the
  // field moves down in steps of `dt` until the end callback.
  bool NewTurn(float dt = 1.0f / 60.0f, int max_steps = 200) {
    status()._currentTurn += 1;
    bool ended = false;
    generator_->SetNewTurn([&ended] { ended = true; });
    for (int i = 0; i < max_steps && !ended; ++i) generator_->MoveNext(dt);
    return ended;
  }

  // Engine frames with the field advanced in each (physics included).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine_->run_frame();
      generator_->MoveNext();
      stage_->MoveNext();
    }
  }

  void SetDarkMode(bool dark) {
    UserData::set_OnDarkMode(dark);
    ColorSet::SetDarkMode(dark);
    materials_.Initialize();
    camera_->background = ColorSet::Color_Background();
    generator_->SetDarkMode();
  }

  static void SetPowerMode(bool on) {
    Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, on ? 1 : 0);
  }

  // Draws the field now; writes a PNG when a path is given.
  const engine::Image& Capture(const std::string& png_path = {}) {
    backend_->capture(engine_->cameras(), png_path);
    return backend_->last_picture();
  }

  // Where screenshots go: build/field-shots/ of the source tree.
  static std::filesystem::path ShotDirectory() {
    auto dir =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
        "build" / "field-shots";
    std::filesystem::create_directories(dir);
    return dir;
  }

  // Pixel position of a world point on the captured picture (top row first).
  std::pair<int, int> PixelOf(engine::Vec2 world) const {
    engine::Vec2 s = camera_->world_to_screen(world, options_.width, options_.height);
    return {static_cast<int>(s.x), options_.height - 1 - static_cast<int>(s.y)};
  }

 private:
  FieldSceneOptions options_;
  TempDir data_dir_;
  FontHolder fonts_;
  CurveHolder_Imp curves_;
  MaterialHolder materials_;
  // The world outlives the engine's scene, whose nodes hold its bodies.
  physics::World world_;
  engine::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  SoundPlayer_Imp sound_;
  ObjectPool_Imp* pool_ = nullptr;
  engine::Node* field_ = nullptr;
  engine::Camera* camera_ = nullptr;
  Stage* stage_ = nullptr;
  BrickGenerator* generator_ = nullptr;
};

}  // namespace zintara::testing
