// What the player sees while aiming: the aim guide over a field in play,
// drawn headless, and the play field's fit and grey fade on other screens.
// The pictures go to build/inputcam-shots/; the probes keep the look from
// breaking silently.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/material_holder.h"
#include "data/user_data.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"
#include "game/field/field_scene.h"
#include "game/input/camera_controller_imp.h"
#include "game/input/camera_letter_box.h"
#include "game/input/control_guide_line.h"
#include "game/input/scrolling_line_renderer.h"
#include "support/pixel_probe.h"

namespace zintara {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using testing::FieldScene;

using testing::Describe;
using testing::PixelAt;
using testing::Rgba;

constexpr int kTolerance = 4;

using testing::Near;
bool Near(Rgba p, Color c) {
  return Near(p, c, kTolerance);
}

Color Over(Color below, Color above) {
  Color c = Color::lerp(below, above, above.a);
  c.a = 1;
  return c;
}

std::filesystem::path ShotDirectory() {
  auto dir =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
      "build" / "inputcam-shots";
  std::filesystem::create_directories(dir);
  return dir;
}

constexpr int kTurn = 40;
constexpr Vec3 kLaunch{-2.5f, 0.36f, 0};

// A field in mid-game with the launch ball, the aim guide and the cameras.
struct AimScene {
  explicit AimScene(testing::FieldSceneOptions options, bool contact = true) : field(options) {
    UserData::set_ShowContactPoint(contact);
    field.status()._currentTurn = kTurn;
    field.Continue({{0, 7, 40},
                    {1, 7, 40},
                    {2, 7, 38},
                    {4, 7, 40},
                    {5, 7, 39},
                    {0, 6, 31},
                    {3, 6, 22},
                    {5, 6, 35},
                    {1, 5, 12},
                    {2, 5, 27},
                    {4, 5, 9},
                    {0, 3, 4},
                    {3, 4, 17},
                    {5, 3, 2},
                    {2, 2, 6}},
                   {{3, 7}, {1, 3}});
    // The launch ball and its shadow, as the shooter shows them.
    for (bool shadow : {true, false}) {
      engine::Node& n = field.field().create_child(shadow ? "StartBallShadow" : "StartBall");
      n.set_local_position(kLaunch + (shadow ? Vec3{0.1f, -0.2f, 0.2f} : Vec3{0, 0, -0.1f}));
      auto& disc = n.add_component<engine::DiscRenderer>();
      disc.radius = 0.36f;
      disc.material = shadow ? MaterialHolder::Material_BallShadow_Position()
                             : MaterialHolder::Material_PlayerBall_Position();
    }
    guide = &field.field()
                 .create_child("ControlGuideLine")
                 .add_component<ControlGuideLine>(field.engine(), field.world());
    guide->Initialize();
    engine::Node& cam = field.camera().node();
    cam.add_component<CameraLetterBox>(field.engine()).Start();
    cameras = &field.field().create_child("Cameras").add_component<CameraController_Imp>(
        field.engine(), field.camera());
    cameras->Initialize();
    cameras->Reset();
    cameras->SetStageWidth(18);
    field.Frames(2);
  }

  // Aims from `start` by a drag of `drag`, runs a few frames so the lines
  // scroll, and photographs the result.
  const engine::Image& Aim(Vec3 start, Vec3 drag, bool snapped, const std::string& name) {
    guide->SetShootInfo(start, start + drag, kLaunch, snapped);
    field.Frames(12);
    return field.Capture((ShotDirectory() / name).string());
  }

