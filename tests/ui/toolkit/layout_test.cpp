// The GUI root's scale, anchors against the screen's edges, the table's
// grid and the scroll view's ends.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "ui/toolkit/ui_anchor.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_scroll_view.h"
#include "ui/toolkit/ui_sprite.h"
#include "ui/toolkit/ui_table.h"
#include "ui_scene.h"

namespace zintara::ui {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::UiScene;

// One row of expected results for a screen size. The scale is the smaller of w / 720 and h / 1280,
// and the canvas is the screen divided by it: 1536 x 2048 gives min(2.13, 1.6) = 1.6, so 960 x
// 1280. A new row must have both numbers worked out this way.
struct Screen {
  const char* name;
  int w, h;
  float units_per_px_inverse;  // pixels per unit
  Vec2 canvas;
};

// 9:16, 9:19.5, 9:20, 3:4 and 1:1.
const Screen kScreens[] = {
    {"9:16", 1080, 1920, 1.5f, {720, 1280}},
    {"9:19.5", 1242, 2688, 1242 / 720.0f, {720, 2688 / (1242 / 720.0f)}},
    {"9:20", 1080, 2400, 1.5f, {720, 1600}},
    {"3:4", 1536, 2048, 1.6f, {960, 1280}},
    {"1:1", 1080, 1080, 1080 / 1280.0f, {1280, 1280}},
};

// Whichever axis limits the scale lands exactly on its reference length and the other one grows,
// so neither may drop below 720 x 1280. The 0.01 slack only absorbs float division.
TEST(UIRootScale, TheReferenceCanvasAlwaysFitsAndOnlyGainsRoom) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    UiScene ui(s.w, s.h);
    EXPECT_NEAR(ui.root.pixels_per_unit(), s.units_per_px_inverse, 1e-4f);
    EXPECT_NEAR(ui.root.canvas_size().x, s.canvas.x, 0.01f);
    EXPECT_NEAR(ui.root.canvas_size().y, s.canvas.y, 0.01f);
    EXPECT_GE(ui.root.canvas_size().x, 720 - 0.01f);
    EXPECT_GE(ui.root.canvas_size().y, 1280 - 0.01f);
    // The camera shows exactly the canvas: its corners are the screen's.
    Vec2 corner = ui.root.world_to_screen(ui.root.canvas_max());
    EXPECT_NEAR(corner.x, s.w, 0.01f);
    EXPECT_NEAR(corner.y, s.h, 0.01f);
    // The camera works out its own scale from the screen size. It has to agree with the root's, or
    // drawn pictures and converted touch points would drift apart.
    EXPECT_NEAR(ui.root.camera().pixels_per_unit(s.w, s.h), ui.root.pixels_per_unit(), 1e-4f);
    // Without a colour clear, the interface keeps what is already in the picture beneath it.
    EXPECT_FALSE(ui.root.camera().clear_color);
    EXPECT_GT(ui.root.camera().depth, 0);
  }
}

// This mode ignores the width, so the 720 minimum does not hold here: 2400 / 1280 = 1.875 and 1080
// / 1.875 = 576. The orthographic size is half the canvas height, 640.
TEST(UIRootScale, FixedHeightIsScreenHeightOver1280) {
  UiScene ui(1080, 2400);
  ui.root.set_scale_mode(ScaleMode::FixedHeight);
  EXPECT_FLOAT_EQ(ui.root.pixels_per_unit(), 2400 / 1280.0f);
  EXPECT_NEAR(ui.root.canvas_size().x, 576, 0.01f);  // narrower than the reference
  EXPECT_FLOAT_EQ(ui.root.camera().orthographic_size, 640);
}

TEST(UIRootScale, RefitsOnlyWhenTheScreenChanges) {
  UiScene ui(1080, 1920);
  // The scene was already fitted to this size, so refresh has nothing to do and reports false.
  EXPECT_FALSE(ui.root.refresh(1080, 1920));
  EXPECT_TRUE(ui.root.refresh(1536, 2048));
  EXPECT_NEAR(ui.root.canvas_size().x, 960, 0.01f);
  EXPECT_FALSE(ui.root.refresh(0, 2048)) << "a screen without area keeps the layout";
  EXPECT_NEAR(ui.root.canvas_size().x, 960, 0.01f);
}

