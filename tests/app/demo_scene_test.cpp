// The staging scene headless: it draws its field and answers its keys from
// an input script, through the engine's own input path.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "demo/demo_scene.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/headless/input_script.h"
#include "engine/texture.h"
#include "game/color/color_set.h"
#include "support/pixel_probe.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

using demo::DemoKey;
using demo::DemoScene;

// Gives one JSON object on a line of its own, so that calls can be joined with + into a script.
// The name goes in unescaped and so must not hold a quote or a backslash.
std::string KeyLine(int frame, DemoKey key) {
  return "{\"frame\": " + std::to_string(frame) + ", \"type\": \"key\", \"key\": \"" +
         std::string(demo::KeyName(key)) + "\"}\n";
}

// Owns a headless engine and the staging scene on it. Frames are counted from the start of the
// run, and each call of Picture() uses one up, which matters when matching the script's frame
// numbers.
struct StagedRun {
  explicit StagedRun(const std::string& script, int w = 1080, int h = 1920) {
    engine::HeadlessConfig config;
    config.width = w;
    config.height = h;
    config.input = engine::InputScript::parse(script);
    engine = std::make_unique<engine::Engine>(
        std::make_unique<engine::HeadlessBackend>(std::move(config)), 7);
    scene = std::make_unique<DemoScene>(*engine, dir.path());
  }
  ~StagedRun() {
    // The scene is built on a reference to the engine, so it has to go first.
    scene.reset();
    engine.reset();
  }
  void Frames(int n) { engine->run(static_cast<std::uint64_t>(n)); }
  // The frame now, as the screen shows it.
  engine::Image Picture() {
    engine::Image out;
    // The callback writes into a local, so the capture has to be delivered by the run_frame()
    // below, before this function returns.
    engine->capture_frame([&out](const engine::Image& img) { out = img; });
    engine->run_frame();
    return out;
  }
  testing::TempDir dir;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<DemoScene> scene;
};

TEST(DemoScene, EveryKeyNameRoundTrips) {
  for (DemoKey k :
       {DemoKey::AimLeft, DemoKey::AimRight, DemoKey::Fire, DemoKey::MoreBalls, DemoKey::FewerBalls,
        DemoKey::NumbersUp, DemoKey::NumbersDown, DemoKey::NewLine, DemoKey::DarkMode,
        DemoKey::Speed, DemoKey::Power, DemoKey::Pause, DemoKey::Screenshot}) {
    DemoKey back;
    ASSERT_TRUE(demo::KeyFromName(demo::KeyName(k), back)) << demo::KeyName(k);
    EXPECT_EQ(back, k);
    // The input script must know the name too, or a key could round-trip here and still not be
    // usable in a script.
    EXPECT_TRUE(engine::IsKeyName(demo::KeyName(k))) << demo::KeyName(k);
  }
}

TEST(DemoScene, DrawsItsFieldAndAnswersItsKeysHeadless) {
  std::string script = KeyLine(2, DemoKey::AimLeft) + KeyLine(2, DemoKey::AimLeft) +
                       KeyLine(3, DemoKey::MoreBalls) + KeyLine(4, DemoKey::NumbersUp) +
                       KeyLine(5, DemoKey::NewLine) + KeyLine(6, DemoKey::DarkMode);
  StagedRun run(script);
  // Read before any frame has run; the first key comes at frame 2, so these are the untouched
  // starting values.
  const float aim = run.scene->aim();
  const int balls = run.scene->ballCount();
  const auto numbers = run.scene->brickNumbers();
  ASSERT_FALSE(numbers.empty());

  // The light field: its grey background, a brick's colour where a brick is.
  engine::Image light = run.Picture();  // frame 1
  ASSERT_EQ(light.width, 1080);
  // The same point is probed in the light and the dark picture, so only the theme can change its
  // colour.
  const engine::Vec2 corner = run.scene->camera().world_to_screen({0, 19}, 1080, 1920);
  EXPECT_TRUE(testing::Near(testing::PixelUnder(light, corner), ColorSet::Color_Background(), 3))
      << testing::Describe(testing::PixelUnder(light, corner));

  // Picture() has used frame 1, so five more reach frame 6, the last one with a key.
  run.Frames(5);  // frames 2 to 6
  // Two AimLeft presses share frame 2 and both count, 2 for each press.
  EXPECT_FLOAT_EQ(run.scene->aim(), aim + 4);
  EXPECT_EQ(run.scene->ballCount(), balls + 1);
  EXPECT_TRUE(run.scene->dark());
  // Every number went up by one, then the field moved down a row under a new line.
  EXPECT_EQ(run.scene->turn(), 26);
  const auto after = run.scene->brickNumbers();
  EXPECT_GT(after.size(), 0u);
  for (int n : after) EXPECT_GE(n, 1);
  engine::Image dark = run.Picture();
  // Color_Background() follows the current theme, so this call now gives the dark colour. The
  // check after it rules out the light grey, 230/255 = 0.9019608, in case the theme never
  // switched.
  EXPECT_TRUE(testing::Near(testing::PixelUnder(dark, corner), ColorSet::Color_Background(), 3))
      << testing::Describe(testing::PixelUnder(dark, corner));
  EXPECT_FALSE(testing::Near(testing::PixelUnder(dark, corner),
                             engine::Color{0.9019608f, 0.9019608f, 0.9019608f, 1}, 10));
}

TEST(DemoScene, AVolleyFliesPausesAndComesBackAndTheScreenshotKeyWritesAPicture) {
  std::string script = KeyLine(2, DemoKey::Fire) + KeyLine(40, DemoKey::Pause) +
                       KeyLine(41, DemoKey::Screenshot) + KeyLine(60, DemoKey::Pause);
  StagedRun run(script);
  // Stops one frame before the pause at frame 40, with the volley in the air.
  run.Frames(39);
  EXPECT_TRUE(run.scene->volleyRunning());
  EXPECT_GT(run.scene->flyingBalls(), 0);
  run.Frames(1);  // paused
  const int flying = run.scene->flyingBalls();
  // Frames 41 to 50: they take in the screenshot key, which must work while paused, and end before
  // the second Pause at frame 60.
  run.Frames(10);
  EXPECT_TRUE(run.scene->paused());
  EXPECT_EQ(run.scene->flyingBalls(), flying);
  ASSERT_EQ(run.scene->screenshots().size(), 1u);
  const std::filesystem::path shot = run.scene->screenshots().front();
  EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
  // Unpaused, the volley ends within a minute of frames and the count is kept.
  for (int i = 0; i < 3600 && run.scene->volleyRunning(); ++i) run.Frames(1);
  // The loop above also ends when its 3600 frames run out, so this tells a finished volley from a
  // timeout.
  EXPECT_FALSE(run.scene->volleyRunning());
  EXPECT_GE(run.scene->ballCount(), 24);
}

// The 1:1 screen shows the field on its 9:20 strip, black beside it.
TEST(DemoScene, AWideScreenShowsTheFieldOnAStrip) {
  // An empty script presses no key. At a height of 1080 the strip is 1080 * 9 / 20 = 486 wide;
  // centred, it spans x from 297 to 783, so x = 20 lies beside it and x = 540 on it.
  StagedRun run("", 1080, 1080);
  engine::Image img = run.Picture();
  EXPECT_TRUE(testing::Near(testing::PixelAt(img, 20, 540), engine::Color::black(), 2));
  EXPECT_TRUE(testing::Near(testing::PixelAt(img, 540, 200), ColorSet::Color_Background(), 3))
      << testing::Describe(testing::PixelAt(img, 540, 200));
}

}  // namespace
}  // namespace zintara
