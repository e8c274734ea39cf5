#pragma once
// The game's palette, light or dark: background, buttons, popups, balls,
// pick-ups, bricks and shadows, and the brick colour from hit points and turn.
//
// Which palette is built follows the user's dark-mode setting. That setting
// lives in the user data store, a layer above this one, so the store (or the
// application) hands the palette a query for it with set_dark_mode_source().
// Without a source the light palette is built. The query is read by every
// Initialize() and SetDarkMode().

#include <functional>

#include "engine/math.h"
#include "game/color/color_set_common.h"

namespace zintara {

class ColorSet : public ColorSet_Common {
 public:
  ColorSet() = delete;

  // The dark-mode query; an empty function means light.
  static void set_dark_mode_source(std::function<bool()> isDarkMode);

  // The common colours, then the palette.
  static void Initialize();
  // Rebuilds the palette from the stored setting (which the caller writes
  // first); the argument itself is not used.
  static void SetDarkMode(bool isDark);

  // Brick colour parameters for `hp` hit points in turn `currentTurn`.
  static float GetBrickHue(int hp, int currentTurn);
  static float GetBrickChroma(int hp, int currentTurn);
  static float GetBrickLuma(int hp, int currentTurn);
  // The unclamped ratio: 1 before turn 2, else (hp - 1) / (turn - 1).
  static float CalculateColorLerpRatio(int hp, int currentTurn);

  static const engine::Color& Color_DarkMode();
  static const engine::Color& Color_PopupDarkMode();
  static const engine::Color& Color_Background();
  static const engine::Color& Color_ButtonFrame();
  static const engine::Color& Color_ButtonBase();
  static const engine::Color& Color_PopupBackGround();

  static float Hue_Ball();
  static float Hue_PickUpBall();
  static float Hue_Brick_Min();
  static float Hue_Brick_Max();
  static float Chroma_Brick_Min();
  static float Chroma_Brick_Max();
  static float Luma_Brick_Min();
  static float Luma_Brick_Max();
  static float Luma_Hit();
  static float Chroma_Shadow();
  static float Luma_Shadow();

  static const engine::Color& Color_Ball();
  static const engine::Color& Color_BallTrail();
  static const engine::Color& Color_PickUp();
  static const engine::Color& Color_BallGuideLine();
  static const engine::Color& Color_PowerBall();
  static const engine::Color& Color_PowerBallGuideLine();
  static const engine::Color& Color_Brick_Min();
  static const engine::Color& Color_Brick_Max();
  static const engine::Color& Color_Ball_Shadow();
  static const engine::Color& Color_PickUp_Shadow();
  static const engine::Color& Color_Brick_Shadow();

 protected:
  static void Initialize_Color();
};

}  // namespace zintara
