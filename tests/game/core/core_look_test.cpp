// Pictures of real play on a phone screen, written to build/core-shots/ of
// the source tree: a player aiming (with the guide), a volley in flight and
// the game over in grey; with pixel probes so the look cannot silently break.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core_scene.h"
#include "game/core/game_states.h"
#include "game/input/control_guide_line.h"
#include "game/shooting/shooter.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

using engine::Vec3;

std::filesystem::path ShotDirectory() {
  auto dir =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
      "build" / "core-shots";
  std::filesystem::create_directories(dir);
  return dir;
}

// How far a picture is from grey: the largest channel spread of any pixel.
int MaxChroma(const engine::Image& image) {
  int most = 0;
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
    most = std::max(most, std::max({r, g, b}) - std::min({r, g, b}));
  }
  return most;
}

TEST(CoreLookTest, AimingVolleyAndGameOver) {
  testing::TempDir dir;
  testing::CoreScene scene(dir.path(), {3});
  const auto shots = ShotDirectory();
  auto capture = [&](const std::string& name) -> const engine::Image& {
    scene.backend().capture(scene.engine().cameras(), (shots / name).string());
    return scene.backend().last_picture();
  };
  int ready = 0;
  scene.core().set_callback_TurnReady([&] { ++ready; });
  scene.session().NewGame();
  // A few turns so the field has rows.
  for (int turn = 0; turn < 6; ++turn) {
    const int before = ready;
    ASSERT_TRUE(scene.RunUntil([&] { return ready > before; }));
    if (turn < 5) scene.AimFromLaunch(turn % 2 ? 60.0f : 115.0f);
  }
  ASSERT_TRUE(scene.RunUntil([&] { return ready >= 6; }));

  // Aiming: the finger is down and dragged; the guide shows.
  const Vec3 b = scene.LaunchPoint();
  const float r = 70 * engine::kDeg2Rad;
  // Press, drag over several frames and hold before the release.
  const Vec3 end = b + Vec3{std::cos(r), std::sin(r), 0} * 5;
  auto screen = [&](Vec3 p) { return scene.core().WorldToScreen(p).xy(); };
  scene.fingers().Down(screen(b));
  for (int i = 1; i <= 6; ++i)
    scene.fingers().Move(screen(b + (end - b) * (static_cast<float>(i) / 6)));
  scene.Frames(scene.fingers().pending() + 1);
  EXPECT_TRUE(scene.session().guideLine().transform_ShootLine().active_self());
  const engine::Image& aim = capture("aiming.png");
  ASSERT_FALSE(aim.empty());

  // Release: the volley flies.
  scene.fingers().Up(screen(end));
  scene.Frames(2);
  ASSERT_TRUE(scene.core().GetState() == InGame_Imp::_state_Moving());
  EXPECT_FALSE(scene.session().guideLine().transform_ShootLine().active_self());
  scene.Frames(40);
  EXPECT_FALSE(scene.session().shooter().ball_OnMove_List().empty());
  const engine::Image& volley = capture("volley.png");
  EXPECT_GT(MaxChroma(volley), 60);  // the field in colour

  // Game over: fade to grey, then the picture has no colour left.
  bool over = false;
  scene.session().set_onGameOver([&] { over = true; });
  scene.core().GameOver();
  scene.Frames(20);
  capture("game_over_fading.png");
  ASSERT_TRUE(scene.RunUntil([&] { return over; }, 300));
  scene.Frames(30);
  const engine::Image& grey = capture("game_over.png");
  EXPECT_LE(MaxChroma(grey), 3);
}

}  // namespace
}  // namespace zintara
