#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/font_paths.h"
#include "engine/headless/headless_backend.h"
#include "engine/image_io.h"
#include "engine/renderers.h"
#include "support/pixel_probe.h"
#include "support/temp_dir.h"

namespace zintara::engine {
namespace {

using zintara::testing::Rgba;

Rgba pixel(const Image& img, int x, int y_from_bottom) {
  return zintara::testing::PixelAt(img, x, img.height - 1 - y_from_bottom);
}

bool near(Rgba p, Color c, int tolerance = 3) {
  return zintara::testing::Near(p, c, tolerance);
}

// The backdrop, a blue disc, an orange rounded box and a Hangul label, at
// known world places under a camera showing 32 units of height.
class HeadlessScene : public ::testing::Test {
 protected:
  const Color background{0.9019608f, 0.9019608f, 0.9019608f};
  const Color blue{0.355f, 0.655f, 0.955f};
  const Color orange{0.953f, 0.619f, 0.453f};
  const Color ink{0.0627451f, 0.0627451f, 0.0627451f};

  // A folder of its own: test runs of other checkouts may run at the same time.
  zintara::testing::TempDir tmp;
  std::filesystem::path dir = tmp.path();
  HeadlessBackend* backend = nullptr;
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    std::filesystem::create_directories(dir);
    HeadlessConfig config;
    config.width = 1080;
    config.height = 1920;
    config.screenshots[3] = (dir / "frame3.png").string();
    auto b = std::make_unique<HeadlessBackend>(std::move(config));
    backend = b.get();
    engine = std::make_unique<Engine>(std::move(b), 1);

    Node& root = engine->scene().create_child("field");
    Node& cam_node = root.create_child("camera");
    cam_node.set_local_position(Vec3{0, 0, -10});
    auto& cam = cam_node.add_component<Camera>();
    cam.orthographic_size = 16;  // 60 px a unit on 1920 px
    cam.background = background;
    cam.root = &root;
    engine->add_camera(&cam);

    Node& disc_node = root.create_child("disc");
    disc_node.set_local_position(Vec3{-4, 6, 0});
    auto& disc = disc_node.add_component<DiscRenderer>();
    disc.radius = 2;
    disc.material = Material::make(blue);

    Node& box_node = root.create_child("box");
    box_node.set_local_position(Vec3{4, 6, 0});
    auto& box = box_node.add_component<RoundedBoxRenderer>();
    box.size = {2.9f * 2, 1.9f * 2};
    box.corner_radius = 0.6f;
    box.material = Material::make(orange);

    Node& label_node = root.create_child("label");
    label_node.set_local_position(Vec3{0, -4, 0});
    auto& label = label_node.add_component<TextLabel>();
    label.font = Font::load(font_path(FontFace::KoreanBold));
    label.text = "안녕하세요";
    label.size = 3;
    label.color = ink;
  }

  // World (x, y) to screen pixels for this camera.
  static std::pair<int, int> px(float x, float y) {
    return {static_cast<int>(540 + x * 60), static_cast<int>(960 + y * 60)};
  }
};

TEST_F(HeadlessScene, ScreenshotShowsTheShapesAndHangulWhereTheyWereDrawn) {
  engine->run(3);
  ASSERT_TRUE(std::filesystem::exists(dir / "frame3.png"));
  auto png = load_png((dir / "frame3.png").string());
  ASSERT_TRUE(png.has_value());
  const Image& img = *png;
  ASSERT_EQ(img.width, 1080);
  ASSERT_EQ(img.height, 1920);

  auto [dx, dy] = px(-4, 6);
  EXPECT_TRUE(near(pixel(img, dx, dy), blue));
  EXPECT_TRUE(near(pixel(img, dx + 130, dy), background));  // just outside r = 120 px
  auto [bx, by] = px(4, 6);
  EXPECT_TRUE(near(pixel(img, bx, by), orange));
  // The outer tip of the rounded top-right corner stays background.
  EXPECT_TRUE(near(pixel(img, bx + 174 - 2, by + 114 - 2), background));
  EXPECT_TRUE(near(pixel(img, bx + 174 - 40, by + 114 - 8), orange));

  // Glyph ink inside the label's box, none well beside it.
  auto [lx, ly] = px(0, -4);
  int ink_inside = 0, ink_beside = 0;
  for (int y = ly - 80; y < ly + 80; y += 2)
    for (int x = 0; x < 1080; x += 2) {
      bool dark = pixel(img, x, y).r < 120;
      if (std::abs(x - lx) < 300)
        ink_inside += dark;
      else if (std::abs(x - lx) > 480)
        ink_beside += dark;
    }
  EXPECT_GT(ink_inside, 200);
  EXPECT_EQ(ink_beside, 0);
}

TEST_F(HeadlessScene, OnlyTheFramesAskedForAreDrawn) {
  engine->run(2);
  EXPECT_TRUE(backend->last_picture().empty());
  engine->run_frame();
  EXPECT_FALSE(backend->last_picture().empty());
}

TEST(HeadlessBackend, FramesAreExactlyOneSixtiethAndNeedNoDisplay) {
  Engine engine(std::make_unique<HeadlessBackend>(HeadlessConfig{}), 1);
  engine.run(120);
  EXPECT_NEAR(engine.time().real_time(), 2.0, 1e-5);
  EXPECT_EQ(engine.screen_width(), 1080);
}

// The script's wait lines run the network wait before their frames' input
// and updates, and only those.
TEST(HeadlessBackendWait, RunsTheNetworkWaitBeforeTheFramesItHolds) {
  HeadlessConfig config;
  config.width = 90;
  config.height = 160;
  config.input = InputScript::parse(
      "{\"frame\": 2, \"type\": \"wait\", \"until\": \"network\", \"frames\": 2}\n"
      "{\"frame\": 6, \"type\": \"wait\", \"until\": \"network\"}\n");
  auto made = std::make_unique<HeadlessBackend>(std::move(config));
  HeadlessBackend& backend = *made;
  Engine engine(std::move(made), 1);
  std::vector<std::uint64_t> waited;
  std::uint64_t updated = 0;
  auto listener = engine.add_frame_listener([&] { updated = backend.frame(); });
  backend.set_network_wait([&] {
    EXPECT_EQ(updated, backend.frame() - 1);  // before this frame's updates
    waited.push_back(backend.frame());
  });
  engine.run(8);
  EXPECT_EQ(waited, (std::vector<std::uint64_t>{2, 3, 6}));
}

}  // namespace
}  // namespace zintara::engine
