/*
 * Builds the colours that do not depend on the light or dark mode and provides the conversions
 * from hue-based colour models to RGB. The conversions share one path: a hue and a chroma give a
 * pure colour whose lowest channel is 0, then one equal amount is added to all three channels to
 * reach the wanted luma, value or lightness. Initialize_CommonColor() runs them on fixed inputs
 * and keeps the results in a shared table, which the getters read. Channels are clamped at each
 * stage, so out-of-range or NaN inputs still end as channels within [0, 1].
 */
#include "game/color/color_set_common.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace zintara {

using engine::Color;

namespace {

// Apart from the luma weights, which have their values from the start, the entries are filled by
// the two Initialize functions.
struct CommonColors {
  // The weights of red, green and blue in luma add up to 1. Adding m to every channel therefore
  // raises the luma by exactly m, which the conversions rely on.
  Color illum_comp{0.299f, 0.587f, 0.114f, 1.0f};

  Color text_black, text_gray, text_white;
  Color text_red, text_green, text_blue;
  Color text_strong_red, text_strong_green, text_strong_blue;
  Color text_orange, warning_red, text_strong_navy;

  float hue_red = 0, hue_green = 0, hue_blue = 0;
  Color figure_red, figure_green, figure_blue;
  Color joint_red, joint_green, joint_blue;
  Color opposite_red, opposite_green, opposite_blue;
  Color bg_red, bg_green, bg_blue;

  Color facebook_blue;
};

// A function-local static, so the weights are ready even when a conversion is called before
// Initialize_CommonColor().
CommonColors& colors() {
  static CommonColors c;
  return c;
}

// Like clamp01, but a value that is not a number becomes 0 so no NaN reaches
// a renderer.
float clamp_channel(float v) {
  // Written as a negated test because each comparison with NaN is false; `v < 0` would let NaN
  // through.
  if (!(v >= 0.0f)) return 0.0f;
  return v > 1.0f ? 1.0f : v;
}

// Only reports; the value goes on into the conversion, where clamp_channel turns a NaN channel
// into 0.
void warn_if_not_finite(const char* what, float v) {
  if (!std::isfinite(v)) spdlog::warn("ColorSet_Common: {} is not a finite number ({}).", what, v);
}

float luma_of(const Color& c) {
  const Color& w = colors().illum_comp;
  return w.r * c.r + w.g * c.g + w.b * c.b;
}

// Adding the same amount to each channel keeps their differences, and so the hue, until a channel
// is clamped. Alpha is set to 1, so a caller that needs another alpha must restore it.
Color offset_rgb(const Color& c, float m) {
  return {clamp_channel(c.r + m), clamp_channel(c.g + m), clamp_channel(c.b + m), 1.0f};
}

}  // namespace

void ColorSet_Common::Initialize_CommonColor() {
  Initialize_GUIColor();
  Initialize_ColorElement();
}

// The targets are not always reached. The red has luma 0.3191, so 0.2809 is added to each channel:
// red passes 1 and is cut, leaving about (1, 0.33, 0.33) with luma 0.53 instead of 0.6.
void ColorSet_Common::Initialize_GUIColor() {
  CommonColors& c = colors();
  c.text_black = {0.0627451f, 0.0627451f, 0.0627451f, 1.0f};
  c.text_gray = {0.5f, 0.5f, 0.5f, 1.0f};
  c.text_white = {0.96862745f, 0.96862745f, 0.96862745f, 1.0f};
  c.text_red = ModifyIllumination({0.95f, 0.05f, 0.05f, 1.0f}, 0.6f);
  c.text_green = ModifyIllumination({0.05f, 0.95f, 0.05f, 1.0f}, 0.6f);
  c.text_blue = ModifyIllumination({0.05f, 0.05f, 0.95f, 1.0f}, 0.6f);
  c.text_orange = ModifyIllumination({0.95f, 0.5f, 0.05f, 1.0f}, 0.6f);
  c.text_strong_red = GetColor_From_HCL(0.0f, 0.5f, 0.5f);
  c.text_strong_green = GetColor_From_HCL(120.0f, 0.5f, 0.5f);
  c.text_strong_blue = GetColor_From_HCL(240.0f, 0.5f, 0.5f);
  c.text_strong_navy = GetColor_From_HCL(225.0f, 0.223f, 0.215f);
  c.warning_red = {1.0f, 0.0f, 0.0f, 1.0f};
  c.facebook_blue = {0.23137255f, 0.34117648f, 0.6156863f, 1.0f};
}

