/*
 * Runs the camera controller, letterbox and aspect-ratio fitter at chosen screen sizes and
 * compares framing, shake and grey fade with worked numbers. CameraScene wires the cameras to the
 * controller; a test then calls the controller and advances frames, after which the effects can be
 * read from the camera's position and luminosity. Reset and SetStageWidth both place the camera,
 * so their order decides the view. The effect tests count frames of 1/60 second, and their limits
 * depend on that step.
 */
#include "game/input/camera_controller_imp.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera.h"
#include "game/color/color_set.h"
#include "game/input/aspect_ratio_fitter.h"
#include "game/input/camera_letter_box.h"
#include "input_scene.h"

namespace zintara {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::ScreenEngine;

// The rest position once SetStageWidth(18) has run; shake offsets are measured from here.
constexpr Vec3 kFieldView{0, 9, -10};

// The play-field camera with its letterbox, a GUI camera, and the controller.
struct CameraScene : ScreenEngine {
  CameraScene(int width, int height, bool with_ui = false) : ScreenEngine(width, height) {
    ColorSet::Initialize();
    engine::Node& scene = engine->scene();
    engine::Node& main_node = scene.create_child("Camera_InGame");
    main = &main_node.add_component<engine::Camera>();
    // Started by hand, as the fit tests read the viewport right after construction without running
    // a frame.
    main_node.add_component<CameraLetterBox>(*engine).Start();
    engine::Node& ui_node = scene.create_child("Camera_GUI");
    ui = &ui_node.add_component<engine::Camera>();
    // The GUI test relies on this 1 to tell an untouched camera from one given the wide-screen
    // 1.2.
    ui->orthographic_size = 1;
    controller = &scene.create_child("Cameras").add_component<CameraController_Imp>(
        *engine, *main, with_ui ? ui : nullptr);
    controller->Initialize();
    // Reset has to come first: it puts the camera at (0, 0, -10), so calling it after
    // SetStageWidth would lose the field view.
    controller->Reset();
    controller->SetStageWidth(18);
  }
  engine::Camera* main = nullptr;
  engine::Camera* ui = nullptr;
  CameraController_Imp* controller = nullptr;
};

TEST(CameraFit, StageFillsPhonesAndA920StripElsewhere) {
  struct Case {
    int w, h;
    float half_height;
    engine::Rect viewport;
  };
  // Half height is 9 / aspect, as 18 units must fit across: 9 / 0.5625 = 16 and 9 / 0.75 = 12.
  // Beyond 3:4 the aspect is held at 0.45, giving 9 / 0.45 = 20 and a centred strip 0.45 * h / w
  // wide. On a square screen that strip starts at (1 - 0.45) / 2 = 0.275.
  for (const Case& c : {
           Case{1080, 1920, 16, {0, 0, 1, 1}},
           Case{1242, 2688, 9 * 2688.0f / 1242.0f, {0, 0, 1, 1}},
           Case{1080, 2400, 20, {0, 0, 1, 1}},
           Case{1536, 2048, 12, {0, 0, 1, 1}},  // 3:4 fills the width
           Case{1600, 2048, 20, {(1 - 0.45f * 2048 / 1600) / 2, 0, 0.45f * 2048 / 1600, 1}},
           Case{1080, 1080, 20, {0.275f, 0, 0.45f, 1}},
       }) {
    CameraScene s(c.w, c.h);
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    EXPECT_FLOAT_EQ(s.main->orthographic_size, c.half_height);
    EXPECT_NEAR(s.main->viewport.x, c.viewport.x, 1e-5f);
    EXPECT_NEAR(s.main->viewport.width, c.viewport.width, 1e-5f);
    EXPECT_EQ(s.main->viewport.y, 0);
    EXPECT_EQ(s.main->viewport.height, 1);
    EXPECT_EQ(s.main->node().position(), kFieldView);
    // The field's 18 units span exactly what the camera shows across.
    engine::Rect px = s.main->pixel_rect(c.w, c.h);
    // The edges are those of the viewport, not of the screen: on 1080x1080 they are pixels 297 and
    // 783.
    Vec2 left = s.main->screen_to_world({px.x, px.height / 2}, c.w, c.h);
    Vec2 right = s.main->screen_to_world({px.x + px.width, px.height / 2}, c.w, c.h);
    EXPECT_NEAR(left.x, -9, 1e-3f);
    EXPECT_NEAR(right.x, 9, 1e-3f);
    EXPECT_NEAR(s.main->aspect(c.w, c.h),
                c.w * 1.0f / c.h > 0.75f ? 0.45f : c.w * 1.0f / c.h, 1e-4f);
  }
}

TEST(CameraFit, GuiCameraGetsTheWideHalfHeightOnlyOnWideScreens) {
  CameraScene phone(1080, 1920, /*with_ui=*/true);
  EXPECT_EQ(phone.ui->orthographic_size, 1);
  CameraScene tablet(1536, 2048, /*with_ui=*/true);  // 3:4 is not wide
  EXPECT_EQ(tablet.ui->orthographic_size, 1);
  CameraScene square(1080, 1080, /*with_ui=*/true);
  EXPECT_FLOAT_EQ(square.ui->orthographic_size, 1.2f);
}

TEST(CameraFit, FollowsAResizedWindow) {
  CameraScene s(1080, 1920);
  s.backend->resize(1080, 1080);
  s.Frames(1);
  EXPECT_FLOAT_EQ(s.main->orthographic_size, 20);
  EXPECT_NEAR(s.main->viewport.width, 0.45f, 1e-5f);
  // Growing back shows that the fit is worked out from the screen size, not from the strip the
  // last fit left.
  s.backend->resize(1080, 1920);
  s.Frames(1);
  EXPECT_FLOAT_EQ(s.main->orthographic_size, 16);
  EXPECT_EQ(s.main->viewport.width, 1);
}

TEST(CameraController, ResetRestsAtTheOriginAndTheStageWidthMovesToTheField) {
  CameraScene s(1080, 1920);
  s.controller->Reset();
  EXPECT_EQ(s.controller->cameraPosition(), (Vec3{0, 0, -10}));
  EXPECT_EQ(s.main->node().position(), (Vec3{0, 0, -10}));
  s.controller->SetStageWidth(18);
  EXPECT_EQ(s.controller->cameraPosition(), kFieldView);
  EXPECT_EQ(s.main->background, ColorSet::Color_Background());
}

TEST(CameraController, ShakeNeverOutlivesItsFrame) {
  CameraScene s(1080, 1920);
  s.Frames(3);  // nothing running: exactly at rest
  EXPECT_EQ(s.main->node().position(), kFieldView);

  // The amplitude falls from 0.1 to 0.01 over one second.
  s.controller->Tilt(0.1f, 0.01f, 1, nullptr);
  int moved = 0, frames = 0;
  float last_offset = 0;
  // The cap of 200 frames keeps a tilt that fails to end from hanging the test.
  while (s.controller->IsTiltRunning() && frames < 200) {
    s.Frames(1);
    ++frames;
    Vec3 offset = s.main->node().position() - kFieldView;
    float len = offset.xy().length();
    EXPECT_LE(len, 0.1f + 1e-6f) << frames;
    EXPECT_EQ(offset.z, 0);
    if (len > 0) ++moved;
    // The ending frame is already at rest; recording its zero would let the final amplitude check
    // pass without testing anything.
    if (s.controller->IsTiltRunning()) last_offset = len;
    EXPECT_EQ(s.controller->tiltPosition(), (Vec3{})) << frames;  // cleared after use
  }
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 62);
  EXPECT_GT(moved, 50);
  EXPECT_LE(last_offset, 0.0101f);                   // the amplitude has come down to the end value
  EXPECT_EQ(s.main->node().position(), kFieldView);  // the last frame is at rest
  s.Frames(5);
  EXPECT_EQ(s.main->node().position(), kFieldView);
}

