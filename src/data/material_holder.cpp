/*
 * Makes the game's twenty coloured materials from eight source materials and serves them through
 * static getters. The constructor makes the sources, and Initialize copies each with colours from
 * ColorSet into one static set. The getters read that set and not the holder, so the materials
 * remain after the holder is destroyed. Before the first Initialize, they return
 * default-constructed pointers.
 */
#include "data/material_holder.h"

#include "game/color/color_set.h"

namespace zintara {

using engine::Color;
using engine::Material;
using engine::MaterialPtr;

MaterialHolder* MaterialHolder::_instance = nullptr;

namespace {

struct MadeMaterials {
  MaterialPtr line, arrow, arrow_line, shoot_direction_line, collision_guide_ball;
  MaterialPtr touch_guide_line, player_ball_position, player_ball, ball_trail;
  MaterialPtr ball_pick_up, pick_up_outer, brick, break_effect;
  MaterialPtr ball_shadow_position, ball_shadow, ball_pick_up_shadow, pick_up_outer_shadow;
  MaterialPtr brick_shadow, break_effect_shadow, ball_trail_shadow;
};

// The getters return references to these slots. A repeated Initialize refills the same slots, so a
// kept reference then shows the new material, while a copied pointer does not follow.
MadeMaterials& made() {
  static MadeMaterials m;
  return m;
}

// All shadows share one chroma and luma, and only the hue tells them apart.
Color shadow_of(float hue) {
  return ColorSet::GetColor_From_HCL(hue, ColorSet::Chroma_Shadow(), ColorSet::Luma_Shadow());
}

}  // namespace

// The sources exist from construction on, but take effect only when Initialize copies them; a
// change to which source a member holds after that needs another Initialize to show.
MaterialHolder::MaterialHolder()
    : _source_Line(Material::make()),
      _source_Ball(Material::make()),
      _source_BallTrail(Material::make()),
      _source_Brick(Material::make()),
      _source_AlphaQuad(Material::make()),
      _source_PickUpOuter(Material::make()),
      _source_Arrow(Material::make()),
      _source_TouchGuideLine(Material::make()) {}

MaterialHolder::~MaterialHolder() {
  // Clears the pointer only if this holder is still the current one. The static set of made
  // materials is left alone.
  if (_instance == this) _instance = nullptr;
}

void MaterialHolder::Initialize() {
  _instance = this;
  MadeMaterials& m = made();
  auto make = [](const MaterialPtr& source, Color c) {
    return Material::copy_with_color(source, c);
  };

  // Colours are read from ColorSet once, here. If ColorSet gives other colours later, the made
  // materials do not follow until Initialize runs again.
  const Color ball = ColorSet::Color_Ball();
  const Color ball_half = ball.with_alpha(0.5f);
  const Color pick_up = ColorSet::Color_PickUp();
  const Color ball_shadow = shadow_of(ColorSet::Hue_Ball());
  const Color pick_up_shadow = shadow_of(ColorSet::Hue_PickUpBall());
  // Bricks have no hue of their own for shadows; hue 0 is used for the brick and break effect
  // shadows alike.
  const Color brick_shadow = shadow_of(0.0f);

  m.line = make(_source_Line, ColorSet::Color_TextBlack());
  m.arrow = make(_source_Arrow, ball_half);
  m.arrow_line = make(_source_AlphaQuad, ball_half);
  m.shoot_direction_line = make(_source_TouchGuideLine, ball_half);
  m.collision_guide_ball = make(_source_Ball, ball_half);
  m.touch_guide_line = make(_source_TouchGuideLine, ColorSet::Color_TextOrange().with_alpha(0.3f));
  // The position marker and the ball itself have the same source and colour but are made by
  // separate calls into separate slots. Their two shadows below follow the same pattern.
  m.player_ball_position = make(_source_Ball, ball);
  m.player_ball = make(_source_Ball, ball);
  m.ball_trail = make(_source_BallTrail, ColorSet::Color_BallTrail());
  m.ball_pick_up = make(_source_Ball, pick_up);
  m.pick_up_outer = make(_source_PickUpOuter, pick_up);
  // The made brick material starts with the minimum brick colour; other brick colours are not set
  // here.
  m.brick = make(_source_Brick, ColorSet::Color_Brick_Min());
  // The break effect takes the pick-up colour, yet its shadow further down uses the brick shadow's
  // colour, so the two do not share a hue source.
  m.break_effect = make(_source_AlphaQuad, pick_up);
  m.ball_shadow_position = make(_source_Ball, ball_shadow);
  m.ball_shadow = make(_source_Ball, ball_shadow);
  m.ball_pick_up_shadow = make(_source_Ball, pick_up_shadow);
  m.pick_up_outer_shadow = make(_source_PickUpOuter, pick_up_shadow);
  m.brick_shadow = make(_source_Brick, brick_shadow);
  m.break_effect_shadow = make(_source_AlphaQuad, brick_shadow);
  // The trail has no shadow colour of its own and borrows the ball's, so both shadows match.
  m.ball_trail_shadow = make(_source_BallTrail, ball_shadow);
}

const MaterialPtr& MaterialHolder::Material_Line() {
  return made().line;
}
const MaterialPtr& MaterialHolder::Material_Arrow() {
  return made().arrow;
}
const MaterialPtr& MaterialHolder::Material_ArrowLine() {
  return made().arrow_line;
}
const MaterialPtr& MaterialHolder::Material_ShootDirectionLine() {
  return made().shoot_direction_line;
}
const MaterialPtr& MaterialHolder::Material_CollisionGuideBall() {
  return made().collision_guide_ball;
}
const MaterialPtr& MaterialHolder::Material_TouchGuideLine() {
  return made().touch_guide_line;
}
const MaterialPtr& MaterialHolder::Material_PlayerBall_Position() {
  return made().player_ball_position;
}
const MaterialPtr& MaterialHolder::Material_PlayerBall() {
  return made().player_ball;
}
const MaterialPtr& MaterialHolder::Material_BallTrail() {
  return made().ball_trail;
}
const MaterialPtr& MaterialHolder::Material_BallPickUp() {
  return made().ball_pick_up;
}
const MaterialPtr& MaterialHolder::Material_PickUpOuter() {
  return made().pick_up_outer;
}
const MaterialPtr& MaterialHolder::Material_Brick() {
  return made().brick;
}
const MaterialPtr& MaterialHolder::Material_BreakEffect() {
  return made().break_effect;
}
const MaterialPtr& MaterialHolder::Material_BallShadow_Position() {
  return made().ball_shadow_position;
}
const MaterialPtr& MaterialHolder::Material_BallShadow() {
  return made().ball_shadow;
}
const MaterialPtr& MaterialHolder::Material_BallPickUp_Shadow() {
  return made().ball_pick_up_shadow;
}
const MaterialPtr& MaterialHolder::Material_PickUpOuter_Shadow() {
  return made().pick_up_outer_shadow;
}
const MaterialPtr& MaterialHolder::Material_BrickShadow() {
  return made().brick_shadow;
}
const MaterialPtr& MaterialHolder::Material_BreakEffect_Shadow() {
  return made().break_effect_shadow;
}
const MaterialPtr& MaterialHolder::Material_BallTrailShadow() {
  return made().ball_trail_shadow;
}

}  // namespace zintara