  FieldScene field;
  ControlGuideLine* guide = nullptr;
  CameraController_Imp* cameras = nullptr;
};

TEST(GuideLook, SnappedAimShowsShotLineArrowAndGhostBall) {
  for (bool dark : {false, true}) {
    AimScene s({.dark = dark});
    // Aimed from the launch ball up and to the right, to the 9-point brick at (4, 5).
    const Vec3 drag{3.2f, 4.0f, 0};
    const auto& img =
        s.Aim(kLaunch, drag, true, dark ? "aim_snapped_dark.png" : "aim_snapped_light.png");
    ASSERT_FALSE(img.empty());
    ASSERT_TRUE(s.guide->transform_Ball().active_self());
    EXPECT_FALSE(s.guide->transform_TouchLine().active_self());
    // The ghost ball's rim, off the shot line and away from the brick it
    // touches (and that brick's shadow), is the half-transparent ball colour.
    Vec3 ghost = s.guide->transform_Ball().position();
    Vec2 u = drag.xy().normalized();
    Vec2 side{-u.y, u.x};
    Vec2 rim = ghost.xy() - side * 0.26f;
    const Rgba px = PixelAt(img, s.field.PixelOf(rim));
    const Color want = Over(ColorSet::Color_Background(), ColorSet::Color_BallGuideLine());
    EXPECT_TRUE(Near(px, want, 6)) << Describe(px);
  }
}

TEST(GuideLook, FreeDragShowsTheDragLineAndTheArrow) {
  AimScene s({}, /*contact=*/false);
  const Vec3 start{3.0f, 3.0f, 0};
  const Vec3 drag{-2.4f, 4.5f, 0};
  const auto& img = s.Aim(start, drag, false, "aim_drag_no_contact.png");
  ASSERT_FALSE(img.empty());
  EXPECT_FALSE(s.guide->transform_ShootLine().active_self());
  EXPECT_FALSE(s.guide->transform_Ball().active_self());
  // The arrow head's middle: only the arrow is drawn there.
  Vec2 u = drag.xy().normalized();
  const Rgba head = PixelAt(img, s.field.PixelOf(kLaunch.xy() + u * (4.5f + 0.25f)));
  const Color want = Over(ColorSet::Color_Background(), ColorSet::Color_BallGuideLine());
  EXPECT_TRUE(Near(head, want, 6)) << Describe(head);
  // Beyond the head there is nothing of the guide.
  const Rgba past = PixelAt(img, s.field.PixelOf(kLaunch.xy() + u * 5.6f));
  EXPECT_TRUE(Near(past, ColorSet::Color_Background())) << Describe(past);
}

TEST(GuideLook, PowerModeAimWithContactPoint) {
  AimScene s({});
  FieldScene::SetPowerMode(true);
  const auto& img = s.Aim({-1.0f, 5.0f, 0}, {-2.0f, 5.0f, 0}, false, "aim_power_contact.png");
  ASSERT_FALSE(img.empty());
  EXPECT_TRUE(s.guide->transform_TouchLine().active_self());
  EXPECT_TRUE(s.guide->transform_ShootLine().active_self());
  EXPECT_TRUE(s.guide->transform_Ball().active_self());
  EXPECT_EQ(s.guide->renderer_ShootLine().material->color, ColorSet::Color_PowerBallGuideLine());
  FieldScene::SetPowerMode(false);
}

TEST(GuideLook, ScreensWiderThanThreeByFourArePillarboxed) {
  struct Case {
    int w, h;
    const char* name;
  };
  for (const Case& c : {Case{1536, 2048, "fit_3x4.png"}, Case{1080, 1080, "fit_1x1.png"},
                        Case{1242, 2688, "fit_9x19_5.png"}}) {
    AimScene s({.width = c.w, .height = c.h});
    const auto& img = s.Aim(kLaunch, {2.0f, 5.0f, 0}, true, c.name);
    ASSERT_FALSE(img.empty());
    const bool wide = c.w * 4 > c.h * 3;  // 3:4 itself fills the width
    const Rgba edge = PixelAt(img, {3, c.h / 2});
    const Rgba middle = PixelAt(img, s.field.PixelOf({-1.5f, 7}));  // an empty cell
    EXPECT_TRUE(Near(middle, ColorSet::Color_Background())) << c.name << " " << Describe(middle);
    if (wide)
      EXPECT_TRUE(Near(edge, Color::black(), 0)) << c.name << " " << Describe(edge);
    else
      EXPECT_TRUE(Near(edge, ColorSet::Color_Background())) << c.name << " " << Describe(edge);
  }
}

TEST(GuideLook, GameOverFadeTurnsThePlayFieldGrey) {
  AimScene s({});
  s.cameras->Tilt(0.1f, 0.01f, 1, nullptr);
  s.cameras->SetGrayScale(0, 1, 1, nullptr);
  s.field.Frames(31);
  s.field.Capture((ShotDirectory() / "game_over_half_grey.png").string());
  s.field.Frames(40);
  const auto& img = s.field.Capture((ShotDirectory() / "game_over_grey.png").string());
  ASSERT_FALSE(img.empty());
  const Rgba ball = PixelAt(img, s.field.PixelOf(kLaunch.xy()));
  EXPECT_LE(std::abs(ball.r - ball.b), 2) << Describe(ball);
  EXPECT_LE(std::abs(ball.g - ball.b), 2) << Describe(ball);
}

}  // namespace
}  // namespace zintara
