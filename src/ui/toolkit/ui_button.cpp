/*
 * Keeps the pressed and hovered state of a rectangular area and tells handlers when either
 * changes. Disabling the button or deactivating its node goes through the same set_pressed and
 * set_hovered as any other change, so a sunken press target returns to rest and the handlers hear
 * false, while the click handlers do not run.
 */
#include "ui/toolkit/ui_button.h"

#include <cmath>

#include "ui/toolkit/value_checks.h"

namespace zintara::ui {

using engine::Vec2;

UIButton::UIButton() = default;

// The press target is not touched here: a node destroys its children
// before its components, so a floor below the button may be gone already.
UIButton::~UIButton() = default;

void UIButton::set_size(Vec2 size) {
  size_ = checks::non_negative(checks::finite(size, size_, "button size"), "button size");
}

void UIButton::set_is_enabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) {
    ++off_count_;
    set_pressed(false);
    set_hovered(false);
  }
}

bool UIButton::touchable() const {
  return enabled_ && node().active_in_hierarchy();
}

void UIButton::set_on_click(Handler handler) {
  on_click_.clear();
  add_on_click(std::move(handler));
}

void UIButton::add_on_click(Handler handler) {
  if (handler) on_click_.push_back(std::move(handler));
}

void UIButton::click() {
  std::vector<Handler> handlers = on_click_;
  for (auto& h : handlers) h();
}

void UIButton::set_press_offset(engine::Node* target, Vec2 offset) {
  // The old target goes back to rest before the new one is read, so giving the same target again
  // does not add up offsets: from rest 0, -8 then -10 ends at -10, not -18.
  if (pressed_ && press_target_) press_target_->set_local_position(press_rest_);
  press_target_ = target;
  press_offset_ = checks::finite(offset, {}, "button press offset");
  if (pressed_ && press_target_) {
    press_rest_ = press_target_->local_position();
    press_target_->set_local_position(press_rest_ + engine::Vec3{press_offset_, 0});
  }
}

bool UIButton::contains(Vec2 world) const {
  Vec2 local = node().inverse_transform_point(world);
  // Edges count as inside: with a width of 120, a local x of 60 hits and 60.5 misses.
  return std::fabs(local.x) <= size_.x * 0.5f && std::fabs(local.y) <= size_.y * 0.5f;
}

void UIButton::on_active_changed(bool active) {
  if (active) return;
  ++off_count_;
  set_pressed(false);
  set_hovered(false);
}

void UIButton::set_pressed(bool pressed) {
  // A repeated press must stop here, or press_rest_ would be read from the sunken position and the
  // release would leave the target there.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  if (press_target_) {
    if (pressed) {
      press_rest_ = press_target_->local_position();
      press_target_->set_local_position(press_rest_ + engine::Vec3{press_offset_, 0});
    } else {
      press_target_->set_local_position(press_rest_);
    }
  }
  auto handlers = on_pressed_;
  for (auto& h : handlers) h(pressed);
}

void UIButton::set_hovered(bool hovered) {
  if (hovered == hovered_) return;
  hovered_ = hovered;
  auto handlers = on_hover_;
  for (auto& h : handlers) h(hovered);
}

}  // namespace zintara::ui