TEST(UIAnchors, KeepTheirDistanceToTheEdgesOnEveryScreen) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    UiScene ui(s.w, s.h);
    // Makes a node under the root with z 3, which lets the centre case show that anchoring writes
    // x and y only. There is no refresh afterwards: the anchor must have taken effect by the time
    // the position is read.
    auto anchored = [&](AnchorSide side, Vec2 offset) -> engine::Node& {
      engine::Node& n = ui.node({0, 0, 3});
      auto& a = n.add_component<UIAnchor>();
      a.set_side(side);
      a.set_offset(offset);
      return n;
    };
    engine::Node& top_right = anchored(AnchorSide::TopRight, {-60, -60});
    engine::Node& bottom = anchored(AnchorSide::Bottom, {0, 100});
    engine::Node& left = anchored(AnchorSide::Left, {50, 0});
    engine::Node& centre = anchored(AnchorSide::Center, {10, 20});
    float ppu = ui.root.pixels_per_unit();

    // Pixel y counts upward from the bottom, so the top edge is s.h. Offsets are in units and
    // scale with the screen: on 1080 x 1920, 60 units are 90 pixels and the node lands at (990,
    // 1830).
    Vec2 tr = ui.px(top_right.position().xy());
    EXPECT_NEAR(tr.x, s.w - 60 * ppu, 0.05f);
    EXPECT_NEAR(tr.y, s.h - 60 * ppu, 0.05f);
    Vec2 bo = ui.px(bottom.position().xy());
    EXPECT_NEAR(bo.x, s.w / 2.0f, 0.05f);
    EXPECT_NEAR(bo.y, 100 * ppu, 0.05f);
    Vec2 le = ui.px(left.position().xy());
    EXPECT_NEAR(le.x, 50 * ppu, 0.05f);
    EXPECT_NEAR(le.y, s.h / 2.0f, 0.05f);
    EXPECT_EQ(centre.local_position(), (Vec3{10, 20, 3})) << "z is kept";
    // Top bar and bottom controls are never closer than on 9:16.
    EXPECT_GE(top_right.position().y - bottom.position().y, 1280 - 160 - 0.01f);
  }
}

TEST(UIAnchors, FollowTheScreenAndWorkUnderMovedParents) {
  UiScene ui(1080, 1920);
  engine::Node& group = ui.node({100, -50, 0});
  // The parent's shift and scale must not leak into the result. The corner (-360, 640) plus the
  // offset gives (-340, 610) in root space, although the node's local position has to be (-880,
  // 1320) to get there.
  group.set_local_scale(0.5f);
  engine::Node& n = ui.node({}, &group);
  auto& a = n.add_component<UIAnchor>();
  a.set_side(AnchorSide::TopLeft);
  a.set_offset({20, -30});
  EXPECT_NEAR(n.position().x, -360 + 20, 1e-3f);
  EXPECT_NEAR(n.position().y, 640 - 30, 1e-3f);

  ui.root.refresh(1536, 2048);  // 960 wide
  EXPECT_NEAR(n.position().x, -480 + 20, 1e-3f);

  // Hidden anchors are placed too, so they show in the right place.
  n.set_active(false);
  ui.root.refresh(1080, 1920);
  EXPECT_NEAR(n.position().x, -360 + 20, 1e-3f);
}

TEST(UIAnchors, StretchSizesSpritesAndButtonsToTheCanvas) {
  UiScene ui(1080, 2400);
  engine::Node& dim = ui.node({});
  auto& sprite = dim.add_component<UISprite>();
  auto& button = dim.add_component<UIButton>();
  auto& a = dim.add_component<UIAnchor>();
  a.set_side(AnchorSide::Stretch);
  // The margin is added to the canvas size as a total, not per side: 720 - 40 = 680 wide, and
  // after the refit 960 - 40 = 920.
  a.set_stretch_margin({-40, 0});
  EXPECT_NEAR(sprite.size().x, 680, 1e-3f);
  EXPECT_NEAR(sprite.size().y, 1600, 1e-3f);
  EXPECT_EQ(button.size(), sprite.size());
  ui.root.refresh(1536, 2048);
  EXPECT_NEAR(sprite.size().x, 920, 1e-3f);
  EXPECT_NEAR(button.size().y, 1280, 1e-3f);
}

