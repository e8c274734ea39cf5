// A frame of play in a real window (SDL's accelerated renderer, GL under
// Xvfb) is as few draw calls as headless, counted at SDL itself
// (support/sdl_draw_calls.h): the GUI, numbered bricks breaking and a saved
// volley of 499 balls resumed in flight with their trails, every frame. A
// low-memory warning and the renderer's resets drop every uploaded texture,
// the atlas pages included; the next frame is the same picture.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "data/game_status.h"
#include "data/user_data.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/sdl_window_backend.h"
#include "game/core/game_scene.h"
#include "game/shooting/ball.h"
#include "game/shooting/shooter.h"
#include "support/sdl_draw_calls.h"
#include "support/temp_dir.h"
#include "ui/app/main_scene.h"
#include "window/app/in_a_window.h"

namespace zintara {
namespace {

using testing::HasDisplay;
using testing::InAWindow;
using testing::MainScene;
using testing::TempDir;

int BallsInFlight(MainScene& s) {
  int n = 0;
  for (const Ball* ball : s.main().scene().shooter().ball_List())
    if (ball->onMoving() && ball->trail().point_count() > 1) ++n;
  return n;
}

TEST(WindowDrawCalls, AResumedVolleyWithTheGuiTakesAtMostTwelveEveryFrame) {
  if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  TempDir dir;
  MainScene::Options o = InAWindow();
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
            std::make_shared<BrickData>(BrickData{x, y, 300 + x * 17 + y * 3}));
    UserData::set_GameStatus(s);
  };
  MainScene s(dir.path(), o);
  ASSERT_TRUE(s.RunUntil([&] { return BallsInFlight(s) > 0; }));
  int most = 0, most_flying = 0;
  for (int frame = 0; frame < 400; ++frame) {
    testing::reset_sdl_draw_calls();
    s.Frames(1);
    const testing::SdlDrawCalls sdl = testing::sdl_draw_calls();
    const engine::DrawStats stats = s.engine().backend().last_draw_stats();
    const int flying = BallsInFlight(s);
    EXPECT_EQ(sdl.total, stats.draw_calls) << "frame " << frame;
    EXPECT_LE(sdl.total, 12) << "frame " << frame << ": " << stats.batches << " batches, " << flying
                             << " balls in flight";
    EXPECT_GE(stats.cameras, 2);
    EXPECT_GT(stats.triangles, flying * 6);
    most = std::max(most, sdl.total);
    most_flying = std::max(most_flying, flying);
  }
  EXPECT_GE(most_flying, 15);
  std::printf(
      "window: at most %d draw calls a frame in 400 frames, up to %d balls in flight "
      "(goal: at most 12)\n",
      most, most_flying);
}

TEST(WindowDrawCalls, AfterLowMemoryOrARenderResetTheNextFrameIsTheSamePicture) {
  if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  TempDir dir;
  MainScene s(dir.path(), InAWindow());
  ASSERT_TRUE(s.Settle());
  s.Frames(60);  // the title at rest
  const auto& window = dynamic_cast<engine::SdlWindowBackend&>(s.engine().backend());
  auto next_frame = [&] {
    engine::Image got;
    s.engine().capture_frame([&](const engine::Image& img) { got = img; });
    s.Frames(1);
    return got;
  };
  const engine::Image before = next_frame();
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(next_frame().rgba, before.rgba) << "the title is not at rest";
  for (Uint32 event : {Uint32{SDL_APP_LOWMEMORY}, Uint32{SDL_RENDER_TARGETS_RESET},
                       Uint32{SDL_RENDER_DEVICE_RESET}}) {
    SCOPED_TRACE(event);
    SDL_Event e{};
    e.type = event;
    ASSERT_GE(SDL_PushEvent(&e), 0) << SDL_GetError();
    const engine::Image after = next_frame();
    // Everything drawn was uploaded again, the atlas pages whole.
    EXPECT_EQ(window.canvas().last_stats().uploads, window.canvas().last_stats().cached_textures);
    ASSERT_EQ(after.rgba.size(), before.rgba.size());
    int differ = 0;
    for (std::size_t i = 0; i < after.rgba.size(); ++i) differ += after.rgba[i] != before.rgba[i];
    EXPECT_EQ(differ, 0);
    EXPECT_LE(window.last_draw_stats().draw_calls, 12);
  }
}

}  // namespace
}  // namespace zintara