TEST(CameraController, GreyFadeUsesThePreviousStepsFraction) {
  CameraScene s(1080, 1920, /*with_ui=*/true);
  int ended = 0;
  s.controller->SetGrayScale(0, 1, 1, [&] { ++ended; });

  // The timer's reports, replayed: nothing on its first step, then the
  // elapsed game time over the duration.
  const float dt = 1.0f / 60.0f;
  // With a fade from 0 to 1 over one second, elapsed time is also the expected grey amount. The
  // camera shows the value from one step earlier, which is kept in previous.
  float elapsed = 0, previous = 0;
  std::vector<float> seen;
  for (int step = 0; ended == 0 && step < 100; ++step) {
    s.Frames(1);
    seen.push_back(s.main->luminosity_amount);
    if (step > 0) elapsed += dt;
    // The last step has no lag: it jumps to the end value instead of showing about 59/60.
    if (elapsed >= 1) {
      EXPECT_EQ(s.main->luminosity_amount, 1) << step;
      break;
    }
    EXPECT_FLOAT_EQ(s.main->luminosity_amount, previous) << step;
    EXPECT_EQ(s.controller->LuminosityAmount(), s.main->luminosity_amount);
    EXPECT_EQ(s.ui->luminosity_amount, 0);  // the GUI stays in colour
    if (step > 0) previous = elapsed;
  }
  EXPECT_EQ(ended, 1);
  // An ASSERT stops the test here, so the indexing below stays in bounds.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], 0);
  EXPECT_EQ(seen[1], 0);  // one step behind the timer
  EXPECT_FLOAT_EQ(seen[2], dt);
  // One silent first step plus 60 timed ones make 61; one more is allowed in case the float sum
  // falls just short of 1.
  EXPECT_GE(seen.size(), 61u);
  EXPECT_LE(seen.size(), 62u);
  s.Frames(10);  // the grey view stays until the next reset
  EXPECT_EQ(s.main->luminosity_amount, 1);
  EXPECT_EQ(ended, 1);
}

