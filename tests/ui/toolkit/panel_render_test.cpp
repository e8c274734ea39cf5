// Panels as they reach the screen: alpha through nested panels, a hard clip
// that cuts a sprite at its edge, and a soft clip that fades it. Probed in
// software-rendered pictures of the GUI camera alone (over black).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/headless/headless_backend.h"
#include "support/pixel_probe.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_sprite.h"
#include "ui_scene.h"

namespace zintara::ui {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

class PanelRender : public ::testing::Test {
 protected:
  static constexpr int kW = 1080, kH = 1920;  // 1.5 px a unit

  UISprite& sprite(engine::Node& parent, Vec3 pos, Vec2 size, Color color) {
    engine::Node& n = parent.create_child();
    n.set_local_position(pos);
    auto& s = n.add_component<UISprite>();
    s.set_size(size);
    s.set_color(color);
    return s;
  }
  UIPanel& panel(engine::Node& n) { return n.add_component<UIPanel>(); }
  void capture() { ASSERT_TRUE(backend.capture({&ui.root.camera()})); }
  // Red channel (0..255) at a point in interface units.
  int red(Vec2 ui_pos) const {
    return zintara::testing::PixelUnder(backend.last_picture(), ui.px(ui_pos)).r;
  }

  testing::UiScene ui{kW, kH};
  engine::HeadlessBackend backend{engine::HeadlessConfig{}};
};

TEST_F(PanelRender, PanelAlphaMultipliesThroughNestedPanels) {
  engine::Node& outer = ui.node({0, 0, 0});
  panel(outer).set_alpha(0.5f);
  engine::Node& inner = ui.node({0, 0, 0}, &outer);
  panel(inner).set_alpha(0.5f);
  sprite(outer, {-200, 0, 0}, {100, 100}, Color::white());
  sprite(inner, {200, 0, 0}, {100, 100}, Color::white());
  auto& own = sprite(ui.root.node(), {0, 300, 0}, {100, 100}, Color::white());
  own.set_alpha(0.25f);
  capture();
  EXPECT_NEAR(red({-200, 0}), 128, 2);
  EXPECT_NEAR(red({200, 0}), 64, 2);
  EXPECT_NEAR(red({0, 300}), 64, 2);
  EXPECT_EQ(red({0, -300}), 0);
}

TEST_F(PanelRender, AHardClipCutsAChildAtTheEdge) {
  engine::Node& clip = ui.node({0, 0, 0});
  auto& p = panel(clip);
  p.set_clipping(Clipping::SoftClip);
  p.set_clip_region({0, 0, 200, 200});
  // x −50..250: half of it outside the clip's right edge at 100.
  sprite(clip, {100, 0, 0}, {300, 100}, Color{1, 0, 0, 1});
  capture();
  EXPECT_EQ(red({0, 0}), 255);
  EXPECT_EQ(red({99, 0}), 255);
  EXPECT_EQ(red({101, 0}), 0);
  EXPECT_EQ(red({200, 0}), 0);
  // The edge is exact to the pixel: column 540 + 150 is the first outside.
  Vec2 edge = ui.px({100, 0});
  EXPECT_FLOAT_EQ(edge.x, 690);
  EXPECT_EQ(red(ui.root.screen_to_world({689.5f, edge.y})), 255);
  EXPECT_EQ(red(ui.root.screen_to_world({690.5f, edge.y})), 0);

  // A clip of no height shows nothing (a shut drawer).
  p.set_clip_region({0, 0, 200, 0});
  capture();
  EXPECT_EQ(red({0, 0}), 0);
  // No clipping: all of it.
  p.set_clipping(Clipping::None);
  capture();
  EXPECT_EQ(red({200, 0}), 255);
}

TEST_F(PanelRender, ASoftClipFadesOverItsSoftness) {
  engine::Node& clip = ui.node({0, 0, 0});
  auto& p = panel(clip);
  p.set_clipping(Clipping::SoftClip);
  p.set_clip_region({0, 0, 200, 200});
  p.set_clip_softness({40, 0});
  sprite(clip, {100, 0, 0}, {300, 300}, Color{1, 0, 0, 1});  // past the clip in y too
  capture();
  EXPECT_EQ(red({0, 0}), 255) << "inside the ramp's start: untouched";
  EXPECT_EQ(red({55, 0}), 255);
  EXPECT_NEAR(red({80, 0}), 128, 8) << "halfway down the ramp";
  EXPECT_LT(red({98, 0}), 20);
  EXPECT_EQ(red({110, 0}), 0);
  int last = 256;
  for (float x = 60; x < 100; x += 2) {
    int r = red({x, 0});
    EXPECT_LE(r, last) << "fades steadily at x = " << x;
    last = r;
  }
  // The left edge of the clip lies in the sprite's middle too: it fades
  // there from −100 (0) to −60 (full); the sprite starts at −50.
  EXPECT_EQ(red({-45, 0}), 255);

  // Vertical softness only: the hard axis is cut, the soft one fades.
  p.set_clip_softness({0, 50});
  capture();
  EXPECT_EQ(red({99, 0}), 255);
  EXPECT_EQ(red({101, 0}), 0);
  EXPECT_NEAR(red({0, 100 - 25}), 128, 8);
}

TEST_F(PanelRender, NestedClipsIntersect) {
  engine::Node& outer = ui.node({0, 0, 0});
  auto& a = panel(outer);
  a.set_clipping(Clipping::SoftClip);
  a.set_clip_region({0, 0, 400, 400});
  engine::Node& inner = ui.node({150, 0, 0}, &outer);
  auto& b = panel(inner);
  b.set_clipping(Clipping::SoftClip);
  b.set_clip_region({0, 0, 200, 200});  // 50..250: the outer ends at 200
  sprite(inner, {0, 0, 0}, {600, 600}, Color{1, 0, 0, 1});
  capture();
  EXPECT_EQ(red({40, 0}), 0);
  EXPECT_EQ(red({60, 0}), 255);
  EXPECT_EQ(red({195, 0}), 255);
  EXPECT_EQ(red({205, 0}), 0);
}

// The soft clip's triangle splitting, without a renderer.
TEST(SoftClipSplit, VerticesTakeTheRampAndNothingOutsideSurvives) {
  engine::DrawList list;
  list.begin(nullptr, 1);
  engine::ClipRect clip{{0, 0}, {100, 100}, {20, 0}};
  list.set_clip(clip);
  const engine::Affine2 id{};
  list.add_rect(nullptr, id, {-50, 10}, {150, 90}, {0, 0}, {1, 1}, Color{1, 1, 1, 1});
  ASSERT_EQ(list.batches().size(), 1u);
  const engine::DrawBatch& b = list.batches()[0];
  EXPECT_TRUE(b.clipped);
  float area = 0;
  for (std::uint32_t i = 0; i < b.index_count; i += 3) {
    const auto& v = list.vertices();
    const engine::DrawVertex* t[3];
    for (int k = 0; k < 3; ++k) t[k] = &v[b.first_vertex + list.indices()[b.first_index + i + k]];
    for (auto* p : t) {
      EXPECT_GE(p->position.x, -1e-3f);
      EXPECT_LE(p->position.x, 100 + 1e-3f);
      EXPECT_NEAR(p->color.a, clip.fade_at(p->position), 1e-5f);
      EXPECT_NEAR(p->uv.x, (p->position.x + 50) / 200, 1e-5f) << "uv follows the cut";
    }
    area +=
        std::fabs(Vec2::cross(t[1]->position - t[0]->position, t[2]->position - t[0]->position)) /
        2;
  }
  EXPECT_NEAR(area, 100 * 80, 0.5f) << "exactly the part inside";

  // Clearing the clip starts a new, unclipped batch.
  list.clear_clip();
  list.add_rect(nullptr, id, {0, 0}, {1, 1}, {0, 0}, {1, 1}, Color{1, 1, 1, 1});
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_FALSE(list.batches()[1].clipped);
  EXPECT_EQ(list.batches()[1].index_count, 6u);
}

}  // namespace
}  // namespace zintara::ui
