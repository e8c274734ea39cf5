#pragma once
// A play field with a shooter for tests: the field's scene (headless engine,
// physics world, pool, holders, stage, generator, camera) plus the ball
// template and a shooter under the field, driven in the game's order: every
// fixed step the shooter's FixedMoveNext before the physics step, every
// frame the generator, the stage and the shooter's MoveNext.
//
// Each engine frame runs exactly one fixed step (time scale 1, 1/60 s
// frames), so Frame() counts fixed steps. FixedStepOnly() runs a fixed step
// without any per-frame work, for tests that hold frame time still.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "../field/field_scene.h"
#include "data/object_pool.h"
#include "data/object_pool_imp.h"
#include "engine/time.h"
#include "game/shooting/ball.h"
#include "game/shooting/shooter.h"

namespace zintara::testing {

class ShooterScene {
 public:
  explicit ShooterScene(FieldSceneOptions options = {}) : field_(options) {
    Preferences::SetInt(PreferenceKey_Config::ActiveSpeedMode, 0);
    auto* pool = dynamic_cast<ObjectPool_Imp*>(ObjectPool::_instance);
    if (pool) Ball::RegisterTemplate(*pool, field_.world());
    shooter_ = &field_.field().create_child("Shooter").add_component<Shooter>(field_.engine());
    shooter_->Initialize();
    shooter_->InitSpeedAndPowerMode();
    shooter_->Reset();
    auto& engine = field_.engine();
    fixed_ = engine.add_fixed_listener([this] {
      ++fixed_steps_;
      shooter_->FixedMoveNext();
    });
    frame_ = engine.add_frame_listener([this] {
      field_.generator().MoveNext();
      field_.stage().MoveNext();
      shooter_->MoveNext();
    });
  }
  ~ShooterScene() {
    fixed_.reset();
    frame_.reset();
  }
  ShooterScene(const ShooterScene&) = delete;
  ShooterScene& operator=(const ShooterScene&) = delete;

  FieldScene& field() { return field_; }
  Shooter& shooter() { return *shooter_; }
  engine::Engine& engine() { return field_.engine(); }
  physics::World& world() { return field_.world(); }
  int fixed_steps() const { return fixed_steps_; }

  // One engine frame: one fixed step, then the per-frame updates.
  void Frame() { field_.engine().run_frame(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A fixed step alone: shooter, then physics; no frame time passes.
  void FixedStepOnly() {
    ++fixed_steps_;
    shooter_->FixedMoveNext();
    field_.world().step(engine::Time::kFixedDelta);
  }

  // A new game with `count` balls launched from x on the bottom line (the
  // saved-game path), then the first turn's set-up.
  void StartWith(int count, float x = 0) {
    auto& status = field_.status();
    status._ballCount = count;
    status._ballPositionX = x;
    status._ballPositionY = Shooter::kBottomLine;
    shooter_->Continue();
    shooter_->SetNewTurn();
  }

  // Shoots at `degrees` and counts the turn-end calls.
  void ShootAt(float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    turn_ends_ = 0;
    shooter_->Shoot(engine::Vec3{std::cos(r), std::sin(r), 0}, [this] { ++turn_ends_; });
  }
  int turn_ends() const { return turn_ends_; }

  // Frames until the turn ended (or `max` frames); true when it did.
  bool RunTurn(int max = 3000, const std::function<void()>& each_frame = {}) {
    for (int i = 0; i < max && turn_ends_ == 0; ++i) {
      Frame();
      if (each_frame) each_frame();
    }
    return turn_ends_ > 0;
  }

  // Screenshots go to build/shooter-shots/ of the source tree.
  static std::filesystem::path ShotDirectory() {
    auto dir =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
        "build" / "shooter-shots";
    std::filesystem::create_directories(dir);
    return dir;
  }

 private:
  FieldScene field_;
  Shooter* shooter_ = nullptr;
  engine::ListenerHandle fixed_, frame_;
  int fixed_steps_ = 0;
  int turn_ends_ = 0;
};

}  // namespace zintara::testing
