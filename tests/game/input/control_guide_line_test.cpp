#include "game/input/control_guide_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/material_holder.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"
#include "game/input/scrolling_line_renderer.h"
#include "input_scene.h"
#include "support/log_capture.h"

namespace zintara {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::GuideScene;

constexpr Vec3 kLaunch{0, 0.36f, 0};

// Angle difference folded into (-180, 180].
float AngleGap(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return std::fabs(d);
}

TEST(AimAngle, DragsBelowTheHorizontalAimAtTheNearerSide) {
  struct Case {
    float drag, aim;
  };
  for (const Case& c :
       {Case{270, 170}, Case{271, 10}, Case{5, 10}, Case{0, 10}, Case{10, 10}, Case{90, 90},
        Case{170, 170}, Case{170.5f, 170}, Case{200, 170}, Case{359.9f, 10}, Case{NAN, 10}})
    EXPECT_FLOAT_EQ(ControlGuideLine::AimAngle(c.drag), c.aim) << c.drag;
}

struct Shown {
  bool touch, shoot, ball, arrow;
  bool operator==(const Shown&) const = default;
};

Shown Visible(const ControlGuideLine& g) {
  return {g.transform_TouchLine().active_self(), g.transform_ShootLine().active_self(),
          g.transform_Ball().active_self(), g.transform_ShootArrow().active_self()};
}

TEST(ControlGuideLine, HiddenUntilShownAndAfterSetOff) {
  GuideScene scene;
  EXPECT_EQ(Visible(scene.guide()), (Shown{false, false, false, false}));
  scene.Walls();
  scene.guide().SetShootInfo({0, 3, 0}, {2, 6, 0}, kLaunch, false);
  EXPECT_EQ(Visible(scene.guide()), (Shown{true, true, true, true}));
  scene.guide().SetOff();
  EXPECT_EQ(Visible(scene.guide()), (Shown{false, false, false, false}));
}

TEST(ControlGuideLine, WhatIsShownFollowsTheSnapAndTheContactSetting) {
  struct Case {
    bool contact, snapped;
    Shown shown;
  };
  for (const Case& c :
       {Case{false, false, {true, false, false, true}},
        Case{false, true, {false, true, false, true}}, Case{true, false, {true, true, true, true}},
        Case{true, true, {false, true, true, true}}}) {
    GuideScene scene(c.contact);
    scene.Walls();
    Vec3 start = c.snapped ? kLaunch : Vec3{3, 4, 0};
    scene.guide().SetShootInfo(start, start + Vec3{1, 3, 0}, kLaunch, c.snapped);
    EXPECT_EQ(Visible(scene.guide()), c.shown) << c.contact << c.snapped;
  }
}

TEST(ControlGuideLine, LinesAndArrowAreLaidOutAlongDragAndAim) {
  GuideScene scene(/*contactPoint=*/false);
  ControlGuideLine& g = scene.guide();
  // A drag down and to the right (300 degrees) aims at 10 degrees.
  const Vec3 start{2, 8, 0};
  const Vec3 current = start + Vec3{1.5f, -2.598076f, 0};  // length 3
  g.SetShootInfo(start, current, kLaunch, false);

  EXPECT_EQ(g.transform_TouchLine().position().xy(), start.xy());
  EXPECT_LT(AngleGap(g.transform_TouchLine().rotation(), 300), 1e-3f);
  EXPECT_NEAR(g.transform_TouchLine().local_scale().x, 3, 1e-4f);
  // The drag line's mesh spans the line from its origin to the finger.
  Vec2 tip = g.renderer_TouchLine().node().transform_point({0.5f, 0});
  EXPECT_NEAR(tip.x, current.x, 1e-4f);
  EXPECT_NEAR(tip.y, current.y, 1e-4f);

  EXPECT_EQ(g.transform_ShootArrow().position().xy(), kLaunch.xy());
  EXPECT_LT(AngleGap(g.transform_ShootArrow().rotation(), 10), 1e-3f);
  // Contact point off: the shot line is as long as the drag.
  EXPECT_NEAR(g.transform_ShootLine().local_scale().x, 3, 1e-4f);
  EXPECT_LT(AngleGap(g.transform_ShootLine().rotation(), 10), 1e-3f);
  // The arrow head sits on the tip of the 4.5-unit shaft, pointing along the aim.
  Vec2 head = g.renderer_ShootArrow().node().position().xy() - kLaunch.xy();
  EXPECT_NEAR(head.length(), 4.5f + 0.36f, 1e-4f);
  EXPECT_LT(AngleGap(g.renderer_ShootArrow().node().rotation(), 10 - 90), 1e-3f);
}

TEST(ControlGuideLine, GhostBallTouchesTheFirstBrickAndTheShotLineTheWall) {
  GuideScene scene;
  scene.Walls();
  scene.Brick(3, 4);  // x 0.05 .. 2.95, bottom face at y 8.05
  ControlGuideLine& g = scene.guide();

  // Straight up from the launch point: the ball's edge meets the brick's bottom.
  g.SetShootInfo(kLaunch, kLaunch + Vec3{0, 3, 0}, kLaunch, true);
  ASSERT_TRUE(g.transform_Ball().active_self());
  EXPECT_NEAR(g.transform_Ball().position().x, 0, 1e-3f);
  EXPECT_NEAR(g.transform_Ball().position().y, 8.05f - 0.36f, 0.02f);
  // The Stage probe passes through bricks to the top wall at 18: the swept
  // distance from the probe origin (0.36 ahead of the launch point).
  EXPECT_NEAR(g.transform_ShootLine().local_scale().x, (18 - 0.36f) - (0.36f + 0.36f), 0.02f);

  // Aiming at 30 degrees misses the brick column and meets the right wall.
  Vec3 aim{std::cos(30 * engine::kDeg2Rad), std::sin(30 * engine::kDeg2Rad), 0};
  g.SetShootInfo(kLaunch, kLaunch + aim * 5, kLaunch, true);
  ASSERT_TRUE(g.transform_Ball().active_self());
  Vec3 ghost = g.transform_Ball().position();
  EXPECT_NEAR(ghost.x, 9 - 0.36f, 0.02f);
  EXPECT_NEAR(ghost.y, 0.36f + (9 - 0.36f) * std::tan(30 * engine::kDeg2Rad), 0.03f);
  // Without bricks in the way both probes stop at the same wall.
  EXPECT_NEAR(g.transform_ShootLine().local_scale().x, (ghost.xy() - kLaunch.xy()).length() - 0.36f,
              0.02f);
}

TEST(ControlGuideLine, NothingInTheWayGivesTheFullProbeAndBothWarnings) {
  GuideScene scene;  // no walls, no bricks
  testing::LogCapture log;
  scene.guide().SetShootInfo({1, 3, 0}, {1, 7, 0}, kLaunch, false);
  EXPECT_FLOAT_EQ(scene.guide().transform_ShootLine().local_scale().x, 54);
  EXPECT_FALSE(scene.guide().transform_Ball().active_self());
  EXPECT_TRUE(log.contains("Control RaycastInfo is NULL"));
  EXPECT_TRUE(log.contains("Control Stage RaycastInfo is NULL"));
}

TEST(ControlGuideLine, GuideColoursFollowThePowerModeAndSpareTheDragLine) {
  for (bool power : {false, true}) {
    GuideScene scene;
    scene.Walls();
    Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, power ? 1 : 0);
    ControlGuideLine& g = scene.guide();
    const engine::Color stale{1, 0, 0, 1};
    for (engine::Renderer* r : std::initializer_list<engine::Renderer*>{
             &g.renderer_TouchLine(), &g.renderer_ShootLine(), &g.renderer_Ball(),
             &g.renderer_ShootArrow(), &g.renderer_ShootArrowLine()})
      r->material->color = stale;
    g.SetShootInfo({0, 3, 0}, {1, 6, 0}, kLaunch, false);
    const engine::Color want =
        power ? ColorSet::Color_PowerBallGuideLine() : ColorSet::Color_BallGuideLine();
    EXPECT_EQ(g.renderer_ShootLine().material->color, want);
    EXPECT_EQ(g.renderer_Ball().material->color, want);
    EXPECT_EQ(g.renderer_ShootArrow().material->color, want);
    EXPECT_EQ(g.renderer_ShootArrowLine().material->color, want);
    EXPECT_EQ(g.renderer_TouchLine().material->color, stale);
    // The guide draws with the holder's materials.
    EXPECT_EQ(g.renderer_ShootLine().material, MaterialHolder::Material_ShootDirectionLine());
    EXPECT_EQ(g.renderer_TouchLine().material, MaterialHolder::Material_TouchGuideLine());
  }
}

