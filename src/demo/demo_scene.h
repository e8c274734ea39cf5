#pragma once
// The staging scene for store pictures: a play field of its own (walls,
// numbered bricks, pick-ups, a volley of balls with trails and an aim
// guide) in the game's look, driven by named keys instead of a finger. The
// application never builds it; `zintara --demo-scene` runs it in the window
// or headless, with the keys of the input script.
//
// Its balls move by simple geometry of their own (walls and brick boxes,
// the bottom line), frame by frame, so a headless run with a seed repeats.
//
//   DemoScene demo(engine, shotFolder);   // builds under engine.scene()
//   engine.run();                         // keys from the window or the script

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/listener_handle.h"
#include "engine/math.h"
#include "engine/node.h"

namespace zintara::engine {
class Camera;
class Engine;
class DiscRenderer;
class RingRenderer;
class RoundedBoxRenderer;
class QuadRenderer;
class TextLabel;
class TrailRenderer;
class ParticleBurst;
}  // namespace zintara::engine

namespace zintara::demo {

enum class DemoKey {
  AimLeft,      // "left"
  AimRight,     // "right"
  Fire,         // "space"
  MoreBalls,    // "up"
  FewerBalls,   // "down"
  NumbersUp,    // "pageup"
  NumbersDown,  // "pagedown"
  NewLine,      // "n"
  DarkMode,     // "d"
  Speed,        // "s"
  Power,        // "w"
  Pause,        // "p"
  Screenshot,   // "f12"
};

// The key name of the input script and the window for a demo key, and back.
std::string_view KeyName(DemoKey key);
bool KeyFromName(std::string_view name, DemoKey& key);

class DemoScene {
 public:
  static constexpr int kColumns = 6, kRows = 9;
  static constexpr float kBallRadius = 0.36f;

  // Builds the scene under engine.scene() and its camera; screenshots go to
  // `shotFolder` (made when the first one is written).
  DemoScene(engine::Engine& engine, std::filesystem::path shotFolder);
  ~DemoScene();
  DemoScene(const DemoScene&) = delete;
  DemoScene& operator=(const DemoScene&) = delete;

  // What a key does (the frame step calls it for this frame's keys).
  void Press(DemoKey key);

  float aim() const { return aim_; }  // degrees, 0 right, 90 up
  int ballCount() const { return ballCount_; }
  int turn() const { return turn_; }
  bool dark() const { return dark_; }
  bool speed() const { return speed_; }
  bool power() const { return power_; }
  bool paused() const { return paused_; }
  bool volleyRunning() const { return !balls_.empty(); }
  int flyingBalls() const;
  std::vector<int> brickNumbers() const;  // every brick's number, row by row from the top
  int pickUpCount() const { return static_cast<int>(pickUps_.size()); }
  const std::vector<std::filesystem::path>& screenshots() const { return shots_; }
  const engine::Camera& camera() const { return *camera_; }
  engine::Vec2 launchPoint() const { return {launchX_, kBallRadius}; }

 private:
  struct Brick {
    engine::Node* node = nullptr;
    engine::RoundedBoxRenderer* model = nullptr;
    engine::RoundedBoxRenderer* shadow = nullptr;
    engine::TextLabel* number = nullptr;
    int column = 0, row = 0, hp = 1;
  };
  struct PickUp {
    engine::Node* node = nullptr;
    int column = 0, row = 0;
  };
  struct Ball {
    engine::Node* node = nullptr;
    engine::TrailRenderer* trail = nullptr;
    engine::Vec2 position, velocity;
    bool flying = false, landed = false;
  };

  void Build();
  void MoveNext();
  void Fit();
  void Colour();
  void AddLine(int row);
  void AddBrick(int column, int row, int hp);
  void AddPickUp(int column, int row);
  void PlaceRows();
  void Fire();
  void Step(float dt);
  void MoveBall(Ball& ball, float dt);
  void HitBrick(std::size_t index, engine::Vec2 at);
  void EndVolley();
  void UpdateGuide();
  void TakeScreenshot();

  engine::Engine& engine_;
  std::filesystem::path shotFolder_;
  engine::Node* root_ = nullptr;
  engine::Node* field_ = nullptr;
  engine::Camera* camera_ = nullptr;
  std::vector<engine::QuadRenderer*> lines_;
  engine::DiscRenderer* launchMarker_ = nullptr;
  engine::TextLabel* countLabel_ = nullptr;
  std::vector<engine::DiscRenderer*> guide_;
  engine::ParticleBurst* burst_ = nullptr;
  std::vector<Brick> bricks_;
  std::vector<PickUp> pickUps_;
  std::vector<Ball> balls_;
  std::vector<std::filesystem::path> shots_;
  engine::ListenerHandle frame_;
  float aim_ = 70;
  int ballCount_ = 24;
  int turn_ = 24;
  int gained_ = 0;
  int toLaunch_ = 0;
  int launchGap_ = 0;
  float launchX_ = 0;
  bool landedFirst_ = false;
  bool dark_ = false, speed_ = false, power_ = false, paused_ = false;
  int fittedW_ = 0, fittedH_ = 0;
};

}  // namespace zintara::demo
