#pragma once
// The colour model every colour of the app is built with: hue, chroma and a
// target luma (HCY' with the BT.601 luma weights), so a colour's brightness
// is set directly whatever its hue. Also holds the fixed GUI text colours and
// the red/green/blue element colours. Fully static; the palette derives from it.

#include "engine/math.h"

namespace zintara {

enum class ColorElement : int { RED = 0, GREEN = 1, BLUE = 2, MAX = 3, NONE = 4 };

class ColorSet_Common {
 public:
  ColorSet_Common() = delete;

  // GUI colours, then the element colours. Until this runs they read as
  // opaque black (the luma weights excepted, which are fixed).
  static void Initialize_CommonColor();

  // The pure-hue colour of `chroma`, before any brightness offset. A negative
  // or non-numeric hue logs "Undefined Hue angle." and gives black; hues of
  // 360 and above wrap (380 is 20).
  static engine::Color GetColorPosition_From_HueAndChroma(float hue, float chroma);
  static engine::Color GetColor_From_HCL(float hue, float chroma, float illum);
  static engine::Color GetColor_From_HSV(float hue, float saturate, float value);
  static engine::Color GetColor_From_HSL(float hue, float saturate, float lightness);
  // `color` shifted in brightness to the target luma; its alpha is kept.
  static engine::Color ModifyIllumination(engine::Color color, float targetIllum);

  // 0 for anything but RED, GREEN and BLUE.
  static float GetFigureHue(ColorElement element);
  // White for anything but RED, GREEN and BLUE.
  static engine::Color GetFigureColor(ColorElement element);
  static engine::Color GetJointColor(ColorElement element);
  static engine::Color GetOppositeColor(ColorElement element);
  static engine::Color GetBGColor(ColorElement element);

  // The luma weights (r, g, b); the fourth component is unused.
  static const engine::Color& ILLUM_COMP();

  static const engine::Color& Color_TextBlack();
  static const engine::Color& Color_TextGray();
  static const engine::Color& Color_TextWhite();
  static const engine::Color& Color_TextRed();
  static const engine::Color& Color_TextGreen();
  static const engine::Color& Color_TextBlue();
  static const engine::Color& Color_TextStrongRed();
  static const engine::Color& Color_TextStrongGreen();
  static const engine::Color& Color_TextStrongBlue();
  static const engine::Color& Color_TextOrange();
  static const engine::Color& Color_WarningRed();
  static const engine::Color& Color_TextStrongNavy();

  static float Hue_Red();
  static float Hue_Green();
  static float Hue_Blue();

  static const engine::Color& Color_FigureRed();
  static const engine::Color& Color_FigureGreen();
  static const engine::Color& Color_FigureBlue();
  static const engine::Color& Color_JointRed();
  static const engine::Color& Color_JointGreen();
  static const engine::Color& Color_JointBlue();
  static const engine::Color& Color_OppositeFigureRed();
  static const engine::Color& Color_OppositeFigureGreen();
  static const engine::Color& Color_OppositeFigureBlue();
  static const engine::Color& Color_BGRed();
  static const engine::Color& Color_BGGreen();
  static const engine::Color& Color_BGBlue();

  static const engine::Color& Color_FacebookBlue();

 protected:
  static void Initialize_GUIColor();
  static void Initialize_ColorElement();
};

}  // namespace zintara
