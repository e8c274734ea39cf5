/*
 * Runs the grid through coroutine tasks that MoveNext steps once per frame: the ring pulse and the
 * new line first, then the hit flashes and the break effects, with broken bricks going back to the
 * pool last. SetNewTurn starts a task that creates the line, pops it in and lowers the field over
 * many frames, and its end callback fires from inside the last step. These tasks work on the same
 * object lists, so the descent relies on the lists staying unchanged while it waits between
 * frames. Reset empties lists and tasks, after which Continue can fill the field.
 */
#include "game/field/brick_generator.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cmath>
#include <memory>

#include "data/curve_holder.h"
#include "data/object_pool.h"
#include "engine/engine.h"
#include "game/color/color_set.h"
#include "game/field/ball_pick_up.h"
#include "game/field/block_renderer.h"
#include "game/field/brick.h"
#include "game/field/brick_break_effect.h"
#include "game/field/brick_create_count.h"
#include "game/field/in_game_state.h"
#include "physics/collider.h"

namespace zintara {

using engine::Color;
using engine::Vec3;

BrickGenerator* BrickGenerator::_instance = nullptr;
bool BrickGenerator::_IsGameOver = false;

namespace {

constexpr float kPopInPickTime = 0.2f, kPopInDuration = 0.25f;
constexpr float kDescentPickTime = 0.2f, kDescentDuration = 0.3f;
constexpr float kGameOverDescentDuration = 0.25f;

// The clamp keeps a curve that swings outside 0 to 1 from carrying a blend past its end points,
// since Lerp below does not limit its factor.
float Accelerated(float t) {
  return engine::clamp01(CurveHolder::AcceleratedRising()(t));
}
float DeAccelerated(float t) {
  return engine::clamp01(CurveHolder::DeAcceleratedRising()(t));
}

Vec3 Lerp(Vec3 a, Vec3 b, float f) {
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}

// The scale every brick has in play: a cell less 0.05 cell heights each way.
Vec3 PlayScale() {
  const float margin = 0.05f * InGameState::BrickHeight();
  return {InGameState::BrickWidth() - margin, InGameState::BrickHeight() - margin, 1 - margin};
}

Color ModelColor(const Brick& brick) {
  const auto& m = brick.renderer_Model().material;
  return m ? m->color : Color::white();
}

void SetModelColor(Brick& brick, Color c) {
  if (const auto& m = brick.renderer_Model().material) m->color = c;
}

// The colour depends on the turn as well as the hit points, so a brick nobody has hit still needs
// a new colour whenever a line is added.
Color EndColor(const Brick& brick, int turn) {
  const int hp = brick.HP();
  return ColorSet_Common::GetColor_From_HCL(ColorSet::GetBrickHue(hp, turn),
                                            ColorSet::GetBrickChroma(hp, turn),
                                            ColorSet::GetBrickLuma(hp, turn));
}

}  // namespace

BrickGenerator::BrickGenerator(engine::Engine& engine) : engine_(engine) {}

// Clears the pointer only if it is still this generator's, so destroying an old generator after
// another was initialized leaves the new one in place.
BrickGenerator::~BrickGenerator() {
  if (_instance == this) _instance = nullptr;
}

void BrickGenerator::Initialize() {
  _instance = this;
}

GeneratorRandom& BrickGenerator::_random() {
  static GeneratorRandom random;
  return random;
}

void BrickGenerator::SeedRandom(std::uint64_t seed) {
  _random().seed(seed);
}

// The objects go to the pool before the lists that name them are cleared. A new line cut short
// here never reaches its end callback. The pulse is started afresh because it reads the ball
// radius only once, before its loop.
void BrickGenerator::Reset() {
  _IsGameOver = false;
  ObjectPool::PutObjectList(_brick_List);
  ObjectPool::PutObjectList(_brick_Expired_List);
  ObjectPool::PutObjectList(_pickUp_List);
  ObjectPool::PutObjectList(_breakEffect_List);
  _brick_List.clear();
  _brick_Expired_List.clear();
  _pickUp_List.clear();
  _breakEffect_List.clear();
  _thread_SetNewTurn = {};
  _thread_PickUpPumping = {};
  _thread_BreakEffect_List.clear();
  _thread_PickUpPumping = Thread_PickUpPumping();
}

// Appends to the lists without clearing them, so the field has to be empty beforehand or the old
// objects would stay beside the rebuilt ones. Null entries are skipped, while an empty pool ends
// that loop early. Colliders are switched on last, once scale and position are set. A saved brick
// in row 0 or lower restores the game-over state at once.
void BrickGenerator::Continue() {
  bool reached = false;
  for (const auto& data : InGameState::BrickData_List()) {
    if (!data) continue;
    Brick* brick = ObjectPool::GetObject<Brick>(node());
    if (!brick) break;
    brick->Initialize(data->_locationX, data->_locationY, data->_hp,
                      [this](Brick& b, engine::Vec2 at) { Callback_Destroyed(b, at); });
    brick->SetScale(PlayScale());
    brick->node().set_local_position(InGameState::CellPosition(data->_locationX, data->_locationY));
    brick->node().set_active(true);
    brick->collider().set_enabled(true);
    brick->Refresh();
    _brick_List.push_back(brick);
    if (data->_locationY <= 0) reached = true;
  }
  for (const auto& data : InGameState::PickUpData_List()) {
    if (!data) continue;
    BallPickUp* pickUp = ObjectPool::GetObject<BallPickUp>(node());
    if (!pickUp) break;
    pickUp->Initialize(data->_locationX, data->_locationY,
                       [this](BallPickUp& p, engine::Vec2 at) { CallBack_PickUp(p, at); });
    pickUp->node().set_local_position(
        InGameState::CellPosition(data->_locationX, data->_locationY));
    pickUp->node().set_active(true);
    pickUp->collider().set_enabled(true);
    _pickUp_List.push_back(pickUp);
  }
  _IsGameOver = reached;
}

void BrickGenerator::SetNewTurn(std::function<void()> endCallback) {
  _thread_SetNewTurn = Thread_SetNewTurn(std::move(endCallback));
}

// Takes exactly one number from the random source, ahead of the column draws of the new line.
int BrickGenerator::GetCreateCount() {
  const auto r = static_cast<float>(_random().NextDouble());
  return CreateCountFromDraw(InGameState::CurrentTurn(), r);
}

// Row 1 is the last row a brick may stand in: the next descent takes it to row 0, which ends the
// game.
bool BrickGenerator::IsWarningGameOver() const {
  for (const Brick* brick : _brick_List)
    if (brick->_locationY() == 1) return true;
  return false;
}

// Returns a separate vector of pointers, so the caller can collect these pick-ups without walking
// a list that changes under it. Without a current generator it is empty.
std::vector<BallPickUp*> BrickGenerator::GetBottomPickUp_List() {
  std::vector<BallPickUp*> bottom;
  if (!_instance) return bottom;
  for (BallPickUp* pickUp : _instance->_pickUp_List)
    if (pickUp->_locationY() <= 1) bottom.push_back(pickUp);
  return bottom;
}

void BrickGenerator::SetDarkMode() {
  for (Brick* brick : _brick_List) brick->Refresh();
  for (BallPickUp* pickUp : _pickUp_List) pickUp->SetDarkMode();
}

void BrickGenerator::MoveNext() {
  MoveNext(engine_.time().delta());
}

void BrickGenerator::MoveNext(float dt) {
  // The pulse loops forever, so its result is not looked at. The new-line task is dropped when it
  // finishes, and only after its end callback has returned, so IsSettingNewTurn still says true
  // during that callback.
  if (_thread_PickUpPumping.valid()) _thread_PickUpPumping.step(dt);
  if (_thread_SetNewTurn.valid() && !_thread_SetNewTurn.step(dt)) _thread_SetNewTurn = {};
  for (Brick* brick : _brick_List) brick->MoveNext(dt);

  _thread_Expired_List.clear();
  for (std::size_t i = 0; i < _thread_BreakEffect_List.size(); ++i)
    if (!_thread_BreakEffect_List[i].step(dt)) _thread_Expired_List.push_back(i);
  // Erases from the highest index down, because each erase shifts the later tasks. With 1 and 3
  // finished, taking 3 first leaves index 1 valid.
  for (auto it = _thread_Expired_List.rbegin(); it != _thread_Expired_List.rend(); ++it)
    _thread_BreakEffect_List.erase(_thread_BreakEffect_List.begin() +
                                   static_cast<std::ptrdiff_t>(*it));

  // Broken bricks are handed back only here, after the tasks and flashes of the frame, so their
  // pointers stay usable until then.
  if (!_brick_Expired_List.empty()) {
    ObjectPool::PutObjectList(_brick_Expired_List);
    _brick_Expired_List.clear();
  }
}

// The turn is read once at the start and serves both as the hit points of the new bricks and for
// the colours of the descent. The order of the random draws (count, brick columns, pick-up
// columns) decides what a given seed produces, so an added or moved draw changes every later line.
engine::Task BrickGenerator::Thread_SetNewTurn(std::function<void()> endCallback) {
  const int width = InGameState::BrickCount_Width();
  const int top_row = InGameState::BrickCount_Height() - 1;
  const int turn = InGameState::CurrentTurn();

  // Creation: the columns of the bricks, then of the pick-up, all from _random.
  const int count = GetCreateCount();
  std::vector<bool> brick_cell(static_cast<std::size_t>(width), false);
  // Draws again whenever a column is already taken. The loop ends only once `count` different
  // columns are found, so the grid must be at least as wide as the largest count, 5.
  for (int taken = 0; taken < count;) {
    const auto c = static_cast<std::size_t>(_random().Next(0, width));
    if (!brick_cell[c]) brick_cell[c] = true, ++taken;
  }
  // One pick-up if a column is left over, otherwise none: with 5 bricks in 5 columns m is 0, and
  // the loop below, which could not find a free column, does not run.
  const int m = count + 1 <= width ? 1 : width - count;
  std::vector<bool> pick_up_cell(static_cast<std::size_t>(width), false);
  for (int taken = 0; taken < m;) {
    const auto c = static_cast<std::size_t>(_random().Next(0, width));
    if (!brick_cell[c] && !pick_up_cell[c]) pick_up_cell[c] = true, ++taken;
  }

  struct PopIn {
    Vec3 start, peak, end;
  };
  std::vector<Brick*> new_bricks;
  std::vector<BallPickUp*> new_pick_ups;
  const Vec3 end_scale = PlayScale();
  const float overshoot = 0.05f * InGameState::BrickHeight();
  // The peak adds back the margin that PlayScale took off, so a brick fills its whole cell for a
  // moment before it shrinks to its size in play.
  const PopIn brick_pop{{0, 0, 0}, end_scale + Vec3{overshoot, overshoot, overshoot}, end_scale};
  const PopIn pick_up_pop{{0, 0, 0}, {1.1f, 1.1f, 1.1f}, {1, 1, 1}};

  for (int c = 0; c < width; ++c) {
    if (!brick_cell[static_cast<std::size_t>(c)]) continue;
    Brick* brick = ObjectPool::GetObject<Brick>(node());
    // Without an object from the pool the column just stays empty; the rest of the line goes on.
    if (!brick) continue;
    brick->Initialize(c, top_row, turn,
                      [this](Brick& b, engine::Vec2 at) { Callback_Destroyed(b, at); });
    brick->SetScale(end_scale);
    brick->node().set_local_position(InGameState::CellPosition(c, top_row));
    brick->node().set_active(true);
    brick->SetScale(brick_pop.start);
    new_bricks.push_back(brick);
    _brick_List.push_back(brick);
  }
  for (int c = 0; c < width; ++c) {
    if (!pick_up_cell[static_cast<std::size_t>(c)]) continue;
    BallPickUp* pickUp = ObjectPool::GetObject<BallPickUp>(node());
    if (!pickUp) continue;
    pickUp->Initialize(c, top_row,
                       [this](BallPickUp& p, engine::Vec2 at) { CallBack_PickUp(p, at); });
    pickUp->node().set_local_position(InGameState::CellPosition(c, top_row));
    pickUp->node().set_active(true);
    pickUp->node().set_local_scale(pick_up_pop.start);
    new_pick_ups.push_back(pickUp);
    _pickUp_List.push_back(pickUp);
  }

  // Pop-in: up past full size, then back.
  float elapsed = 0;
  // Rises for 0.2 s and settles in the last 0.05 s. The loop leaves before the blend is sure to
  // reach 1: with frames of 0.1 s it draws at 0, 0.1 and 0.2 and then stops, so the exact final
  // scales are set after it.
  while (elapsed < kPopInDuration) {
    const bool rising = elapsed < kPopInPickTime;
    const float f =
        rising ? DeAccelerated(elapsed / kPopInPickTime)
               : Accelerated((elapsed - kPopInPickTime) / (kPopInDuration - kPopInPickTime));
    for (Brick* b : new_bricks)
      b->SetScale(rising ? Lerp(brick_pop.start, brick_pop.peak, f)
                         : Lerp(brick_pop.peak, brick_pop.end, f));
    for (BallPickUp* p : new_pick_ups)
      p->node().set_local_scale(rising ? Lerp(pick_up_pop.start, pick_up_pop.peak, f)
                                       : Lerp(pick_up_pop.peak, pick_up_pop.end, f));
    elapsed += co_await engine::next_step();
  }
  for (Brick* b : new_bricks) b->SetScale(brick_pop.end);
  for (BallPickUp* p : new_pick_ups) p->node().set_local_scale(pick_up_pop.end);

  // Descent: every brick and pick-up one row down.
  struct Move {
    Vec3 start, end, dip;
    Color start_color, end_color;
  };
  std::vector<Move> brick_moves, pick_up_moves;
  bool reached = false;
  if (!_brick_List.empty() || !_pickUp_List.empty()) {
    const float h = InGameState::BrickHeight();
    // The dip lies half a row below the target, so an ordinary descent sinks 1.5 rows and springs
    // back to 1. The descent that ends the game goes straight to the target instead.
    auto plan = [h](engine::Node& moving) {
      const Vec3 start = moving.local_position();
      return Move{start, start + Vec3{0, -h, 0}, start + Vec3{0, -1.5f * h, 0}, {}, {}};
    };
    // Entry i of brick_moves belongs to entry i of _brick_List, and the loops below depend on that
    // pairing. Colliders stay off until the field stands in its new place.
    for (Brick* b : _brick_List) {
      b->collider().set_enabled(false);
      Move move = plan(b->node());
      move.start_color = ModelColor(*b);
      move.end_color = EndColor(*b, turn);
      brick_moves.push_back(move);
    }
    for (BallPickUp* p : _pickUp_List) {
      p->collider().set_enabled(false);
      pick_up_moves.push_back(plan(p->node()));
    }
    // The rows change before the first frame of the move, so row queries already give the new
    // places while the nodes are still travelling. Only bricks can end the game; a pick-up may
    // sink to row 0 without setting `reached`.
    for (Brick* b : _brick_List) {
      b->set_locationY(b->_locationY() - 1);
      if (b->_locationY() < 1) reached = true;
    }
    for (BallPickUp* p : _pickUp_List) p->set_locationY(p->_locationY() - 1);

    // The lists cannot change while the field moves: no ball flies during a new line.
    elapsed = 0;
    if (reached) {
      while (elapsed < kGameOverDescentDuration) {
        const float t = elapsed / kGameOverDescentDuration;
        // Colour and position run on separate curves here; squaring t holds the movement back at
        // first, so at half time the position curve is read at 0.25.
        const float f1 = DeAccelerated(t), f2 = Accelerated(t * t);
        for (std::size_t i = 0; i < _brick_List.size(); ++i) {
          SetModelColor(*_brick_List[i],
                        Color::lerp(brick_moves[i].start_color, brick_moves[i].end_color, f1));
          _brick_List[i]->node().set_local_position(
              Lerp(brick_moves[i].start, brick_moves[i].end, f2));
        }
        for (std::size_t i = 0; i < _pickUp_List.size(); ++i)
          _pickUp_List[i]->node().set_local_position(
              Lerp(pick_up_moves[i].start, pick_up_moves[i].end, f2));
        elapsed += co_await engine::next_step();
      }
      for (std::size_t i = 0; i < _brick_List.size(); ++i) {
        _brick_List[i]->node().set_local_position(brick_moves[i].end);
        _brick_List[i]->Refresh();
      }
      for (std::size_t i = 0; i < _pickUp_List.size(); ++i)
        _pickUp_List[i]->node().set_local_position(pick_up_moves[i].end);
      // Set before the end callback runs, so the callback can already ask IsGameOver.
      _IsGameOver = true;
    } else {
      while (elapsed < kDescentDuration) {
        const bool dipping = elapsed < kDescentPickTime;
        const float f =
            dipping
                ? DeAccelerated(elapsed / kDescentPickTime)
                : Accelerated((elapsed - kDescentPickTime) / (kDescentDuration - kDescentPickTime));
        auto place = [&](engine::Node& moving, const Move& move) {
          moving.set_local_position(dipping ? Lerp(move.start, move.dip, f)
                                            : Lerp(move.dip, move.end, f));
        };
        for (std::size_t i = 0; i < _brick_List.size(); ++i) {
          // The recolouring is spread over the way down to the dip and leaves the colour alone on
          // the way back up; the Refresh at the end sets the final one.
          if (dipping)
            SetModelColor(*_brick_List[i],
                          Color::lerp(brick_moves[i].start_color, brick_moves[i].end_color, f));
          place(_brick_List[i]->node(), brick_moves[i]);
        }
        for (std::size_t i = 0; i < _pickUp_List.size(); ++i)
          place(_pickUp_List[i]->node(), pick_up_moves[i]);
        elapsed += co_await engine::next_step();
      }
    }
  }

  // Finish.
  for (std::size_t i = 0; i < brick_moves.size() && i < _brick_List.size(); ++i) {
    _brick_List[i]->node().set_local_position(brick_moves[i].end);
    _brick_List[i]->Refresh();
  }
  for (std::size_t i = 0; i < pick_up_moves.size() && i < _pickUp_List.size(); ++i)
    _pickUp_List[i]->node().set_local_position(pick_up_moves[i].end);
  for (Brick* b : _brick_List) b->collider().set_enabled(true);
  for (BallPickUp* p : _pickUp_List) p->collider().set_enabled(true);
  if (endCallback) endCallback();
}

// One pulse lasts a second: half to shrink the rings from 4 ball radii to two thirds of that, half
// to grow back. With a radius of 0.3 the scale runs from 1.2 to 0.8. The list is read anew each
// frame, so a pick-up that has just appeared joins in step with the others.
engine::Task BrickGenerator::Thread_PickUpPumping() {
  const float full = 4 * InGameState::BallRadius();
  const float least = 2 * full / 3;
  float elapsed = 0;
  for (;;) {
    const float scale = elapsed < 0.5f
                            ? engine::lerp(full, least, Accelerated(elapsed / 0.5f))
                            : engine::lerp(least, full, DeAccelerated((elapsed - 0.5f) / 0.5f));
    for (BallPickUp* p : _pickUp_List) {
      p->transform_Outer().set_local_scale(scale);
      p->transform_Shadow_Outer().set_local_scale(scale);
    }
    const float dt = co_await engine::next_step();
    // Keeps the remainder instead of starting at 0, so the rhythm holds through uneven frames: 0.9
    // plus 0.3 goes on at 0.2.
    elapsed = std::fmod(elapsed + dt, 1.0f);
  }
}

}  // namespace zintara
