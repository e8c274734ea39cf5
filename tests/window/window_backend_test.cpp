/*
 * Drives the SDL window backend through a real engine and checks what comes out: window sizes,
 * captured pixels, draw statistics and delivered events. The drawing cases hang renderers and a
 * camera under a root node, ask for a capture, run a frame and then read the picture or the
 * canvas's counts. System events go in through SDL_PushEvent; life cycle events must reach the
 * engine's listeners inside that call, while a key press is seen when the backend is polled. Cases
 * that need a window skip themselves when neither display variable is set, and one case takes the
 * display away to check the error.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/renderers.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/sdl_window_backend.h"
#include "engine/texture_atlas.h"
#include "support/pixel_probe.h"

namespace zintara::engine {
namespace {

// The window's engine with one camera over a root node, as the drawing cases start.
struct CameraWindow {
  // Members are initialised in the order they are declared, whatever the order of this list. The
  // reference in window must be bound while owned still holds the backend; the move into engine
  // hands over the pointer but leaves the object where it is, so the reference stays good.
  explicit CameraWindow(Color background)
      : owned(std::make_unique<SdlWindowBackend>(WindowConfig{})),
        window(*owned),
        engine(std::move(owned), 1),
        root(engine.scene().create_child("root")),
        cam(root.create_child("camera").add_component<Camera>()) {
    // Both root and cam refer to objects inside the engine's scene, so they are usable only while
    // engine lives.
    cam.root = &root;
    cam.background = background;
    engine.add_camera(&cam);
  }
  std::unique_ptr<SdlWindowBackend> owned;  // until the engine takes it
  SdlWindowBackend& window;
  Engine engine;
  Node& root;
  Camera& cam;
};

TEST(WindowBackend, OpensAPortraitWindowAndRunsFrames) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  std::unique_ptr<SdlWindowBackend> backend;
  ASSERT_NO_THROW(backend = std::make_unique<SdlWindowBackend>(WindowConfig{}));
  // Read before the move below, which leaves this pointer null.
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
  // The handle is kept for the whole run, because resetting one ends the listening, as the life
  // cycle case below checks.
  auto count = engine.add_frame_listener([&] { ++frames; });
  engine.run(10);
  EXPECT_EQ(frames, 10);
  EXPECT_GT(engine.time().real_time(), 0.0);
}

// Work meant to run beside the window's opening starts once SDL's video is
// up and before any window exists: a thread started earlier makes Xlib's
// start-up lock on every character it reads.
TEST(WindowBackend, TellsWhenVideoIsUpBeforeTheWindowOpens) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  WindowConfig config;
  // The callback runs inside the backend's constructor, so what it captures is declared first and
  // read only after construction.
  int calls = 0;
  bool video_up = false;
  std::vector<Uint32> windows_then;  // the ids of the windows open at the call
  config.video_started = [&] {
    ++calls;
    video_up = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // SDL2 has no call that lists its windows, so the ids are probed one by one; an id without a
    // window gives null.
    for (Uint32 id = 1; id < 4096; ++id)
      if (SDL_GetWindowFromID(id)) windows_then.push_back(id);
  };
  std::unique_ptr<SdlWindowBackend> backend;
  ASSERT_NO_THROW(backend = std::make_unique<SdlWindowBackend>(config));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(video_up);
  const Uint32 ours = SDL_GetWindowID(backend->sdl_window());
  ASSERT_NE(ours, 0u);
  // Only our own id is looked for, so a window left open by something else does not fail the case.
  EXPECT_EQ(std::count(windows_then.begin(), windows_then.end(), ours), 0);
}

// Two pixels are enough to tell the picture from its background: the centre lies in the red quad,
// and a pixel two rows from the top lies outside it, on the camera's blue.
TEST(WindowBackend, CapturesTheFrameItDrawsAtItsPixelSize) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  CameraWindow scene(Color{0, 0, 1});
  auto& quad = scene.root.create_child("quad").add_component<QuadRenderer>();
  quad.size = {2, 2};  // the middle fifth of the height
  quad.material = Material::make(Color{1, 0, 0});
  Image got;
  // The picture is handed over while a frame runs, so the request has to come before run(1).
  scene.engine.capture_frame([&](const Image& img) { got = img; });
  scene.engine.run(1);
  ASSERT_EQ(got.width, scene.engine.screen_width());
  ASSERT_EQ(got.height, scene.engine.screen_height());
  const zintara::testing::Rgba mid = zintara::testing::PixelAt(got, got.width / 2, got.height / 2);
  const zintara::testing::Rgba top = zintara::testing::PixelAt(got, got.width / 2, 2);
  // The limits are loose on purpose: they tell red from blue without depending on the renderer's
  // exact values.
  EXPECT_GT(mid.r, 200);
  EXPECT_LT(mid.b, 50);
  EXPECT_LT(top.r, 50);
  EXPECT_GT(top.b, 200);
  EXPECT_EQ(top.a, 255);
}

TEST(WindowBackend, FitsTheDisplayAndF11SwitchesFullScreen) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  // The display's bounds are needed before a backend exists, so video is started here. SDL counts
  // these starts, and the quit at the end gives back just this one.
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  // Taller than any display: the window opens at 9:16 within it.
  WindowConfig tall;
  // The request is 1:9, far from the expected shape, so a window that merely scaled it down would
  // fail the ratio check.
  tall.width = 1000;
  tall.height = 9000;
  SdlWindowBackend backend{tall};
  int w = 0, h = 0;
  SDL_GetWindowSize(backend.sdl_window(), &w, &h);
  EXPECT_LE(h, usable.h);
  // The tolerance allows for whole pixels: at a height of 1000, widths from 553 to 572 would pass.
  EXPECT_NEAR(static_cast<double>(w) / h, 9.0 / 16.0, 0.01);
  EXPECT_EQ(backend.windowed_width(), w);
  EXPECT_EQ(backend.windowed_height(), h);

  // The event names the window it belongs to, as a real key press would. It is only queued by the
  // push; the polls let the backend act on it and on what the switch sends afterwards.
  auto press_f11 = [&] {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    key.key.windowID = SDL_GetWindowID(backend.sdl_window());
    SDL_PushEvent(&key);
    InputBuilder input;
    for (int i = 0; i < 20; ++i) backend.poll(input);  // the resize events follow
  };
  press_f11();
  EXPECT_TRUE(backend.fullscreen());
  EXPECT_TRUE(SDL_GetWindowFlags(backend.sdl_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The size to come back to, and to remember, is the window's.
  EXPECT_EQ(backend.windowed_width(), w);
  EXPECT_EQ(backend.windowed_height(), h);
  press_f11();
  EXPECT_FALSE(backend.fullscreen());
  // The mask includes the bit for plain full screen, so zero here means that neither kind is left.
  EXPECT_FALSE(SDL_GetWindowFlags(backend.sdl_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace zintara::engine

namespace zintara::engine {
namespace {

// Last: it changes the process's environment.
TEST(WindowBackend, WithoutADisplaySaysWhatIsMissing) {
  // A null field means that the variable is removed, not set to an empty text.
  struct Case {
    const char* driver;
    const char* display;
  };
  const Case cases[] = {
      {"x11", ":987"},      // nothing listens there
      {nullptr, nullptr},   // no display named: SDL would settle on a driver that draws nowhere
      {"offscreen", ":0"},  // a driver that draws nowhere, asked for
      {"dummy", nullptr},
  };
  // With this variable left in place SDL could reach a Wayland display, and the cases below would
  // not be without one.
  unsetenv("WAYLAND_DISPLAY");
  for (const auto& c : cases) {
    c.driver ? setenv("SDL_VIDEODRIVER", c.driver, 1) : unsetenv("SDL_VIDEODRIVER");
    c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
    // The constructor must throw. If it returns, FAIL ends the test at once and the remaining
    // cases are not tried; an exception of another type is not caught here and fails the test
    // through gtest.
    try {
      SdlWindowBackend backend{WindowConfig{}};
      FAIL() << "a window opened without a display: " << (c.driver ? c.driver : "no driver");
    } catch (const std::runtime_error& e) {
      std::string what = e.what();
      // Both parts are required: what is missing, and the option that does without it.
      EXPECT_NE(what.find("no display"), std::string::npos) << what;
      EXPECT_NE(what.find("--headless"), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace zintara::engine

namespace zintara::engine {
namespace {

TEST(WindowBackend, ARenderResetRebuildsEveryTextureAndTheNextFrameIsWhole) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  CameraWindow scene(Color{0, 0, 1});
  auto& disc = scene.root.create_child("disc").add_component<DiscRenderer>();
  disc.material = Material::make(Color{1, 0, 0});
  for (Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
    SCOPED_TRACE(reset);
    // The first frame may upload, the second must find everything in place. This also brings the
    // second reset back to a steady state before its own counts are taken.
    scene.engine.run(2);
    const int textures = scene.window.canvas().last_stats().cached_textures;
    ASSERT_GT(textures, 0);
    EXPECT_EQ(scene.window.canvas().last_stats().uploads, 0);  // kept from frame to frame

    SDL_Event e{};
    e.type = reset;
    ASSERT_GE(SDL_PushEvent(&e), 0);
    Image got;
    scene.engine.capture_frame([&](const Image& img) { got = img; });
    scene.engine.run(1);
    // The count from before the reset is the measure: as many uploads as there were textures, so
    // none was kept and none was added.
    EXPECT_EQ(scene.window.canvas().last_stats().uploads, textures);
    ASSERT_FALSE(got.empty());
    // Rows follow one another with four bytes a pixel. In a picture of 270 by 480 the centre is
    // row 240, column 135, so its first byte is (240 * 270 + 135) * 4 = 259740. Byte 0 is red and
    // byte 2 is blue.
    const std::uint8_t* mid =
        &got.rgba[(static_cast<std::size_t>(got.height / 2) * got.width + got.width / 2) * 4];
    EXPECT_GT(mid[0], 200);
    EXPECT_LT(mid[2], 50);
  }
}

TEST(WindowBackend, LifeCycleEventsReachTheEngineWithinTheCallThatSendsThem) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  Engine engine(std::make_unique<SdlWindowBackend>(WindowConfig{}), 1);
  std::vector<AppEvent> seen;
  ListenerHandle listener = engine.add_app_event_listener([&](AppEvent e) { seen.push_back(e); });
  const std::pair<Uint32, AppEvent> cases[] = {
      {SDL_APP_WILLENTERBACKGROUND, AppEvent::WillEnterBackground},
      {SDL_APP_DIDENTERBACKGROUND, AppEvent::DidEnterBackground},
      {SDL_APP_TERMINATING, AppEvent::Terminating},
      {SDL_APP_WILLENTERFOREGROUND, AppEvent::WillEnterForeground},
      {SDL_APP_DIDENTERFOREGROUND, AppEvent::DidEnterForeground},
      {SDL_APP_LOWMEMORY, AppEvent::LowMemory},
  };
  for (const auto& [type, expected] : cases) {
    SDL_Event e{};
    e.type = type;
    ASSERT_GE(SDL_PushEvent(&e), 0);
    // No frame or poll comes between the push and this check, so the listener must already have
    // been called; it also guards back() on an empty vector.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), expected);
  }
  // One entry for each event sent: a doubled delivery would leave the last entry right but the
  // count too high.
  EXPECT_EQ(seen.size(), std::size(cases));
  engine.run(1);  // the queued copies are not handed out a second time
  EXPECT_EQ(seen.size(), std::size(cases));
  // After the reset the listener is gone, so one more event must leave the count as it was.
  listener.reset();
  SDL_Event e{};
  e.type = SDL_APP_LOWMEMORY;
  SDL_PushEvent(&e);
  EXPECT_EQ(seen.size(), std::size(cases));
}

}  // namespace
}  // namespace zintara::engine

namespace zintara::engine {
namespace {

// The window's renderer (GL under Xvfb) filters bilinearly: pictures drawn
// from an atlas page, between busy neighbours, look as drawn alone, and a
// frame of them is one draw call.
TEST(WindowBackend, AtlasPicturesLookAsDrawnAloneInOneDrawCall) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  CameraWindow scene(Color{0.9f, 0.9f, 0.9f});
  scene.cam.orthographic_size = 8;

  TextureAtlas::Config config;
  config.page_width = 256;
  config.page_height = 128;
  TextureAtlas atlas(config);
  // A pattern in which adjoining pixels differ strongly, alpha included, so a colour leaking in
  // from a neighbour would show. With seed 1 the first four bytes are 97, 150, 203 and, as 256
  // wraps at 253, 3.
  auto picture = [](int w, int h, int seed) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < img.rgba.size(); ++i)
      img.rgba[i] = static_cast<std::uint8_t>((i * 53 + static_cast<std::size_t>(seed) * 97) % 253);
    return img;
  };
  // placed[i] and alone[i] get the same size and seed, so they hold the same pixels. The
  // neighbours use other seeds and are kept in a vector so that they live as long as the pictures
  // they surround.
  std::vector<TexturePtr> placed, alone, neighbours;
  for (int i = 0; i < 3; ++i) {
    neighbours.push_back(atlas.make(picture(9, 12 + i, 50 + i)));
    placed.push_back(atlas.make(picture(14 + 5 * i, 12 + i, i)));
    // A null placement would mean the picture is not on a page, and the comparison would say
    // nothing about the atlas.
    ASSERT_NE(placed.back()->placement(), nullptr);
    neighbours.push_back(atlas.make(picture(14 + 5 * i, 7, 60 + i)));
    alone.push_back(std::make_shared<Texture>(picture(14 + 5 * i, 12 + i, i)));
  }
  std::vector<SpriteRenderer*> sprites;
  // Three columns by three rows, with odd ones turned and four sizes, so the filter has to blend
  // between pixels. Sprite 5 sits at column 2, row 1, near (3.04, -1.0), turned by 21 and 1.05 by
  // 0.9 in size.
  for (int i = 0; i < 9; ++i) {
    Node& n = scene.root.create_child("sprite");
    n.set_local_position(Vec2{-3.1f + (i % 3) * 3.07f, -4.3f + (i / 3) * 3.3f});
    n.set_local_rotation(i % 2 ? 21.0f : 0.0f);
    auto& s = n.add_component<SpriteRenderer>();
    s.material = Material::make(Color{1, 1, 1, 1});
    s.size = Vec2{0.7f, 0.6f} * (0.5f + static_cast<float>(i % 4));
    sprites.push_back(&s);
  }
  // Only the textures change between the two pictures; positions, sizes and materials stay, so a
  // difference can come only from where the pixels are stored.
  auto show = [&](const std::vector<TexturePtr>& textures) {
    for (std::size_t k = 0; k < sprites.size(); ++k)
      sprites[k]->material->texture = textures[k % 3];
    Image got;
    scene.engine.capture_frame([&](const Image& img) { got = img; });
    scene.engine.run(1);
    return got;
  };
  const Image from_atlas = show(placed);
  EXPECT_EQ(scene.window.last_draw_stats().draw_calls,
            3);  // the frame's clear, the camera's, the sprites
  const Image by_themselves = show(alone);
  // The two clears remain. The textures go round as 0, 1, 2, 0 and so on, so sprites made one
  // after another never share one, and the nine take nine calls.
  EXPECT_EQ(scene.window.last_draw_stats().draw_calls, 2 + 9);
  ASSERT_EQ(from_atlas.rgba.size(), by_themselves.rgba.size());
  int differ = 0, most = 0;
  for (std::size_t i = 0; i < from_atlas.rgba.size(); ++i) {
    // The bytes are widened to int before the subtraction, so a negative difference is kept and
    // abs sees its true size.
    const int d = std::abs(from_atlas.rgba[i] - by_themselves.rgba[i]);
    if (d > 0) ++differ;
    most = std::max(most, d);
  }
  // One step per channel is allowed for rounding, since the texture coordinates differ on a page;
  // differ is there only for the message.
  EXPECT_LE(most, 1) << differ << " channels differ";
}

}  // namespace
}  // namespace zintara::engine