TEST(UITableLayout, PlacesActiveChildrenRowByRow) {
  engine::Node n{"Table"};
  auto& table = n.add_component<UITable>();
  for (int i = 0; i < 6; ++i) n.create_child(std::to_string(i)).set_local_position(Vec3{0, 0, 2});
  n.child(4)->set_active(false);  // skipped: five cells in play
  table.set_columns(2);
  table.set_cell_size({100, 50});
  table.set_padding({10, 20});
  table.set_centred(false);
  table.Reposition();
  // Cells step by size plus padding, 110 across and 70 down, and children sit at cell centres.
  // Child 5 takes the fifth cell, row 2 and column 0: y = -25 - 2 * 70 = -165. The empty entry
  // stands for the inactive child 4, which the loop leaves out.
  const Vec3 want[] = {{50, -25, 2}, {160, -25, 2}, {50, -95, 2}, {160, -95, 2}, {}, {50, -165, 2}};
  for (int i : {0, 1, 2, 3, 5}) EXPECT_EQ(n.child(i)->local_position(), want[i]) << i;
  // Padding counts only between cells: 2 * 100 + 10 wide, 3 * 50 + 2 * 20 high.
  EXPECT_EQ(table.content_size(), (Vec2{210, 190}));

  // Centring moves x by half the width, 50 - 105 = -55; rows still hang down from the top.
  table.set_centred(true);
  table.Reposition();
  EXPECT_EQ(n.child(0)->local_position(), (Vec3{-55, -25, 2}));
  EXPECT_EQ(n.child(1)->local_position(), (Vec3{55, -25, 2}));

  table.set_columns(0);  // one row
  table.Reposition();
  EXPECT_EQ(table.content_size(), (Vec2{5 * 100 + 4 * 10, 50}));
  EXPECT_FLOAT_EQ(n.child(5)->local_position().x, 5 * 100 + 4 * 10 - 270 - 50);
}

// A 400-unit window on a 1000-unit list.
class ScrollClamping : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;
  void SetUp() override {
    auto& panel = view.add_component<UIPanel>();
    panel.set_clipping(Clipping::SoftClip);
    panel.set_clip_region({0, 0, 600, 400});
    content = &view.create_child("Content");
    scroll = &view.add_component<UIScrollView>();
    scroll->set_content(content);
    scroll->set_content_size({600, 1000});
  }
  // Spreads the drag over frames and advances the view after each step, so the release has a
  // speed: total / frames per 1/60 s. A positive total moves the content up. Nothing runs after
  // end_drag, so callers see the position at the moment of release.
  void drag_by(float total, int frames) {
    scroll->begin_drag();
    for (int i = 0; i < frames; ++i) {
      scroll->drag(total / frames);
      scroll->ui_advance(kDt, kDt);
    }
    scroll->end_drag();
  }
  // The default 180 frames are three seconds.
  void settle(int frames = 180) {
    for (int i = 0; i < frames; ++i) scroll->ui_advance(kDt, 0);
  }

  engine::Node view{"View"};
  engine::Node* content = nullptr;
  UIScrollView* scroll = nullptr;
};

TEST_F(ScrollClamping, ContentHangsFromTheTopAndFollowsTheFinger) {
  // The content's origin is its top edge, placed at the window's top: half of 400. The scroll
  // position is added to that, and the range is 1000 - 400 = 600.
  EXPECT_FLOAT_EQ(content->local_position().y, 200);
  drag_by(150, 10);
  EXPECT_NEAR(scroll->scroll_position(), 150, 1e-3f);
  EXPECT_NEAR(content->local_position().y, 350, 1e-3f);
}

