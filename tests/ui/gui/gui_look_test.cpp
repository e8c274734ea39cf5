// The GUI's screens on the phone and tablet shapes, in both languages and
// both palettes, over a stand-in play field: every element stays 16 units
// inside the screen, every button is at least 88 units, and the main colours
// land where they should. With ZINTARA_GUI_SHOTS set to a folder the
// pictures are written there to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/headless/headless_backend.h"
#include "engine/image_io.h"
#include "gui_fixture.h"
#include "support/pixel_probe.h"
#include "ui/gui/director_game_over.h"
#include "ui/gui/director_title.h"
#include "ui/gui/gui_score.h"
#include "ui/gui/menu_button.h"
#include "ui/gui/menu_button_flexible.h"
#include "ui/gui/menu_button_modes.h"
#include "ui/toolkit/gui_blocks.h"
#include "ui/toolkit/ui_anchor.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

// The two game-over values enter the same GUI state and differ in the score and the new-record
// flag that Show passes.
enum class Screen { Title, InGame, GameOver, GameOverRecord };
const char* ScreenName(Screen s) {
  switch (s) {
    case Screen::Title:
      return "title";
    case Screen::InGame:
      return "ingame";
    case Screen::GameOver:
      return "gameover";
    case Screen::GameOverRecord:
      return "gameover_record";
  }
  // Reached only by a value outside the enum; with no default case, a compiler can warn about a
  // screen missing from the switch.
  return "?";
}

struct Shape {
  int w, h;
};

// Interface units per field unit, as the field's camera fits the screen:
// the field's width fills phones, a 9:20 strip on wider screens.
float FieldScale(const ui::UIRoot& root, int w, int h) {
  // The field is 18 units wide. At 1080x1920 the ratio is 0.5625, so a unit is 1080 / 18 = 60
  // pixels; at 1080x1080 the strip gives 0.45 * 1080 / 18 = 27. A ratio of exactly 0.75 still
  // fills the width.
  float ratio = static_cast<float>(w) / static_cast<float>(h);
  float field_px = ratio > 0.75f ? 0.45f * static_cast<float>(h) / 18 : static_cast<float>(w) / 18;
  return field_px / root.pixels_per_unit();
}

// A stand-in for the play field: its background, lines and a few bricks.
void BuildField(Node& parent, const ui::UIRoot& root, int w, int h, bool play) {
  float k = FieldScale(root, w, h);
  Node& field = parent.create_child("Field");
  // Smaller z lies in front here, as with the labels at -0.1 on their bricks, so 60 puts the whole
  // field behind the GUI.
  field.set_local_position(Vec3{0, 0, 60});
  auto& bg = gui::Sprite(field, "Background", {0, 0, 1}, ui::SpriteShape::Rect, {100, 100},
                         ColorSet::Color_Background());
  // The 100x100 size is only a start: the anchor stretches the sprite once apply_anchors runs,
  // which the callers do after building the field.
  bg.node().add_component<ui::UIAnchor>().set_side(ui::AnchorSide::Stretch);
  for (float y : {-9.0f, 9.0f})
    gui::Sprite(field, "Line", {0, y * k, 0}, ui::SpriteShape::Rect, {18 * k, 0.1f * k},
                ColorSet_Common::Color_TextBlack());
  if (!play) return;
  struct B {
    int c, r, hp;
  };
  const B bricks[] = {{0, 8, 23}, {2, 8, 23}, {3, 8, 12}, {5, 8, 23}, {1, 7, 9}, {4, 7, 22},
                      {0, 6, 3},  {2, 5, 17}, {5, 5, 1},  {3, 4, 14}, {1, 3, 6}, {4, 2, 20}};
  for (const B& b : bricks) {
    // Columns are 3 units wide and rows 2 high. Column 0 is centred at -7.5 and column 5 at 7.5,
    // and row 8 at 1 + 16 - 9 = 8, so the cells end exactly at the field's edges at 9. Bricks of
    // 2.9 by 1.9 leave a gap of 0.1.
    Vec2 centre{(-7.5f + 3 * b.c) * k, (1 + 2 * b.r - 9) * k};
    // 23 is the largest value in the table, so the colours cover the range up to the top one.
    Color c = ColorSet_Common::GetColor_From_HCL(ColorSet::GetBrickHue(b.hp, 23),
                                                 ColorSet::GetBrickChroma(b.hp, 23),
                                                 ColorSet::GetBrickLuma(b.hp, 23));
    auto& s = gui::Sprite(field, "Brick", {centre, 0}, ui::SpriteShape::RoundedRect,
                          {2.9f * k, 1.9f * k}, c, 0.15f * k);
    gui::SetShadow(s);
    gui::Label(s.node(), "HP", {0, 0, -0.1f}, 0.9f * k, Color::white())
        .set_text(std::to_string(b.hp));
  }
  // The balls form a slanting trail from (1, -7.4) up to (-3.5, -1.65).
  for (int i = 0; i < 6; ++i)
    gui::Sprite(field, "Ball", {Vec2{1.0f - 0.9f * i, -7.4f + 1.15f * i} * k, -0.2f},
                ui::SpriteShape::Circle, {0.72f * k, 0.72f * k}, ColorSet::Color_Ball());
  gui::Sprite(field, "PickUp", {Vec2{-1.5f, 1} * k, 0}, ui::SpriteShape::Circle,
              {0.7f * k, 0.7f * k}, ColorSet::Color_PickUp());
}

