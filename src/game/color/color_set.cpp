/*
 * Holds the game's colours in one shared table that is filled in a single pass and read through
 * static getters. Initialize() has to run before the colours are read, and it fills the common
 * colours first because the button frame is copied from one of them. A change of dark mode refills
 * the same table in place. Brick hue, chroma and luma are not stored for each brick: they are
 * blended on request between the table's min and max ends, using the ratio of hit points to turn.
 */
#include "game/color/color_set.h"

#include <cstdint>
#include <utility>

namespace zintara {

using engine::Color;

namespace {

// The mode query lives beside the colours but is not touched when they are rebuilt. The numbers
// stay 0 until the first Initialize_Color().
struct Palette {
  std::function<bool()> dark_mode_source;

  Color dark_mode, popup_dark_mode, background, button_frame, button_base, popup_background;
  float hue_ball = 0, hue_pick_up_ball = 0;
  float hue_brick_min = 0, hue_brick_max = 0;
  float chroma_brick_min = 0, chroma_brick_max = 0;
  float luma_brick_min = 0, luma_brick_max = 0;
  float luma_hit = 0, chroma_shadow = 0, luma_shadow = 0;
  Color ball, ball_trail, pick_up, ball_guide_line, power_ball, power_ball_guide_line;
  Color brick_min, brick_max;
  Color ball_shadow, pick_up_shadow, brick_shadow;
};

// Built on first use, so a call from another file's static initialiser still finds a constructed
// table.
Palette& palette() {
  static Palette p;
  return p;
}

bool read_dark_mode() {
  const auto& source = palette().dark_mode_source;
  return source ? source() : false;
}

// Bricks with more hit points than the turn number stay at the max end, and hp 0, whose ratio is
// negative from turn 2 on, stays at the min end.
float clamped_ratio(int hp, int currentTurn) {
  return engine::clamp01(ColorSet::CalculateColorLerpRatio(hp, currentTurn));
}

}  // namespace

// Only stores the query. Colours already built keep their mode until Initialize() or SetDarkMode()
// runs.
void ColorSet::set_dark_mode_source(std::function<bool()> isDarkMode) {
  palette().dark_mode_source = std::move(isDarkMode);
}

void ColorSet::Initialize() {
  Initialize_CommonColor();
  Initialize_Color();
}

// Leaves the common colours alone, so Initialize() must have run once for the button frame to get
// its text black.
void ColorSet::SetDarkMode(bool /*isDark*/) {
  Initialize_Color();
}

// The order of the assignments matters: later entries read earlier ones, such as the backgrounds,
// hues and brick luma, from the same table. Moving a reader up would give it the value of the
// previous build, or 0 on the first.
void ColorSet::Initialize_Color() {
  Palette& p = palette();
  const bool dark = read_dark_mode();
  const Color grey230{0.9019608f, 0.9019608f, 0.9019608f, 1.0f};

  p.dark_mode = {0.5f, 0.5f, 0.5f, 1.0f};
  p.popup_dark_mode = {0.6156863f, 0.6156863f, 0.6156863f, 1.0f};
  p.background = dark ? p.dark_mode : grey230;
  p.popup_background = dark ? p.popup_dark_mode : grey230;
  p.button_frame = Color_TextBlack();
  p.button_base = p.background;

  p.hue_ball = 210.0f;
  p.hue_pick_up_ball = 135.0f;
  p.luma_hit = 0.8f;

  // 380 is the hue 20; it is not wrapped so the brick hue can run down
  // through 360 to 355 without a jump.
  p.hue_brick_min = 380.0f;
  p.hue_brick_max = 355.0f;
  p.chroma_brick_min = 0.5f;
  p.chroma_brick_max = 0.8f;
  // The brick luma depends on the mode: bricks are lighter in dark mode, and the pick-up, which
  // shares the min luma, follows them.
  p.luma_brick_min = dark ? 0.9f : 0.7f;
  p.luma_brick_max = dark ? 0.8f : 0.5f;

  // Hue 210 with chroma 0.6 starts as (0, 0.3, 0.6), whose luma is 0.2445; adding 0.3555 to each
  // channel reaches luma 0.6 at about (0.36, 0.66, 0.96).
  p.ball = GetColor_From_HCL(p.hue_ball, 0.6f, 0.6f);
  p.ball_trail = GetColor_From_HCL(p.hue_ball, 0.6f, 0.6f);
  p.pick_up = GetColor_From_HCL(p.hue_pick_up_ball, 0.6f, p.luma_brick_min);
  p.brick_min = GetColor_From_HCL(p.hue_brick_min, p.chroma_brick_min, p.luma_brick_min);
  p.brick_max = GetColor_From_HCL(p.hue_brick_max, p.chroma_brick_max, p.luma_brick_max);

  p.ball_guide_line = p.ball.with_alpha(0.5f);
  p.power_ball = p.ball;
  p.power_ball_guide_line = p.ball_guide_line;

  p.chroma_shadow = 0.1f;
  p.luma_shadow = 0.8f;
  p.ball_shadow = GetColor_From_HCL(p.hue_ball, 0.1f, 0.8f);
  p.pick_up_shadow = GetColor_From_HCL(p.hue_pick_up_ball, p.chroma_shadow, p.luma_shadow);
  // One shadow serves all bricks: it takes the hue of the max end, whatever the brick's hit
  // points.
  p.brick_shadow = GetColor_From_HCL(p.hue_brick_max, p.chroma_shadow, p.luma_shadow);
}

// The result can leave [0, 1]: 11 hit points in turn 6 give 10 / 5 = 2. Turns below 2 return
// early, which also keeps the divisor at 1 or more.
float ColorSet::CalculateColorLerpRatio(int hp, int currentTurn) {
  if (currentTurn < 2) return 1.0f;
  // The differences in 64 bits so extreme values cannot overflow; the ratio
  // itself in single precision.
  const auto num = static_cast<float>(static_cast<std::int64_t>(hp) - 1);
  const auto den = static_cast<float>(static_cast<std::int64_t>(currentTurn) - 1);
  return num / den;
}

// 5 hit points in turn 9 give the ratio 4 / 8 = 0.5 and the hue 367.5. The result may exceed 360;
// GetColor_From_HCL wraps it to 7.5.
float ColorSet::GetBrickHue(int hp, int currentTurn) {
  const Palette& p = palette();
  return p.hue_brick_min + (p.hue_brick_max - p.hue_brick_min) * clamped_ratio(hp, currentTurn);
}

float ColorSet::GetBrickChroma(int hp, int currentTurn) {
  const Palette& p = palette();
  return p.chroma_brick_min +
         (p.chroma_brick_max - p.chroma_brick_min) * clamped_ratio(hp, currentTurn);
}

// Luma falls as hit points rise: at ratio 0.5 it is 0.6 in the light palette and 0.85 in the dark
// one.
float ColorSet::GetBrickLuma(int hp, int currentTurn) {
  const Palette& p = palette();
  return p.luma_brick_min + (p.luma_brick_max - p.luma_brick_min) * clamped_ratio(hp, currentTurn);
}

// The colour getters return references into the shared table, so a reference that is kept shows
// the new colour after a rebuild, while a copy keeps the old one.
const Color& ColorSet::Color_DarkMode() {
  return palette().dark_mode;
}
const Color& ColorSet::Color_PopupDarkMode() {
  return palette().popup_dark_mode;
}
const Color& ColorSet::Color_Background() {
  return palette().background;
}
const Color& ColorSet::Color_ButtonFrame() {
  return palette().button_frame;
}
const Color& ColorSet::Color_ButtonBase() {
  return palette().button_base;
}
const Color& ColorSet::Color_PopupBackGround() {
  return palette().popup_background;
}

float ColorSet::Hue_Ball() {
  return palette().hue_ball;
}
float ColorSet::Hue_PickUpBall() {
  return palette().hue_pick_up_ball;
}
float ColorSet::Hue_Brick_Min() {
  return palette().hue_brick_min;
}
float ColorSet::Hue_Brick_Max() {
  return palette().hue_brick_max;
}
float ColorSet::Chroma_Brick_Min() {
  return palette().chroma_brick_min;
}
float ColorSet::Chroma_Brick_Max() {
  return palette().chroma_brick_max;
}
float ColorSet::Luma_Brick_Min() {
  return palette().luma_brick_min;
}
float ColorSet::Luma_Brick_Max() {
  return palette().luma_brick_max;
}
float ColorSet::Luma_Hit() {
  return palette().luma_hit;
}
float ColorSet::Chroma_Shadow() {
  return palette().chroma_shadow;
}
float ColorSet::Luma_Shadow() {
  return palette().luma_shadow;
}

const Color& ColorSet::Color_Ball() {
  return palette().ball;
}
const Color& ColorSet::Color_BallTrail() {
  return palette().ball_trail;
}
const Color& ColorSet::Color_PickUp() {
  return palette().pick_up;
}
const Color& ColorSet::Color_BallGuideLine() {
  return palette().ball_guide_line;
}
const Color& ColorSet::Color_PowerBall() {
  return palette().power_ball;
}
const Color& ColorSet::Color_PowerBallGuideLine() {
  return palette().power_ball_guide_line;
}
const Color& ColorSet::Color_Brick_Min() {
  return palette().brick_min;
}
const Color& ColorSet::Color_Brick_Max() {
  return palette().brick_max;
}
const Color& ColorSet::Color_Ball_Shadow() {
  return palette().ball_shadow;
}
const Color& ColorSet::Color_PickUp_Shadow() {
  return palette().pick_up_shadow;
}
const Color& ColorSet::Color_Brick_Shadow() {
  return palette().brick_shadow;
}

}  // namespace zintara
