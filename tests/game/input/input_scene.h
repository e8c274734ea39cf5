#pragma once
// Scenes for the input and camera tests: a backend whose screen can be
// resized, an engine on it, and a play field with the aim guide over a
// physics world with the user data store in a fresh directory.

#include <memory>
#include <utility>

#include "data/material_holder.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/headless/silent_audio_device.h"
#include "engine/node.h"
#include "game/color/color_set.h"
#include "game/input/control_guide_line.h"
#include "physics/collider.h"
#include "physics/layers.h"
#include "physics/world.h"
#include "support/temp_dir.h"

namespace zintara::testing {

class ResizableBackend : public engine::Backend {
 public:
  ResizableBackend(int width, int height) : width_(width), height_(height) {}
  void resize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  bool poll(engine::InputBuilder&) override { return true; }
  float frame_time() override { return 1.0f / 60.0f; }
  int screen_width() const override { return width_; }
  int screen_height() const override { return height_; }
  void render(const std::vector<engine::Camera*>&, std::uint64_t) override {}
  engine::AudioDevice& audio() override { return audio_; }

 private:
  int width_, height_;
  engine::SilentAudioDevice audio_;
};

struct ScreenEngine {
  explicit ScreenEngine(int width = 1080, int height = 1920) {
    auto b = std::make_unique<ResizableBackend>(width, height);
    backend = b.get();
    engine = std::make_unique<engine::Engine>(std::move(b), 7);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->run_frame();
  }
  ResizableBackend* backend = nullptr;
  std::unique_ptr<engine::Engine> engine;
};

// The aim guide over a world with the stage's walls where Stage puts them:
// inner faces at x = -9, x = 9 and y = 18.
class GuideScene {
 public:
  explicit GuideScene(bool contactPoint = true) {
    UserData::Initialize(data_dir_.path().string());
    UserData::set_ShowContactPoint(contactPoint);
    Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 0);
    ColorSet::Initialize();
    materials_.Initialize();
    engine::Node& n = screen_.engine->scene().create_child("ControlGuideLine");
    guide_ = &n.add_component<ControlGuideLine>(*screen_.engine, world_);
    guide_->Initialize();
  }

  void Walls() {
    Box({-27, 9}, {36, 36}, physics::kLayerStage);
    Box({27, 9}, {36, 36}, physics::kLayerStage);
    Box({0, 36}, {36, 36}, physics::kLayerStage);
  }
  // A brick's collider in grid cell (column, row).
  void Brick(int column, int row) {
    Box({-7.5f + 3.0f * static_cast<float>(column), 1.0f + 2.0f * static_cast<float>(row)},
        {2.9f, 1.9f}, physics::kLayerBrick);
  }
  void Box(engine::Vec2 centre, engine::Vec2 size, int layer) {
    engine::Node& n = colliders_.create_child("Box");
    n.set_position(centre);
    n.add_component<physics::BoxCollider>(world_, size).set_layer(layer);
  }

  ControlGuideLine& guide() { return *guide_; }
  engine::Engine& engine() { return *screen_.engine; }
  physics::World& world() { return world_; }
  void Frames(int n) { screen_.Frames(n); }

 private:
  TempDir data_dir_;
  MaterialHolder materials_;
  physics::World world_;  // outlives the colliders and the engine's scene
  engine::Node colliders_{"Colliders"};
  ScreenEngine screen_;
  ControlGuideLine* guide_ = nullptr;
};

}  // namespace zintara::testing
