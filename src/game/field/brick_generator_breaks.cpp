// The generator's debris: brick breaks and pick-up bursts, and the tasks
// that shrink and fade their pieces.

#include <algorithm>
#include <cmath>

#include "data/curve_holder.h"
#include "data/material_holder.h"
#include "data/object_pool.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "engine/engine.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"
#include "game/field/ball_pick_up.h"
#include "game/field/block_renderer.h"
#include "game/field/brick.h"
#include "game/field/brick_break_effect.h"
#include "game/field/brick_generator.h"

namespace zintara {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// Each burst lasts 1.5 s and changes phase at 0.75 s. The tasks divide by kBreakPickTime and by
// the difference of the two, so the pick time must stay above zero and below the duration.
constexpr float kBreakDuration = 1.5f, kBreakPickTime = 0.75f;
// Debris of bricks and pick-ups shows only over the play field: it falls
// out of sight at the launch line instead of over the controls below it.
const engine::ClipRect kFieldArea{{-9, 0}, {9, 18}};

// The clamp keeps the lerps below between their two ends even where the curve overshoots 0 or 1.
float Accelerated(float t) {
  return engine::clamp01(CurveHolder::AcceleratedRising()(t));
}
float DeAccelerated(float t) {
  return engine::clamp01(CurveHolder::DeAcceleratedRising()(t));
}

// White stands in when a renderer has no material, so debris always has a colour to start from.
Color MaterialColor(const engine::MaterialPtr& m) {
  return m ? m->color : Color::white();
}

// Only the stored value 1 counts as on; an absent entry reads as 0, which is off.
bool PowerModeOn() {
  return Preferences::GetInt(PreferenceKey_Config::ActivePowerMode, 0) == 1;
}

}  // namespace

float BrickGenerator::Jitter() {
  return engine_.random().range(-1.0f, 1.0f);
}

// Throws the piece along the line from `from` to its own centre, turned by a random part of
// kPushAngleJitter, which is in degrees. With `from` at (0, 0), a piece at (1, 1) and no jitter,
// the angle is 45 degrees. The piece must already be in place, since its position sets the
// direction; `at` is only the point where the force acts.
void BrickGenerator::Push(BrickBreakEffect& piece, Vec2 from, Vec2 at, float factor) {
  const float r1 = Jitter();
  const Vec2 to = piece.node().position().xy() - from;
  const float a = std::atan2(to.y, to.x) * engine::kRad2Deg;
  const float r2 = Jitter();
  const float angle = (a + kPushAngleJitter * r2) * engine::kDeg2Rad;
  const float strength = kPushForce + kPushForceJitter * r1;
  const Vec2 force{strength * std::cos(angle), strength * std::sin(angle)};
  piece.AddForce(force * factor, at);
}

// Takes the pieces off the generator's live list before the pool gets them, so that the list does
// not go on naming pieces that may be handed out again.
void BrickGenerator::RetirePieces(const std::vector<BrickBreakEffect*>& pieces) {
  std::erase_if(_breakEffect_List, [&](BrickBreakEffect* p) {
    return std::find(pieces.begin(), pieces.end(), p) != pieces.end();
  });
  ObjectPool::PutObjectList(pieces);
}

