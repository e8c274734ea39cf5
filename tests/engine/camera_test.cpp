/*
 * Checks the camera's arithmetic against values worked out by hand, for a 1080 × 1920 screen. A
 * small rig puts a camera on a node, since position and rotation are read from the node while
 * size, viewport and filter amount sit on the camera. Mapping cases go from world to screen and
 * back, so the two directions must stay inverses. Colour cases cover the ends, the middle and bad
 * amounts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/camera.h"
#include "engine/node.h"

namespace zintara::engine {
namespace {

struct CameraRig {
  Node node{"Camera"};
  // A reference into node, so node has to be declared first: members are initialised in
  // declaration order.
  Camera& cam = node.add_component<Camera>();
};

TEST(Camera, ViewportMeasures) {
  CameraRig rig;
  rig.cam.orthographic_size = 16;
  rig.cam.viewport = {0.25f, 0.5f, 0.5f, 0.5f};
  Rect r = rig.cam.pixel_rect(1080, 1920);
  EXPECT_FLOAT_EQ(r.x, 270);
  EXPECT_FLOAT_EQ(r.y, 960);
  EXPECT_FLOAT_EQ(r.width, 540);
  EXPECT_FLOAT_EQ(r.height, 960);
  EXPECT_FLOAT_EQ(rig.cam.aspect(1080, 1920), 540.0f / 960.0f);
  // The scale follows the viewport's 960 px, not the screen's 1920: over 2 × 16 units of height
  // that gives 30 px a unit.
  EXPECT_FLOAT_EQ(rig.cam.pixels_per_unit(1080, 1920), 960.0f / 32.0f);
  rig.cam.orthographic_size = 0;  // a degenerate camera does not divide by zero
  EXPECT_EQ(rig.cam.pixels_per_unit(1080, 1920), 0);
  EXPECT_EQ(rig.cam.screen_to_world({10, 10}, 1080, 1920), (Vec2{0, 0}));
}

TEST(Camera, WorldAndScreenFollowTheCameraNode) {
  struct Case {
    Vec3 position;
    float rotation;
    Vec2 world, screen;
  };
  // 1080 × 1920, half height 16: 60 px a unit, centre (540, 960).
  for (const Case& c : {
           Case{{0, 0, -10}, 0, {0, 0}, {540, 960}},
           Case{{0, 0, -10}, 0, {9, -16}, {1080, 0}},
           Case{{2, 3, -10}, 0, {2, 4}, {540, 1020}},
           // Turning the camera 90° counter-clockwise turns the picture clockwise:
           // world +x points down the screen, world +y to the right.
           Case{{0, 0, -10}, 90, {1, 0}, {540, 900}},
           Case{{1, 1, -10}, 90, {1, 2}, {600, 960}},
       }) {
    CameraRig rig;
    rig.cam.orthographic_size = 16;
    rig.node.set_local_position(c.position);
    rig.node.set_local_rotation(c.rotation);
    // World (2, 4) seen from a camera at (2, 3) is one unit above centre, hence 960 + 60 = 1020;
    // screen y grows upwards.
    Vec2 s = rig.cam.world_to_screen(c.world, 1080, 1920);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.rotation;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.rotation;
    Vec2 back = rig.cam.screen_to_world(s, 1080, 1920);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  }
}

TEST(Camera, FilterMixesTowardsLumaAndKeepsAlpha) {
  struct Case {
    float amount;
    Color in, out;
  };
  const Color red{1, 0, 0, 0.5f};
  for (const Case& c : {
           // Red has luma 0.299. At amount 0.5 the red channel goes halfway from 1 to 0.299, which
           // is 0.6495, and the others from 0 to 0.1495. A NaN amount must leave the colour as it
           // was.
           Case{0, red, red},
           Case{1, red, {0.299f, 0.299f, 0.299f, 0.5f}},
           Case{0.5f, red, {0.6495f, 0.1495f, 0.1495f, 0.5f}},
           Case{1, {0.2f, 0.4f, 0.6f, 1}, {0.363f, 0.363f, 0.363f, 1}},
           Case{3, red, {0.299f, 0.299f, 0.299f, 0.5f}},  // held to [0, 1]
           Case{-1, red, red},
           Case{std::numeric_limits<float>::quiet_NaN(), red, red},
       }) {
    CameraRig rig;
    rig.cam.luminosity_amount = c.amount;
    Color f = rig.cam.filter(c.in);
    EXPECT_NEAR(f.r, c.out.r, 1e-5f) << c.amount;
    EXPECT_NEAR(f.g, c.out.g, 1e-5f) << c.amount;
    EXPECT_NEAR(f.b, c.out.b, 1e-5f) << c.amount;
    EXPECT_EQ(f.a, c.out.a);
  }
}

}  // namespace
}  // namespace zintara::engine