TEST_F(ScrollClamping, SpringsBackToEitherEndExactly) {
  drag_by(900, 10);  // 300 past the bottom end, resisted
  EXPECT_GT(scroll->scroll_position(), 600);
  EXPECT_LT(scroll->scroll_position(), 900);
  settle();
  // Compared exactly, so the spring has to land on the end and not merely approach it.
  EXPECT_EQ(scroll->scroll_position(), 600);
  EXPECT_TRUE(scroll->is_at_rest());

  // Starts from 600, so the finger goes 200 past the top end.
  drag_by(-800, 10);
  EXPECT_LT(scroll->scroll_position(), 0);
  settle();
  EXPECT_EQ(scroll->scroll_position(), 0);
  EXPECT_FLOAT_EQ(content->local_position().y, 200);
}

TEST_F(ScrollClamping, AFlingGlidesOnButStopsInsideTheEnds) {
  drag_by(200, 5);  // fast: 2400 units/s
  float released = scroll->scroll_position();
  EXPECT_GT(scroll->velocity(), 1000);
  settle(10);
  EXPECT_GT(scroll->scroll_position(), released) << "momentum carries it on";
  settle(300);
  EXPECT_TRUE(scroll->is_at_rest());
  EXPECT_LE(scroll->scroll_position(), 600);
  EXPECT_GE(scroll->scroll_position(), 0);
}

TEST_F(ScrollClamping, ShortContentDoesNotScroll) {
  scroll->set_content_size({600, 300});
  EXPECT_EQ(scroll->max_scroll(), 0);
  drag_by(200, 10);
  settle();
  EXPECT_EQ(scroll->scroll_position(), 0);
  scroll->set_scroll_position(500);
  EXPECT_EQ(scroll->scroll_position(), 0);
}

TEST_F(ScrollClamping, TakesItsHeightFromATableOnTheContent) {
  // An empty size hands the height over to the table: 860 of rows less the 400 window leaves 460.
  scroll->set_content_size({});
  auto& table = content->add_component<UITable>();
  table.set_cell_size({600, 200});
  table.set_padding({0, 20});
  for (int i = 0; i < 4; ++i) content->create_child();
  table.Reposition();
  EXPECT_FLOAT_EQ(scroll->max_scroll(), 4 * 200 + 3 * 20 - 400);
  scroll->set_scroll_position(10000);
  EXPECT_FLOAT_EQ(scroll->scroll_position(), 460);
  scroll->reset_position();
  EXPECT_EQ(scroll->scroll_position(), 0);
}

TEST(ScrollByTouch, ADragInsideTheViewScrollsAndCancelsTheEntryClick) {
  UiScene ui;
  engine::Node& view = ui.node({0, 0, 0});
  auto& panel = view.add_component<UIPanel>();
  panel.set_clipping(Clipping::SoftClip);
  panel.set_clip_region({0, 0, 600, 400});
  engine::Node& content = view.create_child("Content");
  auto& scroll = view.add_component<UIScrollView>();
  scroll.set_content(&content);
  scroll.set_content_size({600, 1000});
  int clicks = 0;
  // The content starts at y 200, so the entry covers -190 to -10 and the touch below begins on it.
  ui.button({0, -300, 0}, {600, 180}, &clicks, &content);  // an entry at y −100

  ui.touch(engine::TouchPhase::Began, {0, -100});
  ui.touch(engine::TouchPhase::Moved, {0, 50});
  ui.touch(engine::TouchPhase::Ended, {0, 50});
  EXPECT_NEAR(scroll.scroll_position(), 150, 1e-3f);
  EXPECT_EQ(clicks, 0);
  // Cancelling the click does not give the touch up: it still counts as one that began on the
  // interface.
  EXPECT_TRUE(ui.root.input().touch_began_on_ui());

  // A tap still clicks the entry, now under the finger at y 50.
  ui.tap({0, 50}, {0, 50});
  EXPECT_EQ(clicks, 1);
  // Scrolled out of the window, it is clipped away and takes no touch.
  scroll.set_scroll_position(500);
  // The entry's centre is now at 200 + 500 - 300 = 400, right under the tap but above the window's
  // top at 200.
  ui.tap({0, 400}, {0, 400});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zintara::ui
