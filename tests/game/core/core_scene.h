#pragma once
// The whole game on a headless engine for tests: a GameSession over a data
// directory the test owns (so a second scene can resume what the first
// saved), with scripted fingers fed through the engine's input source.
// Power and speed mode start off.

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/headless/silent_audio_device.h"
#include "engine/input.h"
#include "game/core/game_session.h"
#include "game/core/in_game_imp.h"
#include "game/shooting/shooter.h"
#include "physics/world.h"
#include "support/finger_feeder.h"

namespace zintara::testing {

class CoreScene {
 public:
  struct Options {
    std::uint64_t seed = 1;
    int width = 1080, height = 1920;
  };

  explicit CoreScene(const std::filesystem::path& dataDir) : CoreScene(dataDir, Options{}) {}
  CoreScene(const std::filesystem::path& dataDir, Options options) {
    UserData::Initialize(dataDir.string());
    Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 0);
    Preferences::SetInt(PreferenceKey_Config::ActiveSpeedMode, 0);
    engine::HeadlessConfig config;
    config.width = options.width;
    config.height = options.height;
    auto backend = std::make_unique<engine::HeadlessBackend>(std::move(config));
    backend_ = backend.get();
    engine_ = std::make_unique<engine::Engine>(std::move(backend), options.seed);
    session_ = std::make_unique<GameSession>(*engine_, world_);
    engine_->set_input_source([this](engine::InputBuilder& in) { fingers_.Feed(in); });
  }
  ~CoreScene() {
    engine_->set_input_source({});
    session_.reset();
  }
  CoreScene(const CoreScene&) = delete;
  CoreScene& operator=(const CoreScene&) = delete;

  GameSession& session() { return *session_; }
  InGame_Imp& core() { return session_->core(); }
  engine::Engine& engine() { return *engine_; }
  engine::HeadlessBackend& backend() { return *backend_; }
  // The scripted fingers, fed one event a frame.
  FingerFeeder& fingers() { return fingers_; }
  engine::SilentAudioDevice& audio() { return backend_->silent_audio(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->run_frame();
  }
  // Frames until `done` holds (checked before each frame); false after `max`.
  bool RunUntil(const std::function<bool()>& done, int max = 6000) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      engine_->run_frame();
    }
    return done();
  }

  // A finger pressed at `start`, dragged to `end` over `steps` frames and
  // lifted there; play-field points. Runs the frames.
  void Swipe(engine::Vec3 start, engine::Vec3 end, int steps = 5) {
    const InGame_Imp& c = core();
    fingers_.Drag(start, end, steps, [&c](engine::Vec3 p) { return c.WorldToScreen(p).xy(); });
    Frames(fingers_.pending());
  }
  // A swipe from the launch point along `degrees`, `length` long.
  void AimFromLaunch(float degrees, float length = 4) {
    const engine::Vec3 launch = LaunchPoint();
    const float r = degrees * engine::kDeg2Rad;
    Swipe(launch, launch + engine::Vec3{std::cos(r), std::sin(r), 0} * length);
  }
  engine::Vec3 LaunchPoint() {
    const engine::Vec3 p = session_->shooter().turnStartPosition();
    return {p.x, p.y, 0};
  }

 private:
  physics::World world_;
  engine::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<GameSession> session_;
  FingerFeeder fingers_;
};

}  // namespace zintara::testing
