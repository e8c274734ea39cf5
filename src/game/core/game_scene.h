#pragma once
// The play field's scene on an engine and a physics world, built in two
// steps so the application can put its own steps between them:
//
//   GameScene scene(engine, world);
//   scene.InitializeHolders(language, [] { /* texts */ });  // fonts … materials
//   ...                                                    // fader, GUI
//   scene.InitializeCore(onScoreChange);                    // field and core
//
// Holders: fonts for the language, then `afterFonts`, the palette (its dark
// mode read from the user data), curves, the object pool with the ball,
// brick, pick-up and debris templates, the GUI's label pool, the sound
// player and the materials. Field: the camera with its letterbox and
// controller, the stage, the brick generator, the shooter, the aim guide and
// the in-game core wired to them, run at the game's time scale.
//
// The player's data (UserData, Preferences) must be open first; the world
// must outlive the engine's scene. One scene at a time: the holders and the
// touch recogniser are process-wide.

#include <cstdint>
#include <functional>
#include <memory>

#include "data/font_holder.h"
#include "data/language.h"
#include "game/core/in_game.h"

namespace zintara::engine {
class Engine;
class Camera;
class Node;
}  // namespace zintara::engine

namespace zintara::physics {
class World;
}

namespace zintara {

class InGame_Imp;
class Stage;
class BrickGenerator;
class Shooter;
class ControlGuideLine;
class CameraController_Imp;

class GameScene {
 public:
  static constexpr float kTimeScale = 1.25f;

  GameScene(engine::Engine& engine, physics::World& world);
  ~GameScene();
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  // Once, first. `fonts`: the faces loaded ahead (FontHolder::Initialize).
  void InitializeHolders(Language language, const std::function<void()>& afterFonts = {},
                         const FontHolder::LoadedFaces& fonts = {});
  // Once, after the holders: builds the field and initialises the core.
  void InitializeCore(InGame::ScoreChangeCallback onScoreChange);
  bool ready() const { return core_ != nullptr; }

  engine::Engine& engine() const { return engine_; }
  physics::World& world() const { return world_; }
  InGame_Imp& core() const { return *core_; }
  engine::Camera& camera() const { return *camera_; }
  Stage& stage() const { return *stage_; }
  BrickGenerator& generator() const { return *generator_; }
  Shooter& shooter() const { return *shooter_; }
  ControlGuideLine& guideLine() const { return *guideLine_; }
  CameraController_Imp& cameras() const { return *cameras_; }

 private:
  struct Holders;

  engine::Engine& engine_;
  physics::World& world_;
  std::unique_ptr<Holders> holders_;
  engine::Node* root_ = nullptr;
  engine::Camera* camera_ = nullptr;
  CameraController_Imp* cameras_ = nullptr;
  Stage* stage_ = nullptr;
  BrickGenerator* generator_ = nullptr;
  Shooter* shooter_ = nullptr;
  ControlGuideLine* guideLine_ = nullptr;
  InGame_Imp* core_ = nullptr;
};

}  // namespace zintara
