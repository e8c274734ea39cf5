/*
 * Builds the field's walls and lines and plays the two line effects with pooled debris.
 * SetStageWidth lays out hidden pieces in two parallel lists, top and bottom; a break throws them
 * and returns them to the pool, so a rebuild needs SetStageWidth called again first. One task at a
 * time sits in _thread_Direct, and MoveNext advances it. Initialize must come before a break or
 * rebuild, since it gives the lines the material that the pieces copy.
 */
#include "game/field/stage.h"

#include <cmath>

#include "data/curve_holder.h"
#include "data/material_holder.h"
#include "data/object_pool.h"
#include "engine/engine.h"
#include "engine/renderers.h"
#include "game/field/brick_break_effect.h"
#include "physics/collider.h"
#include "physics/layers.h"

namespace zintara {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

const Color kPieceShadow{0.8f, 0.8f, 0.8f, 0.8f};

float Accelerated(float t) {
  return engine::clamp01(CurveHolder::AcceleratedRising()(t));
}
float DeAccelerated(float t) {
  return engine::clamp01(CurveHolder::DeAcceleratedRising()(t));
}

// Angles run counter-clockwise from the right, so 270 gives (0, -1), straight down.
Vec2 Direction(float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

}  // namespace

Stage& Stage::Create(engine::Node& parent, physics::World& world, engine::Engine& engine) {
  engine::Node& root = parent.create_child("Stage");
  auto wall = [&](const char* name) -> engine::Node& {
    engine::Node& n = root.create_child(name);
    n.add_component<physics::BoxCollider>(world).set_layer(physics::kLayerStage);
    return n;
  };
  auto line = [&](const char* name) -> engine::QuadRenderer& {
    return root.create_child(name).add_component<engine::QuadRenderer>();
  };
  // The component sits on the node that the walls and lines hang from, so moving that node moves
  // the whole frame.
  auto& stage = root.add_component<Stage>(engine);
  stage._wall_Left = &wall("Wall_Left");
  stage._wall_Right = &wall("Wall_Right");
  stage._wall_Top = &wall("Wall_Top");
  stage._wall_Bottom = &wall("Wall_Bottom");
  stage._finishLine = &root.create_child("FinishLine");
  stage._renderer_Line_Top = &line("Line_Top");
  stage._renderer_Line_Bottom = &line("Line_Bottom");
  return stage;
}

void Stage::Initialize() {
  _isLineBroken = false;
  _renderer_Line_Top->material = MaterialHolder::Material_Line();
  _renderer_Line_Bottom->material = MaterialHolder::Material_Line();
  // SetStageWidth gives the bottom wall and the finish line no size or place; both stay switched
  // off.
  _wall_Bottom->set_active(false);
  _finishLine->set_active(false);
  _thread_Direct = {};
}

// A running task with _isLineBroken false is a rebuild, because Direct_CreateLine clears the flag
// before it starts one and Direct_BreakLine sets it.
void Stage::Reset() {
  // A line task would go on moving pieces that are back in the pool (and
  // handed out again): a break is dropped, a rebuild ends with its lines shown.
  if (_thread_Direct.valid() && !_isLineBroken) SetLinesShown(true);
  _thread_Direct = {};
  ReturnPieces();
}

// Clearing the lists keeps a later call from returning the same pieces twice.
void Stage::ReturnPieces() {
  ObjectPool::PutObjectList(_breakEffect_Top_List);
  ObjectPool::PutObjectList(_breakEffect_Bottom_List);
  _breakEffect_Top_List.clear();
  _breakEffect_Bottom_List.clear();
}

float Stage::PieceWidth(float stageWidth) {
  return 2 * kLineThickness * stageWidth;
}

// The added piece covers any remainder, so the last one may reach past the right end: a width of
// 18 gives pieces of 0.45 and 40 + 1 = 41 of them. The negated test also turns away a width that
// is not a number.
int Stage::PieceCount(float stageWidth) {
  const float p = PieceWidth(stageWidth);
  if (!(p > 0)) return 0;
  const float fit = stageWidth / p;
  return static_cast<int>(std::floor(fit)) + 1;
}

// Piece 0 starts flush with the left end: for a width of 18 its centre is 0.225 - 9 = -8.775.
float Stage::PieceSlotX(float stageWidth, int i) {
  const float p = PieceWidth(stageWidth);
  return p / 2 - stageWidth / 2 + p * static_cast<float>(i);
}

// For a width of 18, x = 9 gives 330 degrees and x = -9 gives 210, both before jitter. The width
// must not be zero.
float Stage::BreakAngle(float x, float stageWidth, float jitter) {
  return 270.0f + x * kBreakSpread / (stageWidth / 2) + kAngleJitter * jitter;
}

// Here the angle points from the slot to where the piece starts, so the pieces begin below their
// line and fly up to it.
float Stage::CreateAngle(float x, float stageWidth, float jitter) {
  return 270.0f + x * kCreateSpread / (stageWidth / 2) + kAngleJitter * jitter;
}

void Stage::SetStageWidth(float stageWidth) {
  // Pieces of an earlier width would be left behind, hidden, for good.
  Reset();
  _stageWidth = stageWidth;
  const float w = stageWidth;
  const float line_h = kLineThickness * w;
  // Raises the centre by half the width, which puts the bottom edge of the field at the parent's
  // height.
  node().set_local_position(Vec3{0, w / 2, 0});
  const Vec3 wall_scale{2 * w, 2 * w, 2 * w};
  // Puts each wall's inner face on the field's edge: for a width of 18 the wall is 36 thick and
  // its centre 27 out, so the face is at 27 - 18 = 9. The thickness leaves fast balls much wall to
  // cross.
  const float wall_offset = (2 * w + w) / 2;
  _wall_Left->set_local_scale(wall_scale);
  _wall_Left->set_local_position(Vec3{-wall_offset, 0, 0});
  _wall_Right->set_local_scale(wall_scale);
  _wall_Right->set_local_position(Vec3{wall_offset, 0, 0});
  _wall_Top->set_local_scale(wall_scale);
  _wall_Top->set_local_position(Vec3{0, wall_offset, 0});
  engine::Node& top = _renderer_Line_Top->node();
  engine::Node& bottom = _renderer_Line_Bottom->node();
  top.set_local_scale(Vec3{w, line_h, 0});
  top.set_local_position(Vec3{0, (line_h + w) / 2, 0});
  bottom.set_local_scale(Vec3{w, line_h, 0});
  bottom.set_local_position(Vec3{0, -(line_h + w) / 2, 0});

  const int n = PieceCount(w);
  const float p = PieceWidth(w);
  // World heights, so they can be read only after the stage and both lines have been placed.
  const float top_y = top.position().y, bottom_y = bottom.position().y;
  auto make = [&](int i, float y) -> BrickBreakEffect* {
    BrickBreakEffect* piece = ObjectPool::GetObject<BrickBreakEffect>(node());
    if (!piece) return nullptr;
    piece->Initialize();
    piece->SetScale({p, line_h, line_h});
    piece->node().set_position(Vec3{PieceSlotX(w, i), y, 0});
    return piece;
  };
  for (int i = 0; i < n; ++i) {
    BrickBreakEffect* lower = make(i, bottom_y);
    BrickBreakEffect* upper = make(i, top_y);
    // The lists must stay the same length; a pool without pieces fills neither.
    if (!lower || !upper) {
      if (lower) ObjectPool::PutObject(lower);
      if (upper) ObjectPool::PutObject(upper);
      break;
    }
    _breakEffect_Bottom_List.push_back(lower);
    _breakEffect_Top_List.push_back(upper);
  }
}

// Indexes the bottom list by the size of the top one, which is why SetStageWidth fills them in
// pairs.
std::vector<BrickBreakEffect*> Stage::AllPieces() const {
  std::vector<BrickBreakEffect*> all;
  all.reserve(_breakEffect_Top_List.size() * 2);
  for (std::size_t i = 0; i < _breakEffect_Top_List.size(); ++i) {
    all.push_back(_breakEffect_Top_List[i]);
    all.push_back(_breakEffect_Bottom_List[i]);
  }
  return all;
}

void Stage::SetLinesShown(bool shown) {
  _renderer_Line_Top->node().set_active(shown);
  _renderer_Line_Bottom->node().set_active(shown);
}

float Stage::Jitter() {
  return engine_.random().range(-1.0f, 1.0f);
}

void Stage::Direct_BreakLine() {
  _isLineBroken = true;
  SetLinesShown(false);
  // Copies, so that fading the debris leaves the material of the lines themselves unchanged.
  auto model = engine::Material::copy(_renderer_Line_Top->material);
  auto shadow = engine::Material::copy_with_color(_renderer_Line_Top->material, kPieceShadow);
  for (BrickBreakEffect* piece : AllPieces()) {
    piece->SetMaterial(model, shadow);
    piece->node().set_active(true);
    const float r1 = Jitter();
    const float r2 = Jitter();
    const float x = piece->node().position().x;
    const float angle = BreakAngle(x, _stageWidth, r2);
    piece->AddForce(Direction(angle) * (kBreakForce + kBreakForceJitter * r1), {0, 0});
  }
  _thread_Direct = Thread_BreakLine(model, shadow);
}

// With empty lists the task only waits out its time and then shows the lines.
void Stage::Direct_CreateLine() {
  if (!_isLineBroken) return;
  _isLineBroken = false;
  SetLinesShown(false);
  const Color line =
      _renderer_Line_Top->material ? _renderer_Line_Top->material->color : Color::black();
  auto model = engine::Material::copy_with_color(_renderer_Line_Top->material, line.with_alpha(0));
  auto shadow =
      engine::Material::copy_with_color(_renderer_Line_Top->material, kPieceShadow.with_alpha(0));
  for (BrickBreakEffect* piece : AllPieces()) {
    piece->SetMaterial(model, shadow);
    piece->node().set_active(true);
    const float r1 = Jitter();
    const float r2 = Jitter();
    const Vec3 at = piece->node().position();
    const float angle = CreateAngle(at.x, _stageWidth, r2);
    // Moves the piece 4.5 to 5.5 units off its slot; the task takes this place as the start of the
    // flight.
    const Vec2 moved = at.xy() + Direction(angle) * (kCreateDistance + kCreateDistanceJitter * r1);
    piece->node().set_position(Vec3{moved, at.z});
  }
  _thread_Direct = Thread_CreateLine(model, shadow);
}

void Stage::MoveNext() {
  MoveNext(engine_.time().delta());
}

void Stage::MoveNext(float dt) {
  // A step that returns false was the last; dropping the task then makes IsDirecting false.
  if (_thread_Direct.valid() && !_thread_Direct.step(dt)) _thread_Direct = {};
}

engine::Task Stage::Thread_BreakLine(engine::MaterialPtr model, engine::MaterialPtr shadow) {
  const std::vector<BrickBreakEffect*> pieces = AllPieces();
  const Color model_start = model->color, shadow_start = shadow->color;
  float elapsed = 0;
  while (elapsed < kTaskDuration) {
    const float s = engine::lerp(1.0f, 0.5f, Accelerated(elapsed / kTaskDuration));
    for (BrickBreakEffect* piece : pieces) piece->node().set_local_scale(s);
    // The pieces shrink from the start but keep their full colour for the first 0.75 s; at 1.125 s
    // the fade is at 0.5 before the curve.
    if (elapsed >= kFadeStart) {
      const float f = Accelerated((elapsed - kFadeStart) / (kTaskDuration - kFadeStart));
      model->color = Color::lerp(model_start, model_start.with_alpha(0), f);
      shadow->color = Color::lerp(shadow_start, shadow_start.with_alpha(0), f);
    }
    elapsed += co_await engine::next_step();
  }
  // The lines stay hidden and marked as broken; only the pieces go.
  ReturnPieces();
}

engine::Task Stage::Thread_CreateLine(engine::MaterialPtr model, engine::MaterialPtr shadow) {
  struct Flight {
    BrickBreakEffect* piece;
    Vec3 start, slot;
  };
  std::vector<Flight> flights;
  const float top_y = _renderer_Line_Top->node().position().y;
  const float bottom_y = _renderer_Line_Bottom->node().position().y;
  for (std::size_t i = 0; i < _breakEffect_Top_List.size(); ++i) {
    // Slots are worked out again from the index, since the pieces have already been moved off
    // them.
    const float x = PieceSlotX(_stageWidth, static_cast<int>(i));
    flights.push_back(
        {_breakEffect_Top_List[i], _breakEffect_Top_List[i]->node().position(), {x, top_y, 0}});
    flights.push_back({_breakEffect_Bottom_List[i],
                       _breakEffect_Bottom_List[i]->node().position(),
                       {x, bottom_y, 0}});
  }
  const Color model_full = model->color.with_alpha(1);
  const Color shadow_full = shadow->color.with_alpha(1);
  const Color model_clear = model->color, shadow_clear = shadow->color;

  float elapsed = 0;
  while (elapsed < kTaskDuration) {
    const float t = elapsed / kTaskDuration;
    const float grow = Accelerated(t), settle = DeAccelerated(t);
    for (const Flight& f : flights) {
      f.piece->node().set_local_scale(engine::lerp(0.5f, 1.0f, grow));
      // Worked out from the fixed start and slot on each pass, so errors do not add up from frame
      // to frame.
      const Vec3 p{engine::lerp(f.start.x, f.slot.x, settle),
                   engine::lerp(f.start.y, f.slot.y, settle),
                   engine::lerp(f.start.z, f.slot.z, settle)};
      f.piece->node().set_position(p);
    }
    model->color = Color::lerp(model_clear, model_full, settle);
    shadow->color = Color::lerp(shadow_clear, shadow_full, settle);
    elapsed += co_await engine::next_step();
  }
  // The loop ends without a pass at full time, so this sets the exact end. The pieces stay in
  // their lists, hidden on their slots and ready for the next break.
  for (const Flight& f : flights) {
    f.piece->node().set_position(f.slot);
    f.piece->node().set_local_scale(1.0f);
    f.piece->node().set_active(false);
  }
  SetLinesShown(true);
}

}  // namespace zintara
