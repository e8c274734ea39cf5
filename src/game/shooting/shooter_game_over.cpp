// The game-over burst: the launch marker breaks into 24 pieces that grow,
// change colour, then shrink and fade.

#include <cmath>
#include <vector>

#include "data/curve_holder.h"
#include "data/material_holder.h"
#include "data/object_pool.h"
#include "engine/engine.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"
#include "game/field/brick_break_effect.h"
#include "game/shooting/shooter.h"

namespace zintara {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPieceScale = 0.36f * 0.4f;
constexpr float kPieceRing = 0.18f;
// Steps of 15 degrees let 24 pieces close the circle exactly (24 * 15 = 360); a different piece
// count needs a different step.
constexpr float kPieceStep = 15.0f;  // degrees between pieces
constexpr float kPushForce = 120.0f;
constexpr float kPushJitter = 12.0f;
constexpr float kPushTurn = 15.0f;  // degrees

// Turns v counter-clockwise for positive degrees, keeping its length, with x right and y up: (1,
// 0) turned by 90 becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// Sets pooled pieces in a ring around the launch point, pushes each one once, then hands them to
// Thread_GameOver, which animates them and gives them back.
void Shooter::Direct_GameOver() {
  ShowStartMarker(false);
  _transform_BallCount->set_active(false);

  // Copies, so the colour changes in Thread_GameOver stay out of the holder's materials. All
  // pieces are given the same two, so a colour is set once per step and not per piece.
  auto model = engine::Material::copy_with_color(MaterialHolder::Material_BreakEffect(),
                                                 ColorSet::Color_Ball());
  auto shadow = engine::Material::copy_with_color(MaterialHolder::Material_BreakEffect_Shadow(),
                                                  ColorSet::Color_Ball_Shadow());
  std::vector<BrickBreakEffect*> pieces;
  pieces.reserve(kGameOverPieces);
  const Vec3 launch = _turnStartPosition;
  const Vec2 from{launch.x, 0};
  engine::Random& random = engine_.random();
  for (int i = 0; i < kGameOverPieces; ++i) {
    BrickBreakEffect* piece = ObjectPool::GetObject<BrickBreakEffect>(node());
    // With no piece from the pool the burst is cut short; the pieces made so far still fly and are
    // returned.
    if (!piece) break;
    piece->Initialize();
    piece->SetScale(Vec3{kPieceScale, kPieceScale, kPieceScale});
    piece->SetMaterial(model, shadow);
    // Piece 0 sits 0.18 to the right of the launch point, piece 6 (90 degrees) 0.18 above it.
    const float a = kPieceStep * static_cast<float>(i) * engine::kDeg2Rad;
    piece->node().set_local_position(launch +
                                     Vec3{kPieceRing * std::cos(a), kPieceRing * std::sin(a), 0});
    piece->node().set_active(true);
    _breakEffect_List.push_back(piece);
    pieces.push_back(piece);

    const float r1 = random.range(-1.0f, 1.0f);
    const float r2 = random.range(-1.0f, 1.0f);
    // The direction is taken from the point at launch.x and height 0, not from the centre of the
    // ring, then turned by up to 15 degrees either way.
    const Vec2 away = (piece->node().position().xy() - from).normalized();
    const Vec2 force = Rotate(away, kPushTurn * r2) * (kPushForce + kPushJitter * r1);
    piece->AddForce(force, from);
  }
  _thread_GameOver = Thread_GameOver(std::move(model), std::move(shadow), std::move(pieces));
}

// Takes its arguments by value because the coroutine frame must own them: Direct_GameOver's locals
// are gone when later steps run.
engine::Task Shooter::Thread_GameOver(engine::MaterialPtr model, engine::MaterialPtr shadow,
                                      std::vector<BrickBreakEffect*> pieces) {
  const Color model_start = model->color;
  const Color bright = ColorSet_Common::GetColor_From_HCL(
      ColorSet::Hue_Ball(), ColorSet::Chroma_Brick_Max(), ColorSet::Luma_Brick_Max());
  const Color dim =
      ColorSet_Common::GetColor_From_HCL(ColorSet::Hue_Ball(), ColorSet::Chroma_Brick_Min(),
                                         ColorSet::Luma_Brick_Min())
          .with_alpha(0);
  const Color shadow_start = shadow->color;
  const float total = 2 * kGameOverPhase;

  float elapsed = 0;
  while (elapsed < total) {
    float scale;
    if (elapsed < kGameOverPhase) {
      const float f = engine::clamp01(CurveHolder::DeAcceleratedRising()(elapsed / kGameOverPhase));
      model->color = Color::lerp(model_start, bright, f);
      scale = engine::lerp(1, 2, f);
    } else {
      // The second phase's ranges begin where the first phase's end, so scale and colour do not
      // jump; at f = 0.5 the scale is 1.25.
      const float f = engine::clamp01(
          CurveHolder::AcceleratedRising()((elapsed - kGameOverPhase) / kGameOverPhase));
      model->color = Color::lerp(bright, dim, f);
      shadow->color = Color::lerp(shadow_start, shadow_start.with_alpha(0), f);
      scale = engine::lerp(2, 0.5f, f);
    }
    for (BrickBreakEffect* piece : pieces) piece->node().set_local_scale(scale);
    elapsed += co_await engine::next_step();
  }
  // Each piece leaves _breakEffect_List before it goes back to the pool, so the list keeps no
  // pointer to an object the pool may hand out again.
  for (BrickBreakEffect* piece : pieces) {
    std::erase(_breakEffect_List, piece);
    ObjectPool::PutObject<BrickBreakEffect>(piece);
  }
}

}  // namespace zintara