// Cuts the brick's rectangle into k by l pieces, throws them away from the impact and starts their
// fade. The brick moves to the expired list instead of going back to the pool here, so the
// caller's reference stays usable. ReviveController also calls this, for bricks no ball has hit.
void BrickGenerator::Callback_Destroyed(Brick& brick, Vec2 impactPosition) {
  const bool power = PowerModeOn();
  const int k = power ? kDebrisColumns_Power : kDebrisColumns;
  const int l = power ? kDebrisRows_Power : kDebrisRows;
  const float factor = power ? kForceFactor_Power : 1.0f;

  const Vec3 scale = brick.transform_Model().local_scale();
  const float pw = scale.x / static_cast<float>(k);
  const float ph = scale.y / static_cast<float>(l);
  const Vec3 p = brick.node().position();

  // All pieces of this burst share these two copies, so the task recolours them together by
  // changing one colour and leaves the holder's material and other bursts alone.
  auto model = engine::Material::copy_with_color(MaterialHolder::Material_BreakEffect(),
                                                 MaterialColor(brick.renderer_Model().material));
  auto shadow = engine::Material::copy_with_color(MaterialHolder::Material_BreakEffect_Shadow(),
                                                  MaterialColor(brick.renderer_Shadow().material));

  // Centre of the top left piece. A width of 3 in 3 columns gives pw = 1 and an offset of -1, so
  // the columns lie at -1, 0 and 1 and fill the brick exactly.
  const Vec3 top_left = p + Vec3{-(scale.x - pw) / 2, (scale.y - ph) / 2, 0};
  std::vector<BrickBreakEffect*> pieces;
  pieces.reserve(static_cast<std::size_t>(k * l));
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < l; ++j) {
      BrickBreakEffect* piece = ObjectPool::GetObject<BrickBreakEffect>(node());
      // When the pool has no piece to give, the burst simply has fewer.
      if (!piece) continue;
      piece->Initialize();
      // This is the piece's real size; the task later sets the node's own scale as a factor from 1
      // down to 0.5.
      piece->SetScale({pw, ph, 0});
      piece->SetMaterial(model, shadow);
      piece->KeepInside(kFieldArea);
      piece->KeepInside(kFieldArea);
      // Must come before Push, which aims by the piece's position. Rows run downwards, hence the
      // minus.
      piece->node().set_position(top_left +
                                 Vec3{pw * static_cast<float>(i), -ph * static_cast<float>(j), 0});
      piece->node().set_active(true);
      // The generator's list covers every burst, while `pieces` tells the task which ones are its
      // own to retire.
      _breakEffect_List.push_back(piece);
      pieces.push_back(piece);
      // In power mode the point moves out with the force, so pieces spin harder too.
      Push(*piece, impactPosition, impactPosition * factor, factor);
    }
  }
  _thread_BreakEffect_List.push_back(Thread_BreakEffect_Brick(std::move(pieces), model, shadow));

  std::erase(_brick_List, &brick);
  _brick_Expired_List.push_back(&brick);
}

// The burst comes first because it reads the pick-up's scale and position, which must happen
// before the pool takes the object back.
void BrickGenerator::CallBack_PickUp(BallPickUp& pickUp, Vec2 impactPosition) {
  CreateBreakEffect_PickUp(pickUp, impactPosition);
  std::erase(_pickUp_List, &pickUp);
  ObjectPool::PutObject(&pickUp);
}

void BrickGenerator::CreateBreakEffect_PickUp(BallPickUp& pickUp, Vec2 impactPosition) {
  // The pieces fill the outer quarter of the radius. A scale of 2 gives outer = 1, pieces 0.25
  // wide and a ring at 0.875, halfway between 0.75 and 1.
  const float outer = pickUp.transform_Outer().local_scale().x / 2;
  const float size = outer - 0.75f * outer;
  const float ring = (outer + 0.75f * outer) / 2;
  const Vec3 p = pickUp.node().position();

  auto model = engine::Material::copy_with_color(MaterialHolder::Material_BreakEffect(),
                                                 ColorSet::Color_PickUp());
  auto shadow = engine::Material::copy_with_color(MaterialHolder::Material_BreakEffect_Shadow(),
                                                  ColorSet::Color_PickUp_Shadow());
  std::vector<BrickBreakEffect*> pieces;
  pieces.reserve(kPickUpPieces);
  for (int i = 0; i < kPickUpPieces; ++i) {
    BrickBreakEffect* piece = ObjectPool::GetObject<BrickBreakEffect>(node());
    if (!piece) continue;
    piece->Initialize();
    piece->SetScale({size, size, size});
    piece->SetMaterial(model, shadow);
    piece->KeepInside(kFieldArea);
    // Piece i sits 15 * i degrees round from the right, so 24 pieces close the circle.
    const float a = 15.0f * static_cast<float>(i) * engine::kDeg2Rad;
    piece->node().set_position(p + Vec3{ring * std::cos(a), ring * std::sin(a), 0});
    piece->node().set_active(true);
    _breakEffect_List.push_back(piece);
    pieces.push_back(piece);
    // Away from the ball's touch, applied at the pick-up's centre, never
    // with the power-mode factor.
    Push(*piece, impactPosition, p.xy(), 1.0f);
  }
  _thread_BreakEffect_List.push_back(Thread_BreakEffect_PickUp(std::move(pieces), model, shadow));
}

