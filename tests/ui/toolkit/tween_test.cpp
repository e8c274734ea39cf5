// Tweens: exact ends, the curve, reverse play, delays and styles, and real
// time while the game is paused.

#include <gtest/gtest.h>

#include <memory>

#include "data/curve_holder.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "ui/toolkit/tween.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_sprite.h"
#include "ui_scene.h"

namespace zintara::ui {
namespace {

using engine::Color;
using engine::Vec3;

// Drives tweens by hand with chosen time steps and checks the values they write to nodes, sprites
// and panels. Most tests set the ends, rewind, start playing and then feed in frames through
// `run`, which calls `ui_advance` directly, so no root or engine is needed. The last test goes
// through a headless engine and an attached root instead, where the frames themselves advance the
// tweens.
constexpr float kDt = 1.0f / 60;

// Each step hands over a real and a game delta; a tween that ignores the time scale goes by the
// first. One frame with a large `real` jumps straight to a chosen time.
void run(Tween& t, int frames, float real = kDt, float game = kDt) {
  for (int i = 0; i < frames; ++i) t.ui_advance(real, game);
}

TEST(Tweens, ReachTheirEndValuesExactlyAndReportOnce) {
  engine::Node n{"N"};
  auto& pos = n.add_component<TweenPosition>();
  pos.set_from({0.1f, 0.2f, 0});
  pos.set_to({0.7f, 1.3f, 0.3f});
  pos.set_duration(0.3f);  // 18 frames of 1/60 do not add up to 0.3 in floats
  int finished = 0;
  pos.set_on_finished([&] { ++finished; });
  pos.reset_to_beginning();
  EXPECT_EQ(n.local_position(), (Vec3{0.1f, 0.2f, 0}));
  pos.play_forward();
  // 40 frames are about 0.67 s, more than twice the duration, so the frames after the end also
  // show that the callback does not fire again.
  run(pos, 40);
  EXPECT_EQ(n.local_position(), (Vec3{0.7f, 1.3f, 0.3f}));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(pos.is_playing());

  // Reverse play ends exactly on `from`.
  pos.play_reverse();
  run(pos, 40);
  EXPECT_EQ(n.local_position(), (Vec3{0.1f, 0.2f, 0}));
  EXPECT_EQ(finished, 2);
}

TEST(Tweens, ApplyTheirCurve) {
  engine::Node n{"N"};
  auto& scale = n.add_component<TweenScale>();
  scale.set_from({0.125f, 0.125f, 0.125f});
  scale.set_to({1, 1, 1});
  scale.set_duration(1);
  scale.set_curve(&CurveHolder_Imp::Accelerated);
  scale.reset_to_beginning();
  scale.play_forward();
  run(scale, 1, 0.5f);
  float eased = CurveHolder_Imp::Accelerated(0.5f);
  EXPECT_LT(eased, 0.5f);
  // 0.875 is the distance between the ends, 1 - 0.125.
  EXPECT_FLOAT_EQ(n.local_scale().x, 0.125f + 0.875f * eased);

  // An overshooting curve goes past the end on the way and settles on it.
  scale.set_curve([](float t) { return t < 1 ? 1.1f * t : 1.0f; });
  scale.reset_to_beginning();
  // The curve gives 1.1 * 0.95 = 1.045, so the scale is about 1.04. The next 0.1 s passes the end,
  // where the curve returns exactly 1.
  run(scale, 1, 0.95f);
  EXPECT_GT(n.local_scale().x, 1.0f);
  run(scale, 1, 0.1f);
  EXPECT_EQ(n.local_scale(), (Vec3{1, 1, 1}));
}

TEST(Tweens, WaitForTheirDelayAndLoopOrBounce) {
  engine::Node n{"N"};
  auto& pos = n.add_component<TweenPosition>();
  pos.set_from({0, 0, 0});
  pos.set_to({10, 0, 0});
  pos.set_duration(1);
  pos.set_delay(0.5f);
  pos.reset_to_beginning();
  pos.play_forward();
  run(pos, 1, 0.4f);
  EXPECT_EQ(n.local_position().x, 0);
  // 0.4 + 0.35 - 0.5 leaves 0.25 of the one-second run, hence 2.5 of 10.
  run(pos, 1, 0.35f);  // 0.25 s past the delay
  EXPECT_NEAR(n.local_position().x, 2.5f, 1e-4f);

  pos.set_delay(0);
  pos.set_style(TweenStyle::PingPong);
  pos.sample(0);
  pos.play_forward();
  // One second reaches the end and the other 0.25 runs back from it: 10 - 2.5 = 7.5.
  run(pos, 1, 1.25f);  // bounced off the end
  EXPECT_NEAR(n.local_position().x, 7.5f, 1e-4f);
  EXPECT_FALSE(pos.is_forward());
  EXPECT_TRUE(pos.is_playing());

  pos.set_style(TweenStyle::Loop);
  pos.sample(0);
  // The bounce left the tween running backwards, so the direction has to be set again.
  pos.play_forward();
  // Two whole rounds drop out and 0.25 of the third remains.
  run(pos, 1, 2.25f);
  EXPECT_NEAR(n.local_position().x, 2.5f, 1e-4f);
}

TEST(Tweens, FadeAPanelOrColourWidgets) {
  engine::Node n{"N"};
  auto& sprite = n.add_component<UISprite>();
  auto& colour = TweenColor::begin(n, 0.2f, Color{1, 0.5f, 0, 1});
  run(colour, 20);
  EXPECT_EQ(sprite.color(), (Color{1, 0.5f, 0, 1}));

  auto& fade = TweenAlpha::begin(n, 0.2f, 0.25f);
  run(fade, 20);
  EXPECT_EQ(sprite.alpha(), 0.25f);

  auto& panel = n.add_component<UIPanel>();  // a panel takes precedence
  auto& to_zero = TweenAlpha::begin(n, 0.2f, 0);
  // The start value is the new panel's alpha, not the sprite's 0.25.
  EXPECT_EQ(to_zero.from(), 1);
  run(to_zero, 20);
  EXPECT_EQ(panel.alpha(), 0);
  EXPECT_EQ(sprite.alpha(), 0.25f);
}

TEST(Tweens, GameTimeTweensStopWhenTheGameIsPaused) {
  engine::Node n{"N"};
  auto& pos = TweenPosition::begin(n, 0.5f, {100, 0, 0});
  pos.set_ignore_time_scale(false);
  // Real time passes but game time stands still, and this tween follows game time.
  run(pos, 10, kDt, 0);
  EXPECT_EQ(n.local_position().x, 0);
}

TEST(Tweens, RunInRealTimeUnderAnAttachedRootWhileTheTimeScaleIsZero) {
  engine::HeadlessConfig config;
  engine::Engine engine(std::make_unique<engine::HeadlessBackend>(config), 1);
  engine::Node holder{"Holder"};  // goes before the engine
  UIRoot& root = UIRoot::create(holder);
  root.attach(engine);
  engine.time().set_time_scale(0);

  engine::Node& popup = root.node().create_child("Popup");
  engine::Node& still = root.node().create_child("Still");
  auto& open = TweenScale::begin(popup, 0.3f, {1, 1, 1});
  open.set_from({0.125f, 0.125f, 0.125f});
  open.reset_to_beginning();
  auto& paused = TweenPosition::begin(still, 0.3f, {50, 0, 0});
  paused.set_ignore_time_scale(false);
  int done = 0;
  open.set_on_finished([&] { ++done; });

  engine.run(30);  // half a second of frames
  EXPECT_EQ(popup.local_scale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(still.local_position().x, 0);

  // Inactive nodes do not advance their tweens.
  popup.set_active(false);
  open.reset_to_beginning();
  open.play_forward();
  // Long enough to finish the 0.3 s tween again, so an unchanged count shows it never ran.
  engine.run(30);
  EXPECT_EQ(done, 1);
  root.detach();
}

}  // namespace
}  // namespace zintara::ui
