#pragma once
// The brick generator owns everything on the grid: the live bricks, the
// bricks that broke this frame, the pick-ups and the debris of their breaks.
// Each turn it adds a line of bricks and one pick-up in the top row, pops it
// in, moves the field down a row and notices a brick reaching the bottom
// line; it rebuilds a saved field, bursts broken bricks and collected
// pick-ups into debris and keeps the pick-up rings pulsing.
//
// A component on the node that parents every pooled object it takes. The
// in-game core owns it and advances it once per frame with MoveNext.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/material.h"
#include "engine/node.h"
#include "engine/task.h"
#include "game/field/generator_random.h"

namespace zintara::engine {
class Engine;
class Random;
}  // namespace zintara::engine

namespace zintara {

class Brick;
class BallPickUp;
class BrickBreakEffect;

class BrickGenerator : public engine::Component {
 public:
  // Debris grid and push strength of a brick break, normal and power mode.
  static constexpr int kDebrisColumns = 6, kDebrisRows = 4;
  static constexpr int kDebrisColumns_Power = 9, kDebrisRows_Power = 6;
  static constexpr float kForceFactor_Power = 5.0f;
  static constexpr int kPickUpPieces = 24;
  static constexpr float kPushForce = 120.0f;
  static constexpr float kPushForceJitter = 12.0f;
  static constexpr float kPushAngleJitter = 30.0f;  // degrees

  static BrickGenerator* _instance;

  // `engine` gives the game frame time and the general random source
  // (debris pushes); it must outlive the generator.
  explicit BrickGenerator(engine::Engine& engine);
  ~BrickGenerator() override;

  // Makes this the generator.
  void Initialize();
  // Returns everything to the pool, drops all tasks, starts the ring pulse.
  void Reset();
  // Rebuilds the field from the core's snapshot.
  void Continue();
  // Starts the new-line task (replacing a running one); `endCallback` is
  // called once the line stands and the field has moved down.
  void SetNewTurn(std::function<void()> endCallback);
  // Bricks for the new line (1…5), from `_random`.
  int GetCreateCount();
  // True when a live brick stands in row 1.
  bool IsWarningGameOver() const;
  void Callback_Destroyed(Brick& brick, engine::Vec2 impactPosition);
  void CallBack_PickUp(BallPickUp& pickUp, engine::Vec2 impactPosition);
  // The pick-ups in row 1 or lower, in list order (the shooter collects them).
  static std::vector<BallPickUp*> GetBottomPickUp_List();
  // Recolours bricks and pick-ups for the palette just switched.
  void SetDarkMode();
  // One frame of the engine's game time, or of `dt` seconds.
  void MoveNext();
  void MoveNext(float dt);

  // Set when a brick has reached row 0; cleared by Reset and by a revive.
  static bool IsGameOver() { return _IsGameOver; }
  static void set_IsGameOver(bool value) { _IsGameOver = value; }

  // The generator's random source, shared by every generator of the run:
  // seeded from the clock at first use, or by SeedRandom (--seed).
  static GeneratorRandom& _random();
  static void SeedRandom(std::uint64_t seed);

  engine::Node& transform() const { return node(); }
  const std::vector<Brick*>& brick_List() const { return _brick_List; }
  const std::vector<Brick*>& brick_Expired_List() const { return _brick_Expired_List; }
  const std::vector<BallPickUp*>& pickUp_List() const { return _pickUp_List; }
  const std::vector<BrickBreakEffect*>& breakEffect_List() const { return _breakEffect_List; }
  bool IsSettingNewTurn() const { return _thread_SetNewTurn.valid(); }
  std::size_t BreakTaskCount() const { return _thread_BreakEffect_List.size(); }

 private:
  engine::Task Thread_SetNewTurn(std::function<void()> endCallback);
  engine::Task Thread_PickUpPumping();
  engine::Task Thread_BreakEffect_Brick(std::vector<BrickBreakEffect*> pieces,
                                        engine::MaterialPtr model, engine::MaterialPtr shadow);
  engine::Task Thread_BreakEffect_PickUp(std::vector<BrickBreakEffect*> pieces,
                                         engine::MaterialPtr model, engine::MaterialPtr shadow);
  void CreateBreakEffect_PickUp(BallPickUp& pickUp, engine::Vec2 impactPosition);
  // Random number in [-1, 1] from the general source.
  float Jitter();
  // Pushes a piece away from `from` (120 ± 12 along the direction ± 30°),
  // times `factor`, at world point `at`.
  void Push(BrickBreakEffect& piece, engine::Vec2 from, engine::Vec2 at, float factor);
  // Returns the finished pieces to the pool.
  void RetirePieces(const std::vector<BrickBreakEffect*>& pieces);

  static bool _IsGameOver;

  engine::Engine& engine_;
  std::vector<Brick*> _brick_List;
  std::vector<Brick*> _brick_Expired_List;
  std::vector<BallPickUp*> _pickUp_List;
  std::vector<BrickBreakEffect*> _breakEffect_List;
  engine::Task _thread_SetNewTurn;
  engine::Task _thread_PickUpPumping;
  std::vector<engine::Task> _thread_BreakEffect_List;
  std::vector<std::size_t> _thread_Expired_List;
};

}  // namespace zintara