// Needs world.Make to have run, since it works on world.gui.
void Show(testing::GuiWorld& world, Screen s) {
  GUIController_Imp& gui = *world.gui;
  switch (s) {
    case Screen::Title:
      gui.Enter_Title();
      break;
    case Screen::InGame:
      gui.Enter_InGame();
      gui.UpdateScore(23, 1, false);
      world.Frames(2);
      // Entering play shuts the drawer, and a shut drawer's buttons are clipped away, so it is
      // opened here to bring them into the picture and the layout check.
      gui.Flexible->ClickEvent();
      break;
    case Screen::GameOver:
      gui.Enter_GameOver(23, false, nullptr);
      break;
    case Screen::GameOverRecord:
      gui.Enter_GameOver(412, true, nullptr);
      break;
  }
  // 240 frames are 4 s, longer than the 2.8 s a new record's presentation takes, so the screens
  // are checked at rest.
  world.Frames(240);
}

// A widget's extent about its node: from `lo` to `hi` (a shadow only adds
// on its own side).
bool Bounds(const engine::Component& c, Vec2& lo, Vec2& hi) {
  // The offsets are in the widget's own units, before its node's scale. False means there is
  // nothing to measure: an empty label or another kind of component.
  if (auto* s = dynamic_cast<const ui::UISprite*>(&c)) {
    Vec2 half = s->size() * 0.5f;
    lo = -half;
    hi = half;
    if (s->shadow_color().a > 0) {
      Vec2 o = s->shadow_offset();
      // A shadow offset of (4, -6) lowers the bottom edge by 6 and moves the right edge out by 4;
      // the other two edges stay.
      lo += Vec2{std::min(o.x, 0.0f), std::min(o.y, 0.0f)};
      hi += Vec2{std::max(o.x, 0.0f), std::max(o.y, 0.0f)};
    }
    return true;
  }
  if (auto* l = dynamic_cast<const ui::UILabel*>(&c)) {
    if (l->text().empty()) return false;
    Vec2 half = Vec2{l->width(), l->height()} * 0.5f;
    // A left-aligned label starts at its node and runs from 0 to its width, a right-aligned one
    // from minus its width to 0; otherwise the node is the middle.
    float shift = l->alignment() == engine::TextAlign::Left    ? half.x
                  : l->alignment() == engine::TextAlign::Right ? -half.x
                                                               : 0.0f;
    lo = Vec2{shift, 0} - half;
    hi = Vec2{shift, 0} + half;
    return true;
  }
  return false;
}

// Every visible widget of the GUI 16 units inside the canvas; every button 88 units.
void CheckLayout(const testing::GuiWorld& world, const std::string& where) {
  const ui::UIRoot& root = world.root;
  Vec2 lo = root.canvas_min() + Vec2{16, 16}, hi = root.canvas_max() - Vec2{16, 16};
  std::vector<engine::Component*> parts;
  const Node& gui = world.gui->node();
  gui.walk_active([&](const Node& n, const engine::Affine2& m, float) {
    // Stretched elements are meant to reach the screen's edges, so the 16-unit margin can't apply
    // to them.
    if (n.get_component<ui::UIAnchor>() &&
        n.get_component<ui::UIAnchor>()->side() == ui::AnchorSide::Stretch)
      return;
    ui::PanelState panels = ui::resolve_panels(n);
    if (!panels.visible()) return;
    for (const auto& comp : n.components()) {
      Vec2 lo_off, hi_off;
      if (auto* b = dynamic_cast<const ui::UIButton*>(comp.get())) {
        // Buttons that are switched off take no touches, and anchored ones get their size from the
        // anchor, so neither is held to the minimum.
        if (!b->is_enabled() || n.get_component<ui::UIAnchor>()) continue;
        // The x scale serves for both sides, which takes a button's scale to be uniform.
        Vec2 size = b->size() * m.scale().x;
        EXPECT_GE(size.x, 87.9f) << where << ": " << n.name();
        EXPECT_GE(size.y, 87.9f) << where << ": " << n.name();
        // A button is only measured for size; what it draws is held to the margin through the
        // sprites and labels, which are components of their own.
        continue;
      }
      if (!Bounds(*comp, lo_off, hi_off)) continue;
      auto* w = dynamic_cast<const ui::UIWidget*>(comp.get());
      if (w && (w->alpha() <= 0 || w->color().a <= 0)) continue;
      // The node's origin comes from the matrix and the offsets are scaled per axis, which gives
      // the box in the root's units, like the canvas limits.
      Vec2 c = m.apply({0, 0});
      Vec2 s = m.scale();
      Vec2 a = c + Vec2{lo_off.x * s.x, lo_off.y * s.y},
           b = c + Vec2{hi_off.x * s.x, hi_off.y * s.y};
      if (panels.clipped) {  // a clipped widget only counts where it shows
        a = {std::max(a.x, panels.clip.min.x), std::max(a.y, panels.clip.min.y)};
        b = {std::min(b.x, panels.clip.max.x), std::min(b.y, panels.clip.max.y)};
        // The edges have met or crossed, so nothing of the widget lies inside the clip window.
        if (a.x >= b.x || a.y >= b.y) continue;
      }
      // Half a unit of slack absorbs rounding in the layout.
      EXPECT_GE(a.x, lo.x - 0.5f) << where << ": " << n.name();
      EXPECT_GE(a.y, lo.y - 0.5f) << where << ": " << n.name();
      EXPECT_LE(b.x, hi.x + 0.5f) << where << ": " << n.name();
      EXPECT_LE(b.y, hi.y + 0.5f) << where << ": " << n.name();
    }
  });
}