TEST(CameraController, ResetEndsBothEffectsWithoutTheirCallbacks) {
  CameraScene s(1080, 1920);
  int called = 0;
  s.controller->Tilt(0.1f, 0.01f, 1, [&] { ++called; });
  s.controller->SetGrayScale(0, 1, 1, [&] { ++called; });
  s.Frames(30);
  // Proves that the fade was under way, so the zero after Reset means something.
  EXPECT_GT(s.main->luminosity_amount, 0);
  s.controller->Reset();
  EXPECT_FALSE(s.controller->IsTiltRunning());
  EXPECT_FALSE(s.controller->IsGrayScaleRunning());
  EXPECT_EQ(s.main->luminosity_amount, 0);
  EXPECT_EQ(s.main->node().position(), (Vec3{0, 0, -10}));
  // These frames run past the point where both effects would have ended, so a callback that was
  // merely delayed would be counted.
  s.Frames(60);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(s.main->node().position(), (Vec3{0, 0, -10}));
  EXPECT_EQ(s.main->luminosity_amount, 0);
}

TEST(CameraController, EndCallbackMayResetOrRestartTheEffects) {
  CameraScene s(1080, 1920);
  // A zero duration ends in the first step; its callback resets everything.
  s.controller->SetGrayScale(0, 1, 0, [&] { s.controller->Reset(); });
  s.Frames(1);
  EXPECT_EQ(s.main->luminosity_amount, 0);
  EXPECT_FALSE(s.controller->IsGrayScaleRunning());

  int second = 0;
  // The callback starts another fade, which must survive the end of the first: clearing the
  // running state after the callback would drop it. Each zero-length fade gets one frame.
  s.controller->SetGrayScale(0, 0.5f, 0,
                             [&] { s.controller->SetGrayScale(0.5f, 1, 0, [&] { ++second; }); });
  s.Frames(2);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(s.main->luminosity_amount, 1);
}

TEST(CameraController, NewFadeReplacesTheRunningOne) {
  CameraScene s(1080, 1920);
  int first = 0, second = 0;
  s.controller->SetGrayScale(0, 1, 1, [&] { ++first; });
  s.Frames(10);
  s.controller->SetGrayScale(1, 0, 0.5f, [&] { ++second; });
  s.Frames(1);
  // The old fade had reached only about 8/60, so a 1 here comes from the new one.
  EXPECT_EQ(s.main->luminosity_amount, 1);  // the new fade's start
  // Long enough for the old fade's end as well, 71 frames in all against about 61, so its callback
  // would have shown up.
  s.Frames(60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(s.main->luminosity_amount, 0);
}

TEST(AspectRatioFitter, ScalesToTheScreenAndFollowsItsSize) {
  struct Case {
    int w, h;
    float scale;
  };
  // On phones the scale is 1.5 * w / h, so 1080x1920 gives 0.84375. The 3:4 and square screens
  // stay at that value instead of growing with their aspect; 1.5 * 0.75 would be 1.125.
  for (const Case& c : {Case{1080, 1920, 0.84375f}, Case{1242, 2688, 1.5f * 1242 / 2688.0f},
                        Case{1536, 2048, 0.84375f}, Case{1080, 1080, 0.84375f}}) {
    ScreenEngine s(c.w, c.h);
    auto& fitter =
        s.engine->scene().create_child("Fitted").add_component<AspectRatioFitter>(*s.engine);
    EXPECT_EQ(fitter.node().local_scale().x, 1);  // fitted from the first frame on
    s.Frames(1);
    EXPECT_FLOAT_EQ(fitter.node().local_scale().x, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(fitter.node().local_scale().y, c.scale);
    EXPECT_EQ(fitter.screenWidth(), static_cast<float>(c.w));
  }
  // The default ratio is fixed at creation; a resize only re-applies it.
  ScreenEngine s(1080, 1920);
  auto& fitter =
      s.engine->scene().create_child("Fitted").add_component<AspectRatioFitter>(*s.engine);
  s.Frames(1);
  s.backend->resize(1080, 2400);
  s.Frames(1);
  EXPECT_FLOAT_EQ(fitter.defaultRatio(), 1.5f);
  // The new aspect 1080 / 2400 = 0.45 times the kept 1.5 gives 0.675.
  EXPECT_FLOAT_EQ(fitter.node().local_scale().x, 0.45f * 1.5f);
}

}  // namespace
}  // namespace zintara
