// Reading back the finished frame: its size, its orientation, which frame it
// is, and the PNG bytes made from it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/image_io.h"
#include "engine/renderers.h"
#include "fake_backend.h"
#include "support/log_capture.h"
#include "support/pixel_probe.h"
#include "support/temp_dir.h"

namespace zintara::engine {
namespace {

constexpr int kW = 320, kH = 480;  // 60 px a unit under a half-height of 4
const Color kBackground{0.2f, 0.4f, 0.6f};
const Color kRed{1, 0, 0};
const Color kGreen{0, 1, 0};

using zintara::testing::Rgba;
Rgba at(const Image& img, int x, int row_from_top) {
  return zintara::testing::PixelAt(img, x, row_from_top);
}
bool near(Rgba p, Color c) {
  // Allows 2 of 255 a channel for rounding, but alpha must be exactly opaque.
  return zintara::testing::Near(p, c, 2) && p.a == 255;
}

// A 2 × 1 unit rectangle in the upper half of the screen: pixels x 100…219,
// rows 90…149 from the top.
class Capture : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessConfig config;
    config.width = kW;
    config.height = kH;
    // The key is the frame number: frame 2 is written to disk, and tests that read it back must
    // run at least that far.
    config.screenshots[2] = (dir / "frame2.png").string();
    auto b = std::make_unique<HeadlessBackend>(std::move(config));
    // The engine takes ownership on the next line, so this plain pointer is valid only while
    // engine lives.
    backend = b.get();
    engine = std::make_unique<Engine>(std::move(b), 1);
    Node& root = engine->scene().create_child("field");
    Node& cam_node = root.create_child("camera");
    cam_node.set_local_position(Vec3{0, 0, -10});
    auto& cam = cam_node.add_component<Camera>();
    cam.orthographic_size = 4;
    cam.background = kBackground;
    cam.root = &root;
    engine->add_camera(&cam);
    Node& quad_node = root.create_child("quad");
    // Two units up is 2 × 60 = 120 px above the middle row 240, so the quad is centred on row 120
    // from the top. Its 2 × 1 units make 120 × 60 px.
    quad_node.set_local_position(Vec3{0, 2, 0});
    quad = &quad_node.add_component<QuadRenderer>();
    quad->size = {2, 1};
    quad->material = Material::make(kRed);
  }

  // Declared before the engine so that the folder outlives it; members are destroyed in reverse
  // order.
  zintara::testing::TempDir dir;
  HeadlessBackend* backend = nullptr;
  std::unique_ptr<Engine> engine;
  QuadRenderer* quad = nullptr;
};

TEST_F(Capture, HoldsTheFrameAsDrawnAtTheScreenSizeTopRowFirst) {
  std::vector<Image> got;
  // The callback runs inside run_frame(), and the picture is copied out because only a reference
  // is handed over.
  engine->capture_frame([&](const Image& img) { got.push_back(img); });
  engine->run_frame();
  ASSERT_EQ(got.size(), 1u);
  const Image& img = got[0];
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);
  ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(kW) * kH * 4);
  EXPECT_TRUE(near(at(img, 160, 120), kRed));
  // Two pixels inside the quad's corner, while the background probes lie a few pixels outside its
  // edges. Together they pin size and place without testing the edge pixels themselves.
  EXPECT_TRUE(near(at(img, 102, 92), kRed));
  EXPECT_TRUE(near(at(img, 217, 147), kRed));
  EXPECT_TRUE(near(at(img, 95, 120), kBackground));
  EXPECT_TRUE(near(at(img, 160, 155), kBackground));
  // The mirrored place (bottom half) is background: rows are not flipped.
  EXPECT_TRUE(near(at(img, 160, kH - 1 - 120), kBackground));
  EXPECT_TRUE(near(at(img, 0, 0), kBackground));
  EXPECT_TRUE(near(at(img, kW - 1, kH - 1), kBackground));
}

