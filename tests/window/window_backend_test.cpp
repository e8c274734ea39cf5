#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/renderers.h"
#include "engine/sdl/sdl_window_backend.h"

namespace zintara::engine {
namespace {

TEST(WindowBackend, OpensAPortraitWindowAndRunsFrames) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  std::unique_ptr<SdlWindowBackend> backend;
  ASSERT_NO_THROW(backend = std::make_unique<SdlWindowBackend>(WindowConfig{}));
  EXPECT_GT(backend->screen_height(), backend->screen_width());

  Engine engine(std::move(backend), 1);
  Node& root = engine.scene().create_child("root");
  Node& cam_node = root.create_child("camera");
  auto& cam = cam_node.add_component<Camera>();
  cam.root = &root;
  cam.background = Color{0.9f, 0.9f, 0.9f};
  engine.add_camera(&cam);
  auto& disc = root.create_child("disc").add_component<DiscRenderer>();
  disc.material = Material::make(Color{0.35f, 0.65f, 0.95f});
  int frames = 0;
  auto count = engine.add_frame_listener([&] { ++frames; });
  engine.run(10);
  EXPECT_EQ(frames, 10);
  EXPECT_GT(engine.time().real_time(), 0.0);
}

TEST(WindowBackend, CapturesTheFrameItDrawsAtItsPixelSize) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  Engine engine(std::make_unique<SdlWindowBackend>(WindowConfig{}), 1);
  Node& root = engine.scene().create_child("root");
  auto& cam = root.create_child("camera").add_component<Camera>();
  cam.root = &root;
  cam.background = Color{0, 0, 1};
  engine.add_camera(&cam);
  auto& quad = root.create_child("quad").add_component<QuadRenderer>();
  quad.size = {2, 2};  // the middle fifth of the height
  quad.material = Material::make(Color{1, 0, 0});
  Image got;
  engine.capture_frame([&](const Image& img) { got = img; });
  engine.run(1);
  ASSERT_EQ(got.width, engine.screen_width());
  ASSERT_EQ(got.height, engine.screen_height());
  auto px = [&](int x, int y) {
    return &got.rgba[(static_cast<std::size_t>(y) * got.width + x) * 4];
  };
  const std::uint8_t* mid = px(got.width / 2, got.height / 2);
  const std::uint8_t* top = px(got.width / 2, 2);
  EXPECT_GT(mid[0], 200);
  EXPECT_LT(mid[2], 50);
  EXPECT_LT(top[0], 50);
  EXPECT_GT(top[2], 200);
  EXPECT_EQ(top[3], 255);
}

}  // namespace
}  // namespace zintara::engine

namespace zintara::engine {
namespace {

TEST(WindowBackend, WithoutADisplaySaysWhatIsMissing) {
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("DISPLAY", ":987", 1);  // nothing listens there
  try {
    SdlWindowBackend backend{WindowConfig{}};
    FAIL() << "a window opened without a display";
  } catch (const std::runtime_error& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("no display"), std::string::npos) << what;
    EXPECT_NE(what.find("--headless"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace zintara::engine
