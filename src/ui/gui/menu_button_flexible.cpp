/*
 * Opens and shuts a column of buttons by animating the clip rectangle of their panel, while the
 * buttons stay in place. A press or Refresh sets isFlexible_, then StartSlide lays out the column
 * and starts Thread_Slide towards that state from wherever the panel stands. Setup has to come
 * before the first slide, since without a clock and an attached task slot the panel jumps to its
 * end state.
 */
#include "ui/gui/menu_button_flexible.h"

#include <spdlog/spdlog.h>

#include "engine/time.h"
#include "game/color/color_set.h"
#include "game/input/time_thread.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_root.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

void MenuButton_Flexible::Setup(const engine::Time& time, engine::TaskList& frameTasks,
                                const ui::UIRoot& root) {
  time_ = &time;
  root_ = &root;
  if (!slide_.attached()) slide_.attach(frameTasks);
}

void MenuButton_Flexible::Initialize_Button() {
  if (Panel_Flexible) {
    Panel_Flexible->set_clip_offset({0, 0});
    Panel_Flexible->set_clip_region({0, 0, MASK_PANEL_SIZE_X, 0});
    Panel_Flexible->set_clip_softness({0, 0});
  }
  if (BG) BG->set_color(BackdropColor());
  if (Tray) Tray->set_color(BackdropColor());
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_ButtonBase());
  if (Sprite_Icon) Sprite_Icon->set_color(BackdropColor());
  // Added, not set, so Initialize should run once per drawer: with two handlers one press would
  // toggle twice.
  if (_button) _button->add_on_click([this] { ClickEvent(); });
}

void MenuButton_Flexible::ClickEvent() {
  spdlog::info("ClickEvent()");
  isFlexible_ = !isFlexible_;
  StartSlide();
}

void MenuButton_Flexible::Refresh() {
  // An inactive drawer keeps its open or shut state and is only repainted.
  if (node().active_in_hierarchy()) {
    isFlexible_ = false;
    StartSlide();
  }
  if (BG) BG->set_color(BackdropColor());
  if (Tray) Tray->set_color(BackdropColor());
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_ButtonBase());
  if (Sprite_Icon) Sprite_Icon->set_color(BackdropColor());
}

void MenuButton_Flexible::LayoutIcons() {
  if (!Panel_Flexible) return;
  int i = 0;
  for (const auto& child : Panel_Flexible->node().children()) {
    // Skips the tray, which has no MenuButton. Since i counts buttons only, the column has no
    // gaps: four buttons stand at y -80, -240, -400 and -560.
    if (!child->get_component<MenuButton>()) continue;
    child->set_local_position(engine::Vec3{0, kFirstIconY - BETWEEN_ICON_SIZE * i, 1});
    ++i;
  }
}

void MenuButton_Flexible::StartSlide() {
  if (!Panel_Flexible) return;
  LayoutIcons();
  if (!time_ || !slide_.attached()) {
    spdlog::warn("===== MenuButton_Flexible: not set up; the drawer jumps");
    ui::ClipRegion r = Panel_Flexible->clip_region();
    float h = isFlexible_ && root_ ? static_cast<float>(root_->screen_height()) : 0.0f;
    r.height = h;
    Panel_Flexible->set_clip_region(r);
    // Minus half the height keeps the top edge fixed while the bottom moves: a height of 1280
    // gives -640.
    Panel_Flexible->set_clip_offset({0, -h / 2});
    return;
  }
  slide_.start(Thread_Slide(isFlexible_));
}

engine::Task MenuButton_Flexible::Thread_Slide(bool opening) {
  ui::UIPanel* panel = Panel_Flexible;
  const float screen_h = root_ ? static_cast<float>(root_->screen_height()) : 0.0f;
  // The start values come from the panel, so a slide begun midway carries on without a jump.
  // Shutting from height 320 and offset -160 passes 160 and -80 at t 0.5, and still takes the full
  // duration.
  const float h0 = panel->clip_region().height;
  const engine::Vec2 soft0 = panel->clip_softness();
  const engine::Vec2 off0 = panel->clip_offset();
  const float h1 = opening ? screen_h : 0.0f;
  const engine::Vec2 soft1 = opening ? engine::Vec2{0, 0} : engine::Vec2{0, screen_h};
  const engine::Vec2 off1 = opening ? engine::Vec2{0, -h1 / 2} : engine::Vec2{0, 0};
  auto apply = [=](float t) {
    ui::ClipRegion r = panel->clip_region();
    r.width = MASK_PANEL_SIZE_X;
    bool end = t >= 1;  // the targets themselves, not a rounding of them
    r.height = end ? h1 : engine::lerp(h0, h1, t);
    panel->set_clip_region(r);
    panel->set_clip_softness(end ? soft1 : soft0 + (soft1 - soft0) * t);
    panel->set_clip_offset(end ? off1 : off0 + (off1 - off0) * t);
  };
  co_await TimeThread(
      *time_, kSlideDuration, [=](float f) { apply(engine::clamp01(f)); }, [=] { apply(1); });
}

}  // namespace zintara