TEST(ControlGuideLine, LineTexturesScrollAtConstantDensityAndStayInRange) {
  GuideScene scene(/*contactPoint=*/false);
  ControlGuideLine& g = scene.guide();
  g.SetShootInfo({0, 3, 0}, {0, 7, 0}, kLaunch, false);  // both lines 4 long

  g.MoveNext(0.1f);  // offset 0 - 0.25 wraps to 0.75
  EXPECT_EQ(g.tiling_1(), (Vec2{10, 0}));
  EXPECT_EQ(g.tiling_2(), (Vec2{10, 0}));
  EXPECT_FLOAT_EQ(g.textureOffset_1().x, 0.75f);
  EXPECT_FLOAT_EQ(g.textureOffset_2().x, 0.75f);
  EXPECT_EQ(g.renderer_TouchLine().material->texture_scale, (Vec2{10, 0}));
  EXPECT_FLOAT_EQ(g.renderer_ShootLine().material->texture_offset.x, 0.75f);

  // A long drag in engine frames: the offset never leaves [0, 1).
  for (int i = 0; i < 5000; ++i) {
    scene.Frames(1);
    ASSERT_GE(g.textureOffset_1().x, 0.0f) << i;
    ASSERT_LT(g.textureOffset_1().x, 1.0f) << i;
  }
}

