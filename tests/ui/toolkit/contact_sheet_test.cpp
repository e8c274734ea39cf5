// A contact sheet of the kit: every icon on a raised menu button, a popup
// with its buttons, a soft-clipped list and a pressed button, in the light
// and the dark palette. The pictures are probed here; with
// ZINTARA_TOOLKIT_SHOTS set to a folder they are also written there to be
// looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/font_holder.h"
#include "engine/camera.h"
#include "engine/headless/headless_backend.h"
#include "engine/image_io.h"
#include "game/color/color_set.h"
#include "support/pixel_probe.h"
#include "ui/toolkit/ui_anchor.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_scroll_view.h"
#include "ui/toolkit/ui_sprite.h"
#include "ui/toolkit/ui_table.h"
#include "ui_scene.h"

namespace zintara::ui {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

constexpr Color kShadow{0, 0, 0, 0.16f};
constexpr Vec2 kShadowOffset{5, -7};

UISprite& shape(Node& parent, Vec3 pos, SpriteShape kind, Vec2 size, Color color,
                float radius = 0) {
  Node& n = parent.create_child();
  n.set_local_position(pos);
  auto& s = n.add_component<UISprite>();
  s.set_shape(kind);
  s.set_size(size);
  s.set_color(color);
  s.set_corner_radius(radius);
  return s;
}

UILabel& label(Node& parent, Vec3 pos, const std::string& text, float size, Color color) {
  Node& n = parent.create_child("Label");
  n.set_local_position(pos);
  auto& l = n.add_component<UILabel>();
  l.set_text(text);
  l.set_font_size(size);
  l.set_color(color);
  return l;
}

// A menu button as the design builds it: a backdrop, the wall, the floor
// raised above it and the icon on the floor; pressing sinks the floor.
UIButton& menu_button(Node& parent, Vec3 pos, Icon icon, Color floor_color, Color icon_color,
                      bool dark) {
  Node& n = parent.create_child(icon_name(icon));
  n.set_local_position(pos);
  auto& button = n.add_component<UIButton>();
  button.set_size({112, 112});
  Color bg = dark ? ColorSet::Color_Background() : Color::white();
  auto& back = shape(n, {0, 2, 0.3f}, SpriteShape::RoundedRect, {128, 132}, bg, 30);
  back.set_shadow_color(kShadow);
  back.set_shadow_offset(kShadowOffset);
  shape(n, {0, -4, 0.2f}, SpriteShape::RoundedRect, {104, 104}, ColorSet::Color_ButtonFrame(), 22);
  auto& floor = shape(n, {0, 6, 0.1f}, SpriteShape::RoundedRect, {104, 104}, floor_color, 22);
  auto& glyph = shape(floor.node(), {0, 0, -0.05f}, SpriteShape::Icon, {60, 60}, icon_color);
  glyph.set_icon(icon);
  button.set_press_offset(&floor.node(), {0, -8});
  return button;
}

// A raised text button (popups).
UIButton& text_button(Node& parent, Vec3 pos, const std::string& text, Color face, Color ink) {
  Node& n = parent.create_child(text);
  n.set_local_position(pos);
  auto& button = n.add_component<UIButton>();
  button.set_size({200, 96});
  shape(n, {0, -5, 0.2f}, SpriteShape::RoundedRect, {200, 84}, ColorSet::Color_ButtonFrame(), 22);
  auto& floor = shape(n, {0, 5, 0.1f}, SpriteShape::RoundedRect, {200, 84}, face, 22);
  label(floor.node(), {0, 0, -0.05f}, text, 38, ink).set_max_width(170);
  button.set_press_offset(&floor.node(), {0, -8});
  return button;
}

struct Sheet {
  testing::UiScene ui{1080, 1920};
  std::vector<UIButton*> icon_buttons;
  UISprite* background = nullptr;
  UIScrollView* scroll = nullptr;
};

void build(Sheet& s, bool dark) {
  Node& root = s.ui.root.node();
  Color frame = ColorSet::Color_ButtonFrame();
  Color base = ColorSet::Color_ButtonBase();
  // Captions: grey reads on the light field only.
  Color caption = dark ? frame : ColorSet_Common::Color_TextGray();

  Node& bg = root.create_child("Background");
  bg.set_local_position(Vec3{0, 0, 5});
  s.background = &bg.add_component<UISprite>();
  s.background->set_color(ColorSet::Color_Background());
  bg.add_component<UIAnchor>().set_side(AnchorSide::Stretch);

  Node& top = root.create_child("TopBar");
  auto& top_anchor = top.add_component<UIAnchor>();
  top_anchor.set_side(AnchorSide::Top);
  top_anchor.set_offset({0, -70});
  label(top, {0, 0, 0}, "ZINTARA UI KIT", 60, frame);
  label(top, {0, -58, 0}, dark ? "dark palette" : "light palette", 28, caption);

  // Icons on menu buttons, five to a row.
  Node& grid = root.create_child("Icons");
  grid.set_local_position(Vec3{0, 478, 0});
  auto& table = grid.add_component<UITable>();
  table.set_columns(5);
  table.set_cell_size({128, 140});
  table.set_padding({8, 4});
  for (Icon icon : all_icons()) {
    Node& cell = grid.create_child();
    bool active = icon == Icon::Speed || icon == Icon::Power;  // the modes' "on" look
    Color face = active ? ColorSet::Color_Ball() : base;
    Color ink = active ? Color::white() : frame;
    s.icon_buttons.push_back(&menu_button(cell, {0, 14, 0}, icon, face, ink, dark));
    label(cell, {0, -60, 0}, icon_name(icon), 19, caption).set_max_width(124);
  }
  table.Reposition();

  // A popup: frame, floor, title, body and two raised buttons.
  Node& popup = root.create_child("Popup");
  popup.set_local_position(Vec3{-105, -282, -1});
  // The wall frames the floor with a thin rim and a deeper lip below.
  auto& wall = shape(popup, {0, -6, 0.2f}, SpriteShape::RoundedRect, {478, 316}, frame, 38);
  wall.set_shadow_color(kShadow);
  wall.set_shadow_offset({8, -12});
  shape(popup, {0, 4, 0.1f}, SpriteShape::RoundedRect, {470, 292},
        ColorSet::Color_PopupBackGround(), 34);
  label(popup, {0, 92, 0}, "PAUSE", 56, frame);
  label(popup, {0, 16, 0}, "Take a breath.\nThe bricks will wait.", 28, frame);
  // Nearer than the popup's own floor.
  Color plain = dark ? ColorSet::Color_Background() : Color::white();
  text_button(popup, {-112, -78, -0.5f}, "HOME", plain, frame);
  text_button(popup, {112, -78, -0.5f}, "RESUME", ColorSet_Common::Color_TextOrange(),
              Color::white());

  // A list in a soft-clipped window, scrolled part way.
  Node& list = root.create_child("List");
  list.set_local_position(Vec3{255, -282, 0});
  auto& clip = list.add_component<UIPanel>();
  clip.set_clipping(Clipping::SoftClip);
  clip.set_clip_region({0, 0, 150, 300});
  clip.set_clip_softness({0, 50});
  Node& entries = list.create_child("Entries");
  auto& rows = entries.add_component<UITable>();
  rows.set_cell_size({130, 70});
  rows.set_padding({0, 12});
  for (int i = 0; i < 8; ++i) {
    Node& e = entries.create_child();
    Color c = Color::lerp(ColorSet::Color_Brick_Min(), ColorSet::Color_Brick_Max(), i / 7.0f);
    auto& brick = shape(e, {0, 0, 0.1f}, SpriteShape::RoundedRect, {130, 70}, c, 10);
    brick.set_shadow_color(kShadow);
    brick.set_shadow_offset({3, -5});
    label(e, {0, 0, 0}, std::to_string((i + 1) * 17), 34, Color::white());
  }
  rows.Reposition();
  s.scroll = &list.add_component<UIScrollView>();
  s.scroll->set_content(&entries);
  s.scroll->set_scroll_position(120);

  // Shapes and a pressed button along the bottom.
  Node& bottom = root.create_child("Bottom");
  auto& bottom_anchor = bottom.add_component<UIAnchor>();
  bottom_anchor.set_side(AnchorSide::Bottom);
  bottom_anchor.set_offset({0, 110});
  shape(bottom, {-250, 0, 0}, SpriteShape::Circle, {72, 72}, ColorSet::Color_Ball());
  auto& ring = shape(bottom, {-150, 0, 0}, SpriteShape::Ring, {84, 84}, ColorSet::Color_PickUp());
  ring.set_ring_thickness(8);
  shape(bottom, {-150, 0, -0.1f}, SpriteShape::Circle, {44, 44}, ColorSet::Color_PickUp());
  auto& pressed = menu_button(bottom, {0, 0, 0}, Icon::Restart, base, frame, dark);
  label(bottom, {0, -82, 0}, "pressed", 19, caption);
  menu_button(bottom, {150, 0, 0}, Icon::Home, base, frame, dark);
  menu_button(bottom, {270, 0, 0}, Icon::Check, ColorSet_Common::Color_TextStrongGreen(),
              Color::white(), dark);
  // Hold the middle one down.
  s.ui.touch(engine::TouchPhase::Began, pressed.node().position().xy());
}

// Share of pixels in a box (interface units) close to a colour.
double share_near(const engine::Image& img, const testing::UiScene& ui, Vec2 centre, float half,
                  Color want) {
  Vec2 a = ui.px(centre - Vec2{half, half}), b = ui.px(centre + Vec2{half, half});
  int hits = 0, total = 0;
  for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
    for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
      const zintara::testing::Rgba p = zintara::testing::PixelAt(img, x, img.height - 1 - y);
      ++total;
      if (std::abs(p.r - want.r * 255) < 12 && std::abs(p.g - want.g * 255) < 12 &&
          std::abs(p.b - want.b * 255) < 12)
        ++hits;
    }
  return total ? static_cast<double>(hits) / total : 0.0;
}

