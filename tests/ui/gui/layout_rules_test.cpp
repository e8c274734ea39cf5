// The layout rules on the six screen shapes, in both palettes, read from the
// GUI's node rectangles and from its pictures: every button's face stands
// out from what surrounds it, no text lies on the field's lines, and the
// top bar and the bottom controls keep the same side margins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/headless/headless_backend.h"
#include "gui_fixture.h"
#include "support/pixel_probe.h"
#include "ui/gui/menu_button.h"
#include "ui/gui/menu_button_flexible.h"
#include "ui/gui/menu_button_modes.h"
#include "ui/popups/alert_pop_up_type.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/popups/pop_up_hooks.h"
#include "ui/popups/standard_pop_ups.h"
#include "ui/toolkit/gui_blocks.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {
namespace {

using engine::Node;
using engine::Vec2;

struct Case {
  int w, h;
  Language lang;
  bool dark;
};

std::string Name(const Case& c) {
  return std::to_string(c.w) + "x" + std::to_string(c.h) +
         (c.lang == Language::Korean ? "_ko" : "_en") + (c.dark ? "_dark" : "_light");
}

// WCAG relative luminance and contrast of two pixels.
float Luminance(testing::Rgba p) {
  auto lin = [](int v) {
    float c = static_cast<float>(v) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(p.r) + 0.7152f * lin(p.g) + 0.0722f * lin(p.b);
}
float Contrast(testing::Rgba a, testing::Rgba b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct World {
  explicit World(const Case& c) : world(c.w, c.h, c.lang, c.dark) {
    world.Make(GUIHooks{}, [](PopUpController_Imp& m) { InstallStandardPopUps(m, PopUpHooks{}); });
    world.root.apply_anchors();
  }
  const engine::Image& Picture() {
    backend.capture({&world.root.camera()});
    return backend.last_picture();
  }
  testing::GuiWorld world;
  engine::HeadlessBackend backend{
      engine::HeadlessConfig{world.root.screen_width(), world.root.screen_height(), {}, {}}};
};

// Every enabled, visible raised button: the top edge of its face shows,
// against its own frame just above it or against the surface the block
// stands on, by at least 1.3:1 (a face the colour of that surface and no
// frame around it reads as an open-topped "U").
void CheckFaces(World& w, const std::string& where, const Node* under = nullptr) {
  const engine::Image& img = w.Picture();
  int checked = 0;
  (under ? *under : w.world.gui->node())
      .walk_active([&](const Node& n, const engine::Affine2&, float) {
        auto* button = n.get_component<ui::UIButton>();
        const Node* floorNode = n.find("Floor");
        if (!button || !button->is_enabled() || !floorNode || !floorNode->active_in_hierarchy())
          return;
        auto* floor = floorNode->get_component<ui::UISprite>();
        ui::PanelState panels = ui::resolve_panels(*floorNode);
        if (!floor || !panels.visible() || floor->alpha() <= 0) return;
        const engine::Affine2 m = floorNode->world_matrix();
        const float top = floor->size().y / 2;
        const Vec2 inside = m.apply({0, top - 3}), edge = m.apply({0, top + 1.5f}),
                   behind = m.apply({0, top + gui::kBlockRim + 3});
        if (!panels.admits(inside) || !panels.admits(behind)) return;
        auto at = [&](Vec2 p) { return testing::PixelUnder(img, w.world.root.world_to_screen(p)); };
        const testing::Rgba face = at(inside), frame = at(edge), surface = at(behind);
        EXPECT_GE(std::max(Contrast(face, frame), Contrast(face, surface)), 1.3f)
            << where << ": " << n.name() << " face " << testing::Describe(face) << ", frame "
            << testing::Describe(frame) << ", surface " << testing::Describe(surface);
        ++checked;
      });
  EXPECT_GT(checked, 0) << where;
}

// No visible label reaches the field's top line or its launch line (the
// field is as wide as the canvas and centred on it).
void CheckTextOffTheLines(World& w, const std::string& where) {
  const float line = w.world.root.canvas_size().x / 2, clearance = 4;
  w.world.gui->node().walk_active([&](const Node& n, const engine::Affine2& m, float) {
    auto* l = n.get_component<ui::UILabel>();
    if (!l || l->text().empty() || l->alpha() <= 0 || l->color().a <= 0) return;
    if (!ui::resolve_panels(n).visible()) return;
    const float cy = m.apply({0, 0}).y, half = l->height() * m.scale().y / 2;
    for (float y : {line, -line})
      EXPECT_TRUE(cy - half > y + clearance || cy + half < y - clearance)
          << where << ": " << n.name() << " \"" << l->text() << "\" at " << cy << " ± " << half
          << " on the line at " << y;
  });
}

// The outer edges of a menu block's backdrop, in root units.
std::pair<float, float> Sides(const ui::UISprite& bg) {
  const engine::Affine2 m = bg.node().world_matrix();
  return {m.apply({-bg.size().x / 2, 0}).x, m.apply({bg.size().x / 2, 0}).x};
}

class LayoutRules : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutRules, FacesTextAndMarginsOnEveryShape) {
  const Case c = GetParam();
  const std::string name = Name(c);
  {
    World w(c);
    w.world.gui->Enter_Title();
    w.world.Frames(240);
    CheckFaces(w, name + " title");
    CheckTextOffTheLines(w, name + " title");
  }
  {
    World w(c);
    GUIController_Imp& gui = *w.world.gui;
    gui.Enter_InGame();
    gui.UpdateScore(23, 1, false);
    w.world.Frames(120);
    CheckFaces(w, name + " play");
    CheckTextOffTheLines(w, name + " play");
    // The top bar's outer buttons and the bottom corners share their margins.
    auto [pauseLeft, pauseRight] = Sides(*static_cast<MenuButton_Pause*>(gui._pause)->BG);
    auto [drawerLeft, drawerRight] = Sides(*gui.Flexible->BG);
    auto [speedLeft, speedRight] = Sides(*gui._multiple->BG);
    auto [powerLeft, powerRight] = Sides(*gui.PowerMode->BG);
    EXPECT_NEAR(pauseLeft, speedLeft, 0.5f) << name;
    EXPECT_NEAR(drawerRight, powerRight, 0.5f) << name;
    EXPECT_NEAR(-pauseLeft, drawerRight, 0.5f) << name;
    const Vec2 lo = w.world.root.canvas_min(), hi = w.world.root.canvas_max();
    EXPECT_GE(pauseLeft, lo.x + 16) << name;
    EXPECT_LE(powerRight, hi.x - 16) << name;
  }
  const std::pair<const char*, std::function<void()>> popups[] = {
      {"pause", [] { PopUpController_Imp::Open_Pause(); }},
      {"setting", [] { PopUpController_Imp::Open_Setting(); }},
      {"login", [] { PopUpController_Imp::Open_Login(); }},
      {"revive", [] { PopUpController_Imp::Open_Revive(); }},
      {"alert", [] { PopUpController::AddAlert(AlertPopUpType::Network_NotReachable, true); }},
  };
  for (const auto& [what, open] : popups) {
    World w(c);
    w.world.gui->Enter_InGame();
    open();
    w.world.Frames(40);
    ASSERT_TRUE(PopUpController::IsPopUpOpened()) << what;
    // Only the popup's own: the menus lie under the dim, out of reach.
    CheckFaces(w, name + " " + what, &PopUpController::GetCurrentPopup()->node());
  }
}

INSTANTIATE_TEST_SUITE_P(
    SixShapes, LayoutRules,
    ::testing::Values(
        Case{1080, 1920, Language::English, false}, Case{1080, 1920, Language::Korean, true},
        Case{1080, 2400, Language::English, false}, Case{1080, 2400, Language::Korean, true},
        Case{1242, 2688, Language::Korean, false}, Case{1242, 2688, Language::English, true},
        Case{1536, 2048, Language::English, false}, Case{1536, 2048, Language::Korean, true},
        Case{1080, 1080, Language::Korean, false}, Case{1080, 1080, Language::English, true},
        Case{720, 1280, Language::English, true}, Case{720, 1280, Language::Korean, false}),
    [](const auto& p) { return Name(p.param); });

}  // namespace
}  // namespace zintara