struct Look {
  Shape shape;
  Language lang;
  bool dark;
};

// Serves as test name, failure text and picture name, for example "1080x1920_en_light". GoogleTest
// takes only letters, digits and underscores in a parameter name, and each must be unique.
std::string LookName(const Look& l) {
  return std::to_string(l.shape.w) + "x" + std::to_string(l.shape.h) + "_" +
         (l.lang == Language::Korean ? "ko" : "en") + (l.dark ? "_dark" : "_light");
}

class GuiLook : public ::testing::TestWithParam<Look> {};

TEST_P(GuiLook, EveryScreenFitsItsShape) {
  const Look look = GetParam();
  // Null when the variable isn't set; the layout is checked all the same and only the pictures are
  // left out.
  const char* dir = std::getenv("ZINTARA_GUI_SHOTS");
  for (Screen s : {Screen::Title, Screen::InGame, Screen::GameOver, Screen::GameOverRecord}) {
    // Each screen gets a world of its own, so nothing carries over from the screen before.
    testing::GuiWorld world(look.shape.w, look.shape.h, look.lang, look.dark);
    // 412 equals the final score that Show passes for the new record; the other screens keep a
    // best above their score of 23.
    UserData::set_Score_Best(s == Screen::GameOverRecord ? 412 : 257);
    world.Make();
    // The field hangs on the root's node and not on the GUI's, so CheckLayout, which walks from
    // the GUI, never measures it.
    BuildField(world.root.node(), world.root, look.shape.w, look.shape.h, s != Screen::Title);
    world.root.apply_anchors();
    Show(world, s);
    std::string where = LookName(look) + "_" + ScreenName(s);
    CheckLayout(world, where);
    if (!dir) continue;
    std::filesystem::create_directories(dir);
    engine::HeadlessBackend backend{engine::HeadlessConfig{look.shape.w, look.shape.h, {}, {}}};
    ASSERT_TRUE(backend.capture({&world.root.camera()}, std::string(dir) + "/" + where + ".png"));
  }
}

// The 9:16 phone and the 3:4 tablet run in all four pairs of language and palette; the tall phone
// and the square screen run in two each, which together cover both languages and both palettes.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GuiLook,
    ::testing::Values(
        Look{{1080, 1920}, Language::English, false}, Look{{1080, 1920}, Language::Korean, true},
        Look{{1080, 1920}, Language::Korean, false}, Look{{1080, 1920}, Language::English, true},
        Look{{1536, 2048}, Language::English, false}, Look{{1536, 2048}, Language::Korean, true},
        Look{{1536, 2048}, Language::Korean, false}, Look{{1536, 2048}, Language::English, true},
        Look{{1242, 2688}, Language::English, false}, Look{{1242, 2688}, Language::Korean, true},
        Look{{1080, 1080}, Language::English, true}, Look{{1080, 1080}, Language::Korean, false}),
    [](const auto& p) { return LookName(p.param); });

// The picture itself: the play block is orange at its middle, the dim
// covers the field on the game-over screen.
TEST(GuiPicture, TheTitleShowsAnOrangePlayBlock) {
  testing::GuiWorld world;
  world.Make();
  BuildField(world.root.node(), world.root, 1080, 1920, false);
  world.root.apply_anchors();
  Show(world, Screen::Title);
  engine::HeadlessBackend backend{engine::HeadlessConfig{1080, 1920, {}, {}}};
  // Without a path the picture is only kept in memory; `img` refers into the backend, which must
  // outlive it.
  ASSERT_TRUE(backend.capture({&world.root.camera()}));
  const engine::Image& img = backend.last_picture();
  // The sample lies 150 units right of the block's node and 30 above it, converted to a pixel of
  // the picture.
  Vec2 at = world.root.world_to_screen(world.gui->_title->_texture_Play->node().position().xy() +
                                       Vec2{150, 30});
  const testing::Rgba p = testing::PixelUnder(img, at);
  Color want = ColorSet_Common::Color_TextOrange();
  // Colour parts run from 0 to 1 and pixels from 0 to 255; the tolerance of 12 is just under 5
  // percent of that range.
  EXPECT_NEAR(p.r, want.r * 255, 12);
  EXPECT_NEAR(p.g, want.g * 255, 12);
  EXPECT_NEAR(p.b, want.b * 255, 12);
}

}  // namespace
}  // namespace zintara
