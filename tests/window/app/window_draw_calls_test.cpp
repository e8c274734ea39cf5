// A frame of play in a real window (GL under Xvfb) is as few draw calls as
// headless: the GUI, numbered bricks and a saved volley of 499 balls
// resumed in flight with their trails.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "data/game_status.h"
#include "data/user_data.h"
#include "engine/sdl/sdl_window_backend.h"
#include "game/core/game_scene.h"
#include "game/shooting/ball.h"
#include "game/shooting/shooter.h"
#include "support/temp_dir.h"
#include "ui/app/main_scene.h"

namespace zintara {
namespace {

using testing::MainScene;
using testing::TempDir;

TEST(WindowDrawCalls, AResumedVolleyWithTheGuiTakesAtMostTwelve) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  TempDir dir;
  MainScene::Options o;
  o.backend = [] {
    engine::WindowConfig config;
    config.width = 270;
    config.height = 480;
    return std::make_unique<engine::SdlWindowBackend>(config);
  };
  o.prepare = [] {
    auto s = std::make_shared<GameStatus>();
    s->_currentTurn = 499;
    s->_currentScore = 499;
    s->_ballCount = 250000;  // 499 bodies, the rest as power
    s->_shootStarted = true;
    s->_shootAngle = 50;
    for (int y = 4; y < 9; ++y)
      for (int x = 0; x < 6; ++x)
        s->_brickData_List->push_back(
            std::make_shared<BrickData>(BrickData{x, y, 100000 + x * 17 + y * 3}));
    UserData::set_GameStatus(s);
  };
  MainScene s(dir.path(), o);
  s.Frames(120);
  int flying = 0;
  for (const Ball* ball : s.main().scene().shooter().ball_List())
    if (ball->onMoving() && ball->trail().point_count() > 1) ++flying;
  ASSERT_GE(flying, 10);
  const engine::DrawStats stats = s.engine().backend().last_draw_stats();
  EXPECT_LE(stats.draw_calls, 12) << stats.batches << " batches";
  EXPECT_GE(stats.cameras, 2);
  EXPECT_GT(stats.triangles, flying * 6);
}

}  // namespace
}  // namespace zintara