// Four sets on the same three hues, differing in chroma and luma. The hues are set first because
// the colours below read them from the table.
void ColorSet_Common::Initialize_ColorElement() {
  CommonColors& c = colors();
  c.hue_red = 0.0f;
  c.hue_green = 120.0f;
  c.hue_blue = 240.0f;

  c.figure_red = GetColor_From_HCL(c.hue_red, 0.9f, 0.7f);
  c.figure_green = GetColor_From_HCL(c.hue_green, 0.9f, 0.7f);
  c.figure_blue = GetColor_From_HCL(c.hue_blue, 0.9f, 0.7f);

  c.joint_red = GetColor_From_HCL(c.hue_red, 0.1f, 0.9f);
  c.joint_green = GetColor_From_HCL(c.hue_green, 0.1f, 0.9f);
  c.joint_blue = GetColor_From_HCL(c.hue_blue, 0.1f, 0.9f);

  // Half a turn away on the colour wheel. Blue gives 420, which the conversion wraps to 60, so no
  // wrapping is needed here.
  c.opposite_red = GetColor_From_HCL(c.hue_red + 180.0f, 0.4f, 0.2f);
  c.opposite_green = GetColor_From_HCL(c.hue_green + 180.0f, 0.4f, 0.2f);
  c.opposite_blue = GetColor_From_HCL(c.hue_blue + 180.0f, 0.4f, 0.2f);

  c.bg_red = GetColor_From_HCL(c.hue_red, 0.1f, 0.1f);
  c.bg_green = GetColor_From_HCL(c.hue_green, 0.1f, 0.1f);
  c.bg_blue = GetColor_From_HCL(c.hue_blue, 0.1f, 0.1f);
}

// The hue circle is cut into six sectors of 60 degrees; in each, one channel is full, one is 0 and
// one ramps between them. Hue 90 gives s = 1.5 and x = 0.5, so chroma 0.6 yields (0.3, 0.6, 0).
Color ColorSet_Common::GetColorPosition_From_HueAndChroma(float hue, float chroma) {
  warn_if_not_finite("chroma", chroma);
  // fmod keeps the dividend's sign: negative hues stay negative and fall
  // through to the undefined case instead of wrapping.
  const float s = std::fmod(hue / 60.0f, 6.0f);
  // Rises from 0 to 1 in the even sectors and falls back in the odd ones, so neighbouring sectors
  // meet without a jump.
  const float x = 1.0f - std::fabs(std::fmod(s, 2.0f) - 1.0f);
  float r = 0, g = 0, b = 0;
  if (s >= 0.0f && s < 1.0f) {
    r = 1, g = x, b = 0;
  } else if (s >= 1.0f && s < 2.0f) {
    r = x, g = 1, b = 0;
  } else if (s >= 2.0f && s < 3.0f) {
    r = 0, g = 1, b = x;
  } else if (s >= 3.0f && s < 4.0f) {
    r = 0, g = x, b = 1;
  } else if (s >= 4.0f && s < 5.0f) {
    r = x, g = 0, b = 1;
  } else if (s >= 5.0f && s < 6.0f) {
    r = 1, g = 0, b = x;
  } else {
    // Hue -30 and NaN both end here. The black returned has luma 0, so GetColor_From_HCL turns it
    // into a grey of the requested luma.
    spdlog::warn("Undefined Hue angle.");
    return {0.0f, 0.0f, 0.0f, 1.0f};
  }
  return {clamp_channel(r * chroma), clamp_channel(g * chroma), clamp_channel(b * chroma), 1.0f};
}

// Hue 0 with chroma 0.5 and luma 0.5 starts as (0.5, 0, 0) with luma 0.1495; adding 0.3505 gives
// (0.8505, 0.3505, 0.3505). High chroma with high luma pushes a channel past 1, and the clamped
// result is then darker than asked.
Color ColorSet_Common::GetColor_From_HCL(float hue, float chroma, float illum) {
  warn_if_not_finite("luma", illum);
  const Color pure = GetColorPosition_From_HueAndChroma(hue, chroma);
  return offset_rgb(pure, illum - luma_of(pure));
}

// The highest channel ends at value and the lowest at value - c. Hue 0, saturation 0.5 and value
// 0.8 give c = 0.4 and (0.8, 0.4, 0.4).
Color ColorSet_Common::GetColor_From_HSV(float hue, float saturate, float value) {
  warn_if_not_finite("value", value);
  const float c = saturate * value;
  return offset_rgb(GetColorPosition_From_HueAndChroma(hue, c), value - c);
}

// Lightness is midway between the highest and lowest channel, hence the half of c. The room for
// chroma shrinks towards black and white: lightness 0.75 at full saturation gives c = 0.5, and hue
// 0 becomes (1, 0.5, 0.5).
Color ColorSet_Common::GetColor_From_HSL(float hue, float saturate, float lightness) {
  warn_if_not_finite("lightness", lightness);
  const float c = (1.0f - std::fabs(2.0f * lightness - 1.0f)) * saturate;
  return offset_rgb(GetColorPosition_From_HueAndChroma(hue, c), lightness - c / 2.0f);
}

// Shifts an existing colour to a target luma by the same equal offset, with no hue computed. The
// input's alpha is put back because offset_rgb makes the result opaque.
Color ColorSet_Common::ModifyIllumination(Color color, float targetIllum) {
  warn_if_not_finite("target luma", targetIllum);
  Color out = offset_rgb(color, targetIllum - luma_of(color));
  out.a = color.a;
  return out;
}

