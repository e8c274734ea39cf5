// The fader's edge cases: the screen stays black after a fade-out, the
// middle action of a fade-out-and-in runs once with no idle frame, fades
// run in real time, and a new fade replaces a running one.

#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/time.h"
#include "ui/app/scene_changer.h"
#include "ui/toolkit/ui_root.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {
namespace {

class Fader : public ::testing::Test {
 protected:
  void SetUp() override {
    root.refresh(1080, 1920);
    fader.Initialize(SceneChanger::BuildBlackScreen(root.node()));
  }
  void Frame() {
    time.begin_frame(1.0f / 60.0f);
    fader.MoveNext();
  }
  // Frames until the fade ends; how many it took.
  int RunOut(int limit = 200) {
    int n = 0;
    while (fader.OnChanging() && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }

  engine::Time time;
  engine::Node holder;
  ui::UIRoot& root = ui::UIRoot::create(holder);
  SceneChanger fader{time};
};

TEST_F(Fader, AfterAFadeOutTheScreenStaysBlackUntilAFadeIn) {
  int ended = 0;
  fader.FadeOut([&] { ++ended; });
  EXPECT_TRUE(fader.OnChanging());
  EXPECT_FLOAT_EQ(fader.alpha(), 0);
  RunOut();
  EXPECT_EQ(ended, 1);
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(fader.black_screen_visible());
  EXPECT_FLOAT_EQ(fader.alpha(), 1);
  // A fade-in with no action just hides the black screen at the end.
  fader.FadeIn(nullptr);
  RunOut();
  EXPECT_FALSE(fader.black_screen_visible());
  EXPECT_FLOAT_EQ(fader.alpha(), 0);
}

TEST_F(Fader, TheMiddleActionRunsOnceOnBlackWithNoIdleFrame) {
  int middle = 0, end = 0;
  float alpha_in_middle = -1;
  fader.FadeOutAndIn(
      [&] {
        ++middle;
        alpha_in_middle = fader.alpha();
      },
      [&] { ++end; });
  int frames = 0;
  while (fader.OnChanging() && frames < 200) {
    Frame();
    ++frames;
    EXPECT_TRUE(fader.OnChanging() || end == 1) << "idle at frame " << frames;
  }
  EXPECT_EQ(middle, 1);
  EXPECT_EQ(end, 1);
  EXPECT_FLOAT_EQ(alpha_in_middle, 1);
  EXPECT_NEAR(frames, 36, 2);  // two fades of 0.3 s
  EXPECT_FALSE(fader.black_screen_visible());
}

TEST_F(Fader, AFadeCompletesInItsDurationWhileTheGameIsPaused) {
  time.set_time_scale(0);
  int ended = 0;
  fader.FadeOut([&] { ++ended; });
  int frames = RunOut();
  EXPECT_EQ(ended, 1);
  EXPECT_NEAR(frames, 18, 1);  // 0.3 s at 60 frames a second
}

TEST_F(Fader, ANewFadeReplacesTheRunningOneAndItsActionIsLost) {
  int first = 0, second = 0;
  fader.FadeOut([&] { ++first; });
  for (int i = 0; i < 9; ++i) Frame();
  float halfway = fader.alpha();
  EXPECT_GT(halfway, 0.3f);
  EXPECT_LT(halfway, 0.7f);
  fader.FadeIn([&] { ++second; });
  EXPECT_FLOAT_EQ(fader.alpha(), 1);  // a fade-in starts from black
  RunOut();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(Fader, AZeroDurationEndsAtOnceAndABadDurationIsRefused) {
  fader.set_directDuration(-1);
  EXPECT_FLOAT_EQ(fader.directDuration(), SceneChanger::kDefaultDuration);
  fader.set_directDuration(0);
  int ended = 0;
  fader.FadeOut([&] { ++ended; });
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(fader.OnChanging());
  // A middle action that starts its own fade wins over the second half.
  int in = 0;
  fader.set_directDuration(0.3f);
  fader.FadeOutAndIn([&] { fader.FadeOut(nullptr); }, [&] { ++in; });
  RunOut();
  EXPECT_EQ(in, 0);
  EXPECT_FLOAT_EQ(fader.alpha(), 1);
}

}  // namespace
}  // namespace zintara