TEST(ControlGuideLine, PositionsThatAreNotNumbersHideTheGuide) {
  GuideScene scene;
  testing::LogCapture log;
  scene.guide().SetShootInfo({0, 3, 0}, {NAN, 7, 0}, kLaunch, false);
  EXPECT_EQ(Visible(scene.guide()), (Shown{false, false, false, false}));
  EXPECT_TRUE(log.contains("not numbers"));
}

TEST(ScrollingLineRenderer, SpansCoverTheLineOncePerRepeat) {
  ScrollingLineRenderer::Span spans[200];
  // 135 repeats (a 54-unit line) starting a quarter into the picture.
  int n = ScrollingLineRenderer::Spans(0.25f, 135, spans, 200);
  ASSERT_EQ(n, 136);
  EXPECT_FLOAT_EQ(spans[0].t0, 0);
  EXPECT_FLOAT_EQ(spans[0].u0, 0.25f);
  EXPECT_FLOAT_EQ(spans[0].u1, 1);
  for (int i = 1; i < n; ++i) {
    EXPECT_FLOAT_EQ(spans[i].t0, spans[i - 1].t1) << i;
    EXPECT_GE(spans[i].u0, 0.0f);
    EXPECT_LE(spans[i].u1, 1.0f);
  }
  EXPECT_FLOAT_EQ(spans[n - 1].t1, 1);
  EXPECT_NEAR(spans[n - 1].u1, 0.25f, 1e-3f);
  EXPECT_EQ(ScrollingLineRenderer::Spans(0.5f, 0, spans, 200), 0);  // a line of no length
}

}  // namespace
}  // namespace zintara