// An element outside the three gets 0, which is also the hue of red, so the result alone cannot
// tell them apart.
float ColorSet_Common::GetFigureHue(ColorElement element) {
  switch (element) {
    case ColorElement::RED:
      return colors().hue_red;
    case ColorElement::GREEN:
      return colors().hue_green;
    case ColorElement::BLUE:
      return colors().hue_blue;
    default:
      return 0.0f;
  }
}

namespace {
// Chooses among three entries of one set and returns a copy, so the result does not change when
// the table is filled again. White stands for an element outside the three.
Color pick(ColorElement element, const Color& red, const Color& green, const Color& blue) {
  switch (element) {
    case ColorElement::RED:
      return red;
    case ColorElement::GREEN:
      return green;
    case ColorElement::BLUE:
      return blue;
    default:
      return Color::white();
  }
}
}  // namespace

// The four element lookups differ only in the set they pass to pick(). They read the table as it
// is, so Initialize_ColorElement() must have run first.
Color ColorSet_Common::GetFigureColor(ColorElement element) {
  const CommonColors& c = colors();
  return pick(element, c.figure_red, c.figure_green, c.figure_blue);
}

Color ColorSet_Common::GetJointColor(ColorElement element) {
  const CommonColors& c = colors();
  return pick(element, c.joint_red, c.joint_green, c.joint_blue);
}

Color ColorSet_Common::GetOppositeColor(ColorElement element) {
  const CommonColors& c = colors();
  return pick(element, c.opposite_red, c.opposite_green, c.opposite_blue);
}

Color ColorSet_Common::GetBGColor(ColorElement element) {
  const CommonColors& c = colors();
  return pick(element, c.bg_red, c.bg_green, c.bg_blue);
}

const Color& ColorSet_Common::ILLUM_COMP() {
  return colors().illum_comp;
}

// Unlike the lookups by element, the named getters hand out references to the table's own entries.
// These stay valid for the whole run, but their contents change if the Initialize functions fill
// the table again.
const Color& ColorSet_Common::Color_TextBlack() {
  return colors().text_black;
}
const Color& ColorSet_Common::Color_TextGray() {
  return colors().text_gray;
}
const Color& ColorSet_Common::Color_TextWhite() {
  return colors().text_white;
}
const Color& ColorSet_Common::Color_TextRed() {
  return colors().text_red;
}
const Color& ColorSet_Common::Color_TextGreen() {
  return colors().text_green;
}
const Color& ColorSet_Common::Color_TextBlue() {
  return colors().text_blue;
}
const Color& ColorSet_Common::Color_TextStrongRed() {
  return colors().text_strong_red;
}
const Color& ColorSet_Common::Color_TextStrongGreen() {
  return colors().text_strong_green;
}
const Color& ColorSet_Common::Color_TextStrongBlue() {
  return colors().text_strong_blue;
}
const Color& ColorSet_Common::Color_TextOrange() {
  return colors().text_orange;
}
const Color& ColorSet_Common::Color_WarningRed() {
  return colors().warning_red;
}
const Color& ColorSet_Common::Color_TextStrongNavy() {
  return colors().text_strong_navy;
}

// In degrees, and 0 for all three until Initialize_ColorElement() has run.
float ColorSet_Common::Hue_Red() {
  return colors().hue_red;
}
float ColorSet_Common::Hue_Green() {
  return colors().hue_green;
}
float ColorSet_Common::Hue_Blue() {
  return colors().hue_blue;
}

const Color& ColorSet_Common::Color_FigureRed() {
  return colors().figure_red;
}
const Color& ColorSet_Common::Color_FigureGreen() {
  return colors().figure_green;
}
const Color& ColorSet_Common::Color_FigureBlue() {
  return colors().figure_blue;
}
const Color& ColorSet_Common::Color_JointRed() {
  return colors().joint_red;
}
const Color& ColorSet_Common::Color_JointGreen() {
  return colors().joint_green;
}
const Color& ColorSet_Common::Color_JointBlue() {
  return colors().joint_blue;
}
const Color& ColorSet_Common::Color_OppositeFigureRed() {
  return colors().opposite_red;
}
const Color& ColorSet_Common::Color_OppositeFigureGreen() {
  return colors().opposite_green;
}
const Color& ColorSet_Common::Color_OppositeFigureBlue() {
  return colors().opposite_blue;
}
const Color& ColorSet_Common::Color_BGRed() {
  return colors().bg_red;
}
const Color& ColorSet_Common::Color_BGGreen() {
  return colors().bg_green;
}
const Color& ColorSet_Common::Color_BGBlue() {
  return colors().bg_blue;
}

const Color& ColorSet_Common::Color_FacebookBlue() {
  return colors().facebook_blue;
}

}  // namespace zintara