TEST_F(Capture, IsTheFrameOfTheRequestAndALaterRequestGetsTheNextFrame) {
  // The colour changes every frame in the per-frame step, before rendering.
  int frame = 0;
  // Added before the listeners below, which read frame and rely on it having been counted up
  // already in the same pass.
  auto paint = engine->add_frame_listener([&] {
    ++frame;
    // Odd frames are red and even ones green, so the colour alone tells which frame a picture
    // shows.
    quad->material->color = frame % 2 ? kRed : kGreen;
  });
  std::vector<std::pair<int, Rgba>> got;  // frame answered in, centre pixel
  std::vector<std::string> order;
  auto ask = engine->add_frame_listener([&] {
    if (frame != 3) return;
    engine->capture_frame([&](const Image& img) {
      order.push_back("capture " + std::to_string(frame));
      got.emplace_back(frame, at(img, 160, 120));
      // Asked for after frame 3 was drawn: frame 4 answers.
      engine->capture_frame(
          [&](const Image& next) { got.emplace_back(frame, at(next, 160, 120)); });
    });
    // Asked for after the capture in the same frame, so "wait" has to come after "capture 3" in
    // the order.
    engine->at_end_of_frame([&] { order.push_back("wait"); });
  });
  auto wait = engine->add_frame_listener([&] {
    if (frame == 2) engine->at_end_of_frame([&] { order.push_back("wait 2"); });
  });
  // One frame more than the last answer needs, so a request answered twice would show up as a
  // third entry.
  engine->run(5);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].first, 3);
  EXPECT_TRUE(near(got[0].second, kRed));
  EXPECT_EQ(got[1].first, 4);
  EXPECT_TRUE(near(got[1].second, kGreen));
  // Waits and captures run in the order asked for.
  EXPECT_EQ(order, (std::vector<std::string>{"wait 2", "capture 3", "wait"}));
}

TEST_F(Capture, EveryRequestOfAFrameIsAnsweredAndAScreenshotOfThatFrameIsStillWritten) {
  // Grows only when the picture has the quad's red at its centre, so 2 means that both requests
  // got the drawn frame, not merely that both were called.
  int answered = 0;
  engine->run_frame();
  EXPECT_TRUE(backend->last_picture().empty());  // frame 1: nothing asked, nothing drawn
  // Both are asked for between frames, so frame 2 answers them, the same frame that SetUp marks
  // for a screenshot.
  for (int i = 0; i < 2; ++i)
    engine->capture_frame([&](const Image& img) { answered += near(at(img, 160, 120), kRed); });
  engine->run_frame();
  EXPECT_EQ(answered, 2);
  auto png = load_png((dir / "frame2.png").string());
  ASSERT_TRUE(png.has_value());
  EXPECT_TRUE(near(at(*png, 160, 120), kRed));
}

TEST(CaptureWithoutReadBack, TheRequestIsAnsweredWithAnEmptyPictureAndLogged) {
  zintara::testing::LogCapture log;
  // The fake backend draws nothing and has no override for reading a frame back, so the request
  // takes the fallback path.
  Engine engine(std::make_unique<testing::FakeBackend>(), 1);
  int calls = 0;
  bool empty = false;
  engine.capture_frame([&](const Image& img) {
    ++calls;
    empty = img.empty();
  });
  // The second frame shows that a failed request is dropped, not tried again.
  engine.run(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(empty);
  EXPECT_TRUE(log.contains("could not be read back"));
}

TEST(EncodePng, RoundTripsThePixelsWithOrWithoutAnAlphaChannel) {
  Image img;
  img.width = 3;
  img.height = 2;
  // Only the fifth pixel, (40, 50, 60, 128), is not opaque; it is the one that tells the two
  // encodings apart.
  img.rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,
              10,  20, 30, 255, 40, 50,  60, 128, 70, 80, 90,  255};
  zintara::testing::TempDir dir;
  for (bool alpha : {true, false}) {
    SCOPED_TRACE(alpha ? "RGBA" : "RGB");
    auto bytes = encode_png(img, alpha);
    ASSERT_TRUE(bytes.has_value());
    // The 8-byte signature and the 25-byte IHDR chunk make 33 bytes. The colour type is at 8 + 4
    // (length) + 4 (type) + 8 (width and height) + 1 (bit depth) = 25.
    ASSERT_GT(bytes->size(), 33u);
    // IHDR colour type: 6 = RGBA, 2 = RGB.
    EXPECT_EQ((*bytes)[25], alpha ? 6 : 2);
    auto path = dir / (alpha ? "a.png" : "b.png");
    {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      ASSERT_EQ(std::fwrite(bytes->data(), 1, bytes->size(), f), bytes->size());
      // Must be closed before load_png opens the path, or buffered bytes might not be in the file
      // yet.
      std::fclose(f);
    }
    auto back = load_png(path.string());
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->width, 3);
    ASSERT_EQ(back->height, 2);
    for (std::size_t i = 0; i < img.rgba.size(); ++i) {
      // Every fourth byte is alpha. Without an alpha channel it comes back as 255, so byte 19
      // changes from 128 to 255 while the colour bytes stay the same.
      std::uint8_t want = (!alpha && i % 4 == 3) ? 255 : img.rgba[i];
      EXPECT_EQ(back->rgba[i], want) << "byte " << i;
    }
  }
  // An image with no pixels yields no bytes at all, so callers have to check the result before
  // using it.
  EXPECT_FALSE(encode_png(Image{}).has_value());
}

}  // namespace
}  // namespace zintara::engine
