// The draw calls of a frame of play, counted twice: by the real canvas and
// at SDL itself (support/sdl_draw_calls.h passes every drawing call through
// a counter). The GUI, a field of numbered bricks and a saved volley of 499
// balls resumed in flight with their trails and shadows, frame after frame
// while the bricks' numbers count down (new text on every hit) or the
// bricks break (debris clipped to the field, falling out of it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "data/game_status.h"
#include "data/user_data.h"
#include "game/core/game_scene.h"
#include "game/shooting/ball.h"
#include "game/shooting/shooter.h"
#include "main_scene.h"
#include "support/sdl_draw_calls.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

using testing::MainScene;
using testing::TempDir;

constexpr int kMaxDrawCalls = 12;
// Enough for 499 bodies (the rest of the count merges into power).
constexpr int kVolleyCount = 250000;

// 30 bricks, each with its own number, above an open lower field for the
// balls to fly through, and the volley already launched at 50 degrees.
std::shared_ptr<GameStatus> FullField(int hp) {
  auto s = std::make_shared<GameStatus>();
  s->_currentTurn = 499;
  s->_currentScore = 499;
  s->_ballCount = kVolleyCount;
  s->_shootStarted = true;
  s->_shootAngle = 50;
  for (int y = 4; y < 9; ++y)
    for (int x = 0; x < 6; ++x)
      s->_brickData_List->push_back(
          std::make_shared<BrickData>(BrickData{x, y, hp + x * 17 + y * 3}));
  return s;
}

int BallsInFlight(MainScene& s) {
  int n = 0;
  for (const Ball* ball : s.main().scene().shooter().ball_List())
    if (ball->onMoving() && ball->trail().point_count() > 1) ++n;
  return n;
}

struct FrameCase {
  const char* name;
  bool dark;
  int width, height;
  int hp;  // of the weakest brick
};

class FrameDrawCalls : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameDrawCalls, AVolleyWithItsTrailsAndTheGuiTakesAtMostTwelve) {
  const FrameCase& c = GetParam();
  TempDir dir;
  MainScene::Options o;
  o.width = c.width;
  o.height = c.height;
  o.prepare = [&c] {
    UserData::set_OnDarkMode(c.dark);
    UserData::set_GameStatus(FullField(c.hp));
  };
  MainScene s(dir.path(), o);
  ASSERT_TRUE(s.RunUntil([&] { return BallsInFlight(s) > 0; }));
  ASSERT_EQ(s.main().scene().shooter().ball_List().size(), 499u);

  // Every 10th frame until the volley is over; the headless backend draws
  // only the frames it is asked to capture, so SDL's calls in that frame
  // are the frame's own.
  int most = 0, most_flying = 0, frames = 0;
  for (int frame = 0; frame < 1500; frame += 10) {
    s.Frames(9);
    const int flying = BallsInFlight(s);
    if (flying == 0) break;
    bool drawn = false;
    s.engine().capture_frame([&](const engine::Image& picture) { drawn = !picture.empty(); });
    testing::reset_sdl_draw_calls();
    s.Frames(1);
    const testing::SdlDrawCalls sdl = testing::sdl_draw_calls();
    ASSERT_TRUE(drawn);
    const engine::DrawStats stats = s.engine().backend().last_draw_stats();
    EXPECT_EQ(sdl.total, stats.draw_calls) << "frame " << frame;
    EXPECT_LE(sdl.total, kMaxDrawCalls)
        << "frame " << frame << ": " << sdl.geometry << " geometry calls, " << sdl.fills
        << " fills, " << sdl.copies << " copies, " << sdl.outlines << " outlines; " << stats.batches
        << " batches over " << stats.cameras << " cameras, " << flying << " balls in flight";
    EXPECT_GE(stats.cameras, 2);  // the play field and the GUI
    // Every flying ball drew its disc and a ribbon of several quads.
    EXPECT_GT(stats.triangles, flying * 6);
    most = std::max(most, sdl.total);
    most_flying = std::max(most_flying, flying);
    ++frames;
  }
  EXPECT_GE(frames, 20);
  EXPECT_GE(most_flying, 15);
  std::printf(
      "%s: at most %d draw calls a frame in %d frames of the volley, up to %d balls "
      "in flight (goal: at most %d)\n",
      c.name, most, frames, most_flying, kMaxDrawCalls);
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameDrawCalls,
                         ::testing::Values(FrameCase{"Light", false, 1080, 1920, 100000},
                                           FrameCase{"Dark", true, 1080, 1920, 100000},
                                           FrameCase{"TallLight", false, 1242, 2688, 100000},
                                           FrameCase{"SmallDark", true, 720, 1280, 100000},
                                           FrameCase{"BreakingLight", false, 1080, 1920, 30},
                                           FrameCase{"BreakingDark", true, 1080, 1920, 300}),
                         [](const auto& screen) { return std::string(screen.param.name); });

}  // namespace
}  // namespace zintara
