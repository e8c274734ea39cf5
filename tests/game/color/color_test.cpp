/*
 * Checks the game's colours against fixed tables, and the conversions and brick grading behind
 * them against worked values. A hue and chroma give a base colour, and one equal offset on the
 * three channels then brings it to the wanted luma, with clamping last. The palette is static
 * state that follows a dark mode source, so each test starts from a light palette set up by the
 * fixture. Tests that want dark colours install a source first and then have the palette read it
 * through Initialize or SetDarkMode.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "game/color/color_set.h"
#include "game/color/color_set_common.h"
#include "support/log_capture.h"

namespace zintara {
namespace {

using engine::Color;
using Getter = const Color& (*)();

// The tables give three decimals; allow half a unit of the last one.
constexpr float kThreeDecimals = 0.0006f;

// Alpha gets the tighter comparison, because its expected values, such as 0.5 for the guide lines,
// are not rounded to three decimals.
void ExpectRgb(const Color& actual, Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, kThreeDecimals) << what;
  EXPECT_NEAR(actual.g, expected.g, kThreeDecimals) << what;
  EXPECT_NEAR(actual.b, expected.b, kThreeDecimals) << what;
  EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

// Holds the getter rather than its result, so the colour is read when the row is checked.
struct NamedColor {
  const char* name;
  Getter get;
  Color expected;
};

// The source and the palette outlive a test, so both are reset. SetUp clears the source before
// Initialize so that the palette comes out light. TearDown drops the source again, because tests
// install lambdas that refer to their own locals.
class ColorModel : public ::testing::Test {
 protected:
  void SetUp() override {
    ColorSet::set_dark_mode_source(nullptr);
    ColorSet::Initialize();
  }
  void TearDown() override { ColorSet::set_dark_mode_source(nullptr); }
};

TEST_F(ColorModel, CommonColoursMatchTheirTable) {
  using C = ColorSet_Common;
  // Some rows can be worked out by hand. TextStrongRed is hue 0 with chroma 0.5 and luma 0.5: the
  // base (0.5, 0, 0) has luma 0.1495, so 0.3505 is added to each channel, giving (0.851, 0.351,
  // 0.351) when rounded.
  const std::vector<NamedColor> table = {
      {"TextBlack", &C::Color_TextBlack, {0.0627451f, 0.0627451f, 0.0627451f}},
      {"TextGray", &C::Color_TextGray, {0.5f, 0.5f, 0.5f}},
      {"TextWhite", &C::Color_TextWhite, {0.96862745f, 0.96862745f, 0.96862745f}},
      {"TextRed", &C::Color_TextRed, {1, 0.331f, 0.331f}},
      {"TextGreen", &C::Color_TextGreen, {0.072f, 0.972f, 0.072f}},
      {"TextBlue", &C::Color_TextBlue, {0.497f, 0.497f, 1}},
      {"TextStrongRed", &C::Color_TextStrongRed, {0.851f, 0.351f, 0.351f}},
      {"TextStrongGreen", &C::Color_TextStrongGreen, {0.206f, 0.706f, 0.206f}},
      {"TextStrongBlue", &C::Color_TextStrongBlue, {0.443f, 0.443f, 0.943f}},
      {"TextOrange", &C::Color_TextOrange, {0.967f, 0.517f, 0.067f}},
      {"WarningRed", &C::Color_WarningRed, {1, 0, 0}},
      {"TextStrongNavy", &C::Color_TextStrongNavy, {0.157f, 0.213f, 0.38f}},
      {"FigureRed", &C::Color_FigureRed, {1, 0.431f, 0.431f}},
      {"FigureGreen", &C::Color_FigureGreen, {0.172f, 1, 0.172f}},
      {"FigureBlue", &C::Color_FigureBlue, {0.597f, 0.597f, 1}},
      {"JointRed", &C::Color_JointRed, {0.97f, 0.87f, 0.87f}},
      {"JointGreen", &C::Color_JointGreen, {0.841f, 0.941f, 0.841f}},
      {"JointBlue", &C::Color_JointBlue, {0.889f, 0.889f, 0.989f}},
      {"OppositeFigureRed", &C::Color_OppositeFigureRed, {0, 0.32f, 0.32f}},
      {"OppositeFigureGreen", &C::Color_OppositeFigureGreen, {0.435f, 0.035f, 0.435f}},
      {"OppositeFigureBlue", &C::Color_OppositeFigureBlue, {0.246f, 0.246f, 0}},
      {"BGRed", &C::Color_BGRed, {0.17f, 0.07f, 0.07f}},
      {"BGGreen", &C::Color_BGGreen, {0.041f, 0.141f, 0.041f}},
      {"BGBlue", &C::Color_BGBlue, {0.089f, 0.089f, 0.189f}},
      {"FacebookBlue", &C::Color_FacebookBlue, {59 / 255.0f, 87 / 255.0f, 157 / 255.0f}},
  };
  for (const auto& c : table) ExpectRgb(c.get(), c.expected, c.name);

  // The three weights add up to 1, so adding the same amount to each channel raises the luma by
  // just that amount.
  EXPECT_EQ(C::ILLUM_COMP(), Color(0.299f, 0.587f, 0.114f, 1));
  EXPECT_EQ(C::Hue_Red(), 0);
  EXPECT_EQ(C::Hue_Green(), 120);
  EXPECT_EQ(C::Hue_Blue(), 240);
}

TEST_F(ColorModel, ElementLookupsAndTheirFallbacks) {
  using C = ColorSet_Common;
  EXPECT_EQ(C::GetFigureColor(ColorElement::RED), C::Color_FigureRed());
  EXPECT_EQ(C::GetJointColor(ColorElement::GREEN), C::Color_JointGreen());
  EXPECT_EQ(C::GetOppositeColor(ColorElement::BLUE), C::Color_OppositeFigureBlue());
  EXPECT_EQ(C::GetBGColor(ColorElement::RED), C::Color_BGRed());
  EXPECT_EQ(C::GetFigureHue(ColorElement::BLUE), 240);

  // Anything but the three elements gives white and hue 0. That is also the hue of red, so the hue
  // alone cannot tell a fallback from RED.
  for (ColorElement other : {ColorElement::MAX, ColorElement::NONE, static_cast<ColorElement>(9)}) {
    EXPECT_EQ(C::GetFigureColor(other), Color::white());
    EXPECT_EQ(C::GetJointColor(other), Color::white());
    EXPECT_EQ(C::GetOppositeColor(other), Color::white());
    EXPECT_EQ(C::GetBGColor(other), Color::white());
    EXPECT_EQ(C::GetFigureHue(other), 0);
  }
}

TEST_F(ColorModel, PureHueWalksTheSixSextants) {
  // One hue inside each 60 degree sextant, plus the ends and a wrap. Hue 30 is halfway to yellow,
  // so green is 0.5; 750 is two full turns plus 30 and must match it.
  struct Case {
    float hue;
    Color expected;
  } cases[] = {
      {0, {1, 0, 0}},      {30, {1, 0.5f, 0}},  {90, {0.5f, 1, 0}},
      {150, {0, 1, 0.5f}}, {210, {0, 0.5f, 1}}, {270, {0.5f, 0, 1}},
      {330, {1, 0, 0.5f}}, {360, {1, 0, 0}},    {750, {1, 0.5f, 0}},
  };
  for (const auto& c : cases) {
    ExpectRgb(ColorSet_Common::GetColorPosition_From_HueAndChroma(c.hue, 1), c.expected, "hue");
    // Chroma scales the pure hue: 30 at 0.5 gives (0.5, 0.25, 0).
    Color half = ColorSet_Common::GetColorPosition_From_HueAndChroma(c.hue, 0.5f);
    EXPECT_NEAR(half.r, c.expected.r * 0.5f, 1e-6f) << c.hue;
    EXPECT_NEAR(half.g, c.expected.g * 0.5f, 1e-6f) << c.hue;
  }
  // Chroma beyond 1 is clamped per channel.
  ExpectRgb(ColorSet_Common::GetColorPosition_From_HueAndChroma(30, 4), {1, 1, 0}, "clamped");
}

TEST_F(ColorModel, HclEdgeCases) {
  using C = ColorSet_Common;
  ExpectRgb(C::GetColor_From_HCL(0, 0, 0.5f), {0.5f, 0.5f, 0.5f}, "no chroma is grey");
  // 380 acts as 20: the base (0.5, 0.167, 0) has luma 0.247, so 0.453 is added to each channel.
  ExpectRgb(C::GetColor_From_HCL(380, 0.5f, 0.7f), {0.953f, 0.619f, 0.453f}, "380");
  // The same colour as 20, up to the rounding of 380 / 60 in single precision.
  const Color wrapped = C::GetColor_From_HCL(380, 0.5f, 0.7f);
  const Color direct = C::GetColor_From_HCL(20, 0.5f, 0.7f);
  EXPECT_NEAR(wrapped.r, direct.r, 1e-5f);
  EXPECT_NEAR(wrapped.g, direct.g, 1e-5f);
  EXPECT_NEAR(wrapped.b, direct.b, 1e-5f);

  // Yellow at high luma clips: clamping wins over the target luma.
  Color yellow = C::GetColor_From_HCL(60, 1, 0.9f);
  // Pure yellow has luma 0.886, so the offset is 0.014. Red and green would reach 1.014 and are
  // cut to 1, which leaves the luma near 0.888 instead of 0.9.
  ExpectRgb(yellow, {1, 1, 0.014f}, "clipped yellow");
  EXPECT_LT(0.299f * yellow.r + 0.587f * yellow.g + 0.114f * yellow.b, 0.89f);

  // Without clipping the luma is the target exactly (to float precision).
  Color c = C::GetColor_From_HCL(200, 0.3f, 0.45f);
  // The base (0, 0.2, 0.3) has luma 0.152, so the offset is 0.298 and the largest channel ends
  // near 0.598. Nothing is clamped, so the target luma is met.
  EXPECT_NEAR(0.299f * c.r + 0.587f * c.g + 0.114f * c.b, 0.45f, 1e-6f);
}

TEST_F(ColorModel, UndefinedHueWarnsAndGivesBlackBeforeTheOffset) {
  using C = ColorSet_Common;
  // The value just below zero pins the limit: negative hues are refused rather than wrapped, while
  // those above 360 do wrap.
  for (float bad : {-10.0f, -0.001f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
    testing::LogCapture log;
    EXPECT_EQ(C::GetColorPosition_From_HueAndChroma(bad, 0.5f), Color::black()) << bad;
    EXPECT_TRUE(log.contains("Undefined Hue angle.")) << bad;
  }
  testing::LogCapture log;
  // The refused hue gives black, whose luma is 0, so the whole 0.5 becomes the offset and the
  // result is mid grey.
  ExpectRgb(C::GetColor_From_HCL(-10, 0.5f, 0.5f), {0.5f, 0.5f, 0.5f}, "lifted to the luma");
  EXPECT_TRUE(log.contains("Undefined Hue angle."));

  // A fresh capture, since the one above already holds the warning. Hue 0 is the lowest valid
  // angle and must not warn.
  testing::LogCapture quiet;
  C::GetColor_From_HCL(0, 0.5f, 0.5f);
  EXPECT_FALSE(quiet.contains("Undefined Hue angle."));
}

TEST_F(ColorModel, NonNumericChromaOrLumaIsLoggedAndNeverReachesTheChannels) {
  testing::LogCapture log;
  Color c = ColorSet_Common::GetColor_From_HCL(30, 0.5f, std::numeric_limits<float>::quiet_NaN());
  // NaN compares false with both limits, so a plain clamp would let it through to the channels.
  EXPECT_FALSE(std::isnan(c.r) || std::isnan(c.g) || std::isnan(c.b));
  EXPECT_TRUE(log.contains("luma"));
}

TEST_F(ColorModel, HsvAndHslAreTheStandardConversions) {
  using C = ColorSet_Common;
  ExpectRgb(C::GetColor_From_HSV(0, 1, 1), {1, 0, 0}, "hsv red");
  ExpectRgb(C::GetColor_From_HSV(120, 1, 0.5f), {0, 0.5f, 0}, "hsv dark green");
  // Chroma is 0.8 * 0.5 = 0.4 and the floor is 0.8 - 0.4 = 0.4, so only blue rises to 0.8.
  ExpectRgb(C::GetColor_From_HSV(240, 0.5f, 0.8f), {0.4f, 0.4f, 0.8f}, "hsv muted blue");
  ExpectRgb(C::GetColor_From_HSV(0, 0, 0.3f), {0.3f, 0.3f, 0.3f}, "hsv grey");
  ExpectRgb(C::GetColor_From_HSL(240, 1, 0.5f), {0, 0, 1}, "hsl blue");
  ExpectRgb(C::GetColor_From_HSL(60, 1, 0.75f), {1, 1, 0.5f}, "hsl light yellow");
  ExpectRgb(C::GetColor_From_HSL(0, 0, 0.25f), {0.25f, 0.25f, 0.25f}, "hsl grey");
  // Chroma is (1 - |2 * 0.2 - 1|) * 0.5 = 0.2 and the floor is 0.2 - 0.1 = 0.1, so green and blue
  // reach 0.3.
  ExpectRgb(C::GetColor_From_HSL(180, 0.5f, 0.2f), {0.1f, 0.3f, 0.3f}, "hsl dark teal");
}

TEST_F(ColorModel, ModifyIlluminationShiftsToTheLumaAndKeepsAlpha) {
  Color c = ColorSet_Common::ModifyIllumination({0.2f, 0.3f, 0.4f, 0.25f}, 0.5f);
  EXPECT_NEAR(0.299f * c.r + 0.587f * c.g + 0.114f * c.b, 0.5f, 1e-6f);
  // The luma starts at 0.2815, so 0.2185 is added to each channel and their differences stay.
  // Scaling to the same luma would widen this gap to about 0.178.
  EXPECT_NEAR(c.g - c.r, 0.1f, 1e-6f);  // a shift, not a scale
  EXPECT_FLOAT_EQ(c.a, 0.25f);
}

// --- the palette

struct PaletteRow {
  const char* name;
  Getter get;
  Color light;
  Color dark;
};

// Rows with the same colour twice must not react to dark mode. Only the background, button base,
// popup background, pickup and two brick rows differ between the modes.
std::vector<PaletteRow> PaletteTable() {
  using S = ColorSet;
  const Color grey230{230 / 255.0f, 230 / 255.0f, 230 / 255.0f};
  const Color grey157{157 / 255.0f, 157 / 255.0f, 157 / 255.0f};
  const Color mid{0.5f, 0.5f, 0.5f};
  // Hue 210 with chroma 0.6 and luma 0.6: the base (0, 0.3, 0.6) has luma 0.2445, so about 0.355
  // is added to each channel.
  const Color ball{0.355f, 0.655f, 0.955f};
  const Color black16{16 / 255.0f, 16 / 255.0f, 16 / 255.0f};
  return {
      {"DarkMode", &S::Color_DarkMode, mid, mid},
      {"PopupDarkMode", &S::Color_PopupDarkMode, grey157, grey157},
      {"Background", &S::Color_Background, grey230, mid},
      {"ButtonFrame", &S::Color_ButtonFrame, black16, black16},
      {"ButtonBase", &S::Color_ButtonBase, grey230, mid},
      {"PopupBackGround", &S::Color_PopupBackGround, grey230, grey157},
      {"Ball", &S::Color_Ball, ball, ball},
      {"BallTrail", &S::Color_BallTrail, ball, ball},
      {"PickUp", &S::Color_PickUp, {0.331f, 0.931f, 0.481f}, {0.531f, 1, 0.681f}},
      {"BallGuideLine", &S::Color_BallGuideLine, ball.with_alpha(0.5f), ball.with_alpha(0.5f)},
      {"PowerBall", &S::Color_PowerBall, ball, ball},
      {"PowerBallGuideLine", &S::Color_PowerBallGuideLine, ball.with_alpha(0.5f),
       ball.with_alpha(0.5f)},
      {"Brick_Min", &S::Color_Brick_Min, {0.953f, 0.619f, 0.453f}, {1, 0.819f, 0.653f}},
      {"Brick_Max", &S::Color_Brick_Max, {1, 0.253f, 0.32f}, {1, 0.553f, 0.62f}},
      {"Ball_Shadow", &S::Color_Ball_Shadow, {0.759f, 0.809f, 0.859f}, {0.759f, 0.809f, 0.859f}},
      {"PickUp_Shadow",
       &S::Color_PickUp_Shadow,
       {0.738f, 0.838f, 0.763f},
       {0.738f, 0.838f, 0.763f}},
      {"Brick_Shadow", &S::Color_Brick_Shadow, {0.869f, 0.769f, 0.777f}, {0.869f, 0.769f, 0.777f}},
  };
}

TEST_F(ColorModel, LightPaletteMatchesItsTable) {
  for (const auto& row : PaletteTable()) ExpectRgb(row.get(), row.light, row.name);
}

TEST_F(ColorModel, DarkPaletteFollowsTheStoredSettingNotTheArgument) {
  bool stored = true;
  // Captures by reference, so changing stored below is enough and no new source is needed.
  ColorSet::set_dark_mode_source([&] { return stored; });
  ColorSet::SetDarkMode(false);  // the argument is ignored; the setting says dark
  for (const auto& row : PaletteTable()) ExpectRgb(row.get(), row.dark, row.name);

  stored = false;
  // The argument again contradicts the setting. With both directions tried, code that obeyed the
  // argument would fail each time.
  ColorSet::SetDarkMode(true);
  for (const auto& row : PaletteTable()) ExpectRgb(row.get(), row.light, row.name);
}

TEST_F(ColorModel, PaletteParameters) {
  EXPECT_EQ(ColorSet::Hue_Ball(), 210);
  EXPECT_EQ(ColorSet::Hue_PickUpBall(), 135);
  // Kept at 380 rather than 20 so that blending towards 355 goes down 25 degrees through red. From
  // 20 it would climb through green and blue.
  EXPECT_EQ(ColorSet::Hue_Brick_Min(), 380);
  EXPECT_EQ(ColorSet::Hue_Brick_Max(), 355);
  EXPECT_FLOAT_EQ(ColorSet::Chroma_Brick_Min(), 0.5f);
  EXPECT_FLOAT_EQ(ColorSet::Chroma_Brick_Max(), 0.8f);
  EXPECT_FLOAT_EQ(ColorSet::Luma_Hit(), 0.8f);
  EXPECT_FLOAT_EQ(ColorSet::Chroma_Shadow(), 0.1f);
  EXPECT_FLOAT_EQ(ColorSet::Luma_Shadow(), 0.8f);
  EXPECT_FLOAT_EQ(ColorSet::Luma_Brick_Min(), 0.7f);
  EXPECT_FLOAT_EQ(ColorSet::Luma_Brick_Max(), 0.5f);

  ColorSet::set_dark_mode_source([] { return true; });
  ColorSet::SetDarkMode(true);
  EXPECT_FLOAT_EQ(ColorSet::Luma_Brick_Min(), 0.9f);
  EXPECT_FLOAT_EQ(ColorSet::Luma_Brick_Max(), 0.8f);
}

// The ratio is (hp - 1) / (turn - 1), so 25 at turn 49 gives 24 / 48 = 0.5. Turns 0 and 1 would
// divide by a negative number or zero and give 1 instead. INT_MIN - 1 does not fit an int, so the
// subtraction must not be done in int.
TEST_F(ColorModel, LerpRatio) {
  struct Case {
    int hp, turn;
    float ratio;
  } cases[] = {
      {1, 50, 0},
      {50, 50, 1},
      {25, 49, 0.5f},
      {7, 0, 1},
      {-3, 1, 1},
      {80, 50, 79.0f / 49.0f},  // unclamped above
      {0, 50, -1.0f / 49.0f},   // unclamped below
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(ColorSet::CalculateColorLerpRatio(c.hp, c.turn), c.ratio)
        << c.hp << " at turn " << c.turn;

  // Extreme values stay finite rather than overflowing.
  EXPECT_TRUE(std::isfinite(ColorSet::CalculateColorLerpRatio(INT_MIN, INT_MAX)));
  // With turn 2 the divisor is 1, so this is the largest ratio possible, about 2.1e9.
  EXPECT_TRUE(std::isfinite(ColorSet::CalculateColorLerpRatio(INT_MAX, 2)));
}

TEST_F(ColorModel, BrickColourGradesFromPaleOrangeToStrongRed) {
  // Here the ratio is clamped to 0..1 before blending, unlike the raw one above. For 25 at turn 49
  // it is 0.5, so the hue is 380 - 12.5 = 367.5, the chroma 0.65, and the luma 0.6 in light or
  // 0.85 in dark mode.
  struct Case {
    int hp, turn;
    float hue, chroma, luma_light, luma_dark;
  } cases[] = {
      {1, 50, 380, 0.5f, 0.7f, 0.9f},    // k = 0
      {50, 50, 355, 0.8f, 0.5f, 0.8f},   // k = 1
      {200, 50, 355, 0.8f, 0.5f, 0.8f},  // above the turn clamps to 1
      {-5, 50, 380, 0.5f, 0.7f, 0.9f},   // below 1 clamps to 0
      {3, 1, 355, 0.8f, 0.5f, 0.8f},     // turns 0 and 1: k = 1
      {1, 0, 355, 0.8f, 0.5f, 0.8f},    {25, 49, 367.5f, 0.65f, 0.6f, 0.85f},  // half way
  };
  for (bool dark : {false, true}) {
    // The flag is captured by value, since the source stays installed after this pass of the loop
    // ends. Initialize then follows so that the palette is built from the new source.
    ColorSet::set_dark_mode_source([dark] { return dark; });
    ColorSet::Initialize();
    for (const auto& c : cases) {
      EXPECT_FLOAT_EQ(ColorSet::GetBrickHue(c.hp, c.turn), c.hue) << c.hp;
      EXPECT_NEAR(ColorSet::GetBrickChroma(c.hp, c.turn), c.chroma, 1e-6f) << c.hp;
      EXPECT_NEAR(ColorSet::GetBrickLuma(c.hp, c.turn), dark ? c.luma_dark : c.luma_light, 1e-6f)
          << c.hp << (dark ? " dark" : " light");
    }
  }

  // The loop ends in dark mode, so the light palette has to be restored before the next checks.
  ColorSet::set_dark_mode_source(nullptr);
  ColorSet::Initialize();
  auto brick = [](int hp, int turn) {
    return ColorSet::GetColor_From_HCL(ColorSet::GetBrickHue(hp, turn),
                                       ColorSet::GetBrickChroma(hp, turn),
                                       ColorSet::GetBrickLuma(hp, turn));
  };
  ExpectRgb(brick(1, 50), {0.953f, 0.619f, 0.453f}, "palest");
  ExpectRgb(brick(50, 50), {1, 0.253f, 0.32f}, "strongest");
  ColorSet::set_dark_mode_source([] { return true; });
  ColorSet::SetDarkMode(true);
  // Only the luma target differs from the light case: 0.8 less the base luma of 0.247 adds 0.553
  // to each channel. Red would pass 1 and is clamped.
  ExpectRgb(brick(50, 50), {1, 0.553f, 0.62f}, "strongest, dark");
  // Shows that the switch reached the stored palette too, not just the brick luma.
  EXPECT_EQ(ColorSet::Color_Background(), Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace zintara
