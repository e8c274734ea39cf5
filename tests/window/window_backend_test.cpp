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
  engine.add_frame_listener([&] { ++frames; });
  engine.run(10);
  EXPECT_EQ(frames, 10);
  EXPECT_GT(engine.time().real_time(), 0.0);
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
