#pragma once
// The game assembled on an engine and a physics world, as the scene holds
// it: the shared holders (fonts, curves, materials, sounds), the object pool
// with the ball, brick, pick-up and debris templates, the play field's camera
// with its letterbox and controller, the stage, the brick generator, the
// shooter, the aim guide and the in-game core wired to them, advanced once
// per frame and once per fixed step at the game's time scale.
//
// Until the application controller exists, the session also stands in for
// its start-up and game-over steps: Start resumes the saved running game or
// starts a new one (optionally with the opening turns skipped), and when the
// game-over presentation ends it stores a new best score; a tap on the
// game-over field then starts a new game, unless a game-over handler was set.
//
// The player's data (UserData, Preferences) must be open before the session
// is made; the world must outlive the engine's scene.

#include <cstdint>
#include <functional>
#include <memory>

#include "data/language.h"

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

class GameSession {
 public:
  static constexpr float kTimeScale = 1.25f;

  GameSession(engine::Engine& engine, physics::World& world, Language language = Language::English);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Resumes the saved running game, or starts a new one; `skipStart` skips
  // the opening turns (best score rounded down to 100, when it is 100 or
  // more; otherwise logged and a normal start).
  void Start(bool skipStart = false);
  // A new game: the saved game is cleared, the core reset, play entered.
  void NewGame(bool skipStart = false);

  // Replaces the stand-in's tap-to-restart after a game over (the bot
  // stops its run there). Called once the best score has been stored.
  void set_onGameOver(std::function<void()> handler) { onGameOver_ = std::move(handler); }
  bool gameOverShown() const { return gameOverShown_; }
  // Score reports of the core (score, delta, isNewRecord), for displays.
  void set_onScoreChange(std::function<void(int, int, bool)> handler) {
    onScoreChange_ = std::move(handler);
  }

  engine::Engine& engine() const { return engine_; }
  physics::World& world() const { return world_; }
  InGame_Imp& core() const { return *core_; }
  engine::Camera& camera() const { return *camera_; }
  Stage& stage() const { return *stage_; }
  BrickGenerator& generator() const { return *generator_; }
  Shooter& shooter() const { return *shooter_; }
  ControlGuideLine& guideLine() const { return *guideLine_; }
  CameraController_Imp& cameras() const { return *cameras_; }
  // Fixed steps the session has run since it was made.
  std::uint64_t fixedSteps() const { return fixedSteps_; }

 private:
  struct Holders;
  void EnterPlay(bool skipStart);
  void GameOverEnd();
  void FrameStep();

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
  std::uint64_t frameListener_ = 0, fixedListener_ = 0;
  std::uint64_t fixedSteps_ = 0;
  bool gameOverShown_ = false;
  std::function<void()> onGameOver_;
  std::function<void(int, int, bool)> onScoreChange_;
};

}  // namespace zintara
