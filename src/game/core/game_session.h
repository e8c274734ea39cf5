#pragma once
// The play field alone, without the GUI, for tests and benchmarks of the
// game itself: the GameScene the application builds, advanced once per frame
// and once per fixed step at the game's time scale, with the application's
// start-up and game-over steps in their simplest form: Start resumes the
// saved running game or starts a new one (optionally with the opening turns
// skipped), and when the game-over presentation ends it stores a new best
// score; a tap on the game-over field then starts a new game, unless a
// game-over handler was set.
//
// The player's data (UserData, Preferences) must be open before the session
// is made; the world must outlive the engine's scene.

#include <cstdint>
#include <functional>
#include <memory>

#include "data/language.h"
#include "engine/listener_handle.h"
#include "game/core/game_scene.h"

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
  static constexpr float kTimeScale = GameScene::kTimeScale;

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

  GameScene& scene() { return scene_; }
  engine::Engine& engine() const { return scene_.engine(); }
  physics::World& world() const { return scene_.world(); }
  InGame_Imp& core() const { return scene_.core(); }
  engine::Camera& camera() const { return scene_.camera(); }
  Stage& stage() const { return scene_.stage(); }
  BrickGenerator& generator() const { return scene_.generator(); }
  Shooter& shooter() const { return scene_.shooter(); }
  ControlGuideLine& guideLine() const { return scene_.guideLine(); }
  CameraController_Imp& cameras() const { return scene_.cameras(); }
  // Fixed steps the session has run since it was made.
  std::uint64_t fixedSteps() const { return fixedSteps_; }

 private:
  void EnterPlay(bool skipStart);
  void GameOverEnd();
  void FrameStep();

  GameScene scene_;
  engine::Engine& engine_;
  InGame_Imp* core_ = nullptr;
  Shooter* shooter_ = nullptr;
  engine::ListenerHandle frameListener_, fixedListener_;
  std::uint64_t fixedSteps_ = 0;
  bool gameOverShown_ = false;
  std::function<void()> onGameOver_;
  std::function<void(int, int, bool)> onScoreChange_;
};

}  // namespace zintara
