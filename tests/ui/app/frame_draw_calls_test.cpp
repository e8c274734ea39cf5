// The draw calls of a frame of play, counted by the real canvas: the GUI,
// a field of bricks with their numbers, and a volley of 499 balls in flight
// with their trails and shadows, in both palettes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/game_status.h"
#include "data/user_data.h"
#include "game/core/game_scene.h"
#include "game/shooting/ball.h"
#include "game/shooting/shooter.h"
#include "main_scene.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

using testing::MainScene;
using testing::TempDir;

constexpr int kMaxDrawCalls = 12;
// Enough for 499 bodies (the rest of the count merges into power).
constexpr int kVolleyCount = 250000;

// 30 bricks, each with its own number, too strong to break, above an open
// lower field for the balls to fly through.
std::shared_ptr<GameStatus> FullField() {
  auto s = std::make_shared<GameStatus>();
  s->_currentTurn = 499;
  s->_currentScore = 499;
  s->_ballCount = kVolleyCount;
  for (int y = 4; y < 9; ++y)
    for (int x = 0; x < 6; ++x)
      s->_brickData_List->push_back(
          std::make_shared<BrickData>(BrickData{x, y, 100000 + x * 17 + y * 3}));
  return s;
}

int BallsInFlight(MainScene& s) {
  int n = 0;
  for (const Ball* ball : s.main().scene().shooter().ball_List())
    if (ball->onMoving() && ball->trail().point_count() > 1) ++n;
  return n;
}

class FrameDrawCalls : public ::testing::TestWithParam<bool> {};

TEST_P(FrameDrawCalls, AVolleyWithItsTrailsAndTheGuiTakesAtMostTwelve) {
  const bool dark = GetParam();
  TempDir dir;
  MainScene::Options o;
  o.prepare = [dark] {
    UserData::set_OnDarkMode(dark);
    UserData::set_GameStatus(FullField());
  };
  MainScene s(dir.path(), o);
  ASSERT_TRUE(
      s.RunUntil([&] { return s.turnsReady > 0 && !s.main().sceneChanger().OnChanging(); }));
  ASSERT_EQ(s.main().scene().shooter().ball_List().size(), 499u);
  const engine::Vec3 p = s.main().scene().shooter().turnStartPosition();
  const float r = 50 * engine::kDeg2Rad;
  s.Swipe({p.x, p.y, 0}, engine::Vec3{p.x, p.y, 0} + engine::Vec3{std::cos(r), std::sin(r), 0} * 4);

  // Frames apart, while the bricks' numbers count down (new text each hit).
  for (int shot = 0; shot < 3; ++shot) {
    s.Frames(100);
    const int flying = BallsInFlight(s);
    ASSERT_GE(flying, 10);
    bool drawn = false;
    s.engine().capture_frame([&](const engine::Image& picture) { drawn = !picture.empty(); });
    s.Frames(1);
    ASSERT_TRUE(drawn);
    const engine::DrawStats stats = s.engine().backend().last_draw_stats();
    EXPECT_LE(stats.draw_calls, kMaxDrawCalls) << "frame " << shot << ", " << stats.batches
                                               << " batches over " << stats.cameras << " cameras";
    EXPECT_GE(stats.cameras, 2);  // the play field and the GUI
    // Every flying ball drew its disc and a ribbon of several quads.
    EXPECT_GT(stats.triangles, flying * 6);
  }
}

INSTANTIATE_TEST_SUITE_P(Palettes, FrameDrawCalls, ::testing::Bool(),
                         [](const auto& palette) { return palette.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace zintara