class ContactSheet : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ColorSet::set_dark_mode_source([] { return GetParam(); });
    ColorSet::Initialize();
    fonts_.Initialize(Language::English);
    ui::UILabel::set_default_font_source([] { return FontHolder::GetFont(); });
  }
  void TearDown() override {
    ui::UILabel::set_default_font_source({});
    ColorSet::set_dark_mode_source({});
    ColorSet::Initialize();
  }
  FontHolder fonts_;
};

TEST_P(ContactSheet, ShowsEveryIconOnItsButtonAndTheWidgets) {
  bool dark = GetParam();
  Sheet sheet;
  build(sheet, dark);
  engine::HeadlessBackend backend{engine::HeadlessConfig{}};
  ASSERT_TRUE(backend.capture({&sheet.ui.root.camera()}));
  const engine::Image& img = backend.last_picture();

  if (const char* dir = std::getenv("ZINTARA_TOOLKIT_SHOTS")) {
    std::filesystem::create_directories(dir);
    std::string path = std::string(dir) + (dark ? "/contact_sheet_dark.png" : "/contact_sheet.png");
    EXPECT_TRUE(engine::save_png(img, path));
  }

  // Every icon shows in the frame colour on its floor: some ink, mostly floor.
  for (UIButton* b : sheet.icon_buttons) {
    SCOPED_TRACE(b->node().name());
    Vec2 floor = b->node().position().xy() + Vec2{0, 6};
    bool active = b->node().name() == "speed" || b->node().name() == "power";
    Color ink = active ? Color::white() : ColorSet::Color_ButtonFrame();
    double on_ink = share_near(img, sheet.ui, floor, 30, ink);
    EXPECT_GT(on_ink, 0.08);
    EXPECT_LT(on_ink, 0.75);
  }
  EXPECT_TRUE(sheet.scroll->is_at_rest());
}

INSTANTIATE_TEST_SUITE_P(Palettes, ContactSheet, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace zintara::ui