// Takes its arguments by value because it goes on running long after the caller has returned. The
// colour goes from the brick's own to the peak, then to a clear end colour, while the size shrinks
// steadily over the whole time.
engine::Task BrickGenerator::Thread_BreakEffect_Brick(std::vector<BrickBreakEffect*> pieces,
                                                      engine::MaterialPtr model,
                                                      engine::MaterialPtr shadow) {
  const float h_min = ColorSet::Hue_Brick_Min(), h_max = ColorSet::Hue_Brick_Max();
  const float c_min = ColorSet::Chroma_Brick_Min(), c_max = ColorSet::Chroma_Brick_Max();
  const float l_min = ColorSet::Luma_Brick_Min(), l_max = ColorSet::Luma_Brick_Max();
  const Color start = model->color;
  // A quarter of the way up each range: hues from 40 to 80 would give 50.
  const Color peak = ColorSet_Common::GetColor_From_HCL(
      h_min + (h_max - h_min) / 4, c_min + (c_max - c_min) / 4, l_min + (l_max - l_min) / 4);
  const Color end = ColorSet_Common::GetColor_From_HCL(h_min, c_min, l_min).with_alpha(0);
  const Color shadow_start = shadow->color;
  const Color shadow_end = shadow_start.with_alpha(0);

  float elapsed = 0;
  while (elapsed < kBreakDuration) {
    const float s = engine::lerp(1.0f, 0.5f, Accelerated(elapsed / kBreakDuration));
    for (BrickBreakEffect* piece : pieces) piece->node().set_local_scale(s);
    if (elapsed < kBreakPickTime) {
      model->color = Color::lerp(start, peak, DeAccelerated(elapsed / kBreakPickTime));
    } else {
      // Progress starts again from 0 at the pick time: at 1.125 s it is 0.375 / 0.75 = 0.5 before
      // the curve. The shadow keeps its first colour until this phase.
      const float f = Accelerated((elapsed - kBreakPickTime) / (kBreakDuration - kBreakPickTime));
      model->color = Color::lerp(peak, end, f);
      shadow->color = Color::lerp(shadow_start, shadow_end, f);
    }
    // The wait returns the time that has passed. The loop ends without a pass at exactly 1.5 s, so
    // the last colour set may be just short of the end.
    elapsed += co_await engine::next_step();
  }
  RetirePieces(pieces);
}

// Differs from the brick's task in size: the pieces swell to double while they brighten, then
// shrink to half while they fade.
engine::Task BrickGenerator::Thread_BreakEffect_PickUp(std::vector<BrickBreakEffect*> pieces,
                                                       engine::MaterialPtr model,
                                                       engine::MaterialPtr shadow) {
  const float hue = ColorSet::Hue_PickUpBall();
  const Color start = ColorSet::Color_PickUp();
  const Color peak = ColorSet_Common::GetColor_From_HCL(hue, ColorSet::Chroma_Brick_Max(),
                                                        ColorSet::Luma_Brick_Max());
  const Color end = ColorSet_Common::GetColor_From_HCL(hue, ColorSet::Chroma_Brick_Min(),
                                                       ColorSet::Luma_Brick_Min())
                        .with_alpha(0);
  const Color shadow_start = shadow->color;
  const Color shadow_end = shadow_start.with_alpha(0);

  float elapsed = 0;
  while (elapsed < kBreakDuration) {
    float s;
    if (elapsed < kBreakPickTime) {
      const float f = DeAccelerated(elapsed / kBreakPickTime);
      model->color = Color::lerp(start, peak, f);
      s = engine::lerp(1.0f, 2.0f, f);
    } else {
      const float f = Accelerated((elapsed - kBreakPickTime) / (kBreakDuration - kBreakPickTime));
      model->color = Color::lerp(peak, end, f);
      shadow->color = Color::lerp(shadow_start, shadow_end, f);
      // Starts from the 2 that the first phase heads for, so the size does not jump. A curve value
      // of 0.5 gives 1.25.
      s = engine::lerp(2.0f, 0.5f, f);
    }
    for (BrickBreakEffect* piece : pieces) piece->node().set_local_scale(s);
    elapsed += co_await engine::next_step();
  }
  RetirePieces(pieces);
}

}  // namespace zintara
