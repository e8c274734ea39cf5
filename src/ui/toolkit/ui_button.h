#pragma once
// A touchable area (the button's collider) of a size centred on its node,
// with press handlers. The input pass (UIInput) decides presses and clicks:
// a click is a press and release on the same button without the pointer
// having moved farther than the click threshold. A button takes touches only
// while it is enabled and its node is active in the hierarchy, and only
// inside the clip rectangles of the panels above it.
//
//   auto& button = node.add_component<ui::UIButton>();
//   button.set_size({120, 120});
//   button.set_on_click([] { open_settings(); });    // replaces the handlers
//   button.set_press_offset(&floor_node, {0, -8});   // the floor sinks onto the wall
//
// A button without handlers still takes the touch: put one on a popup's
// backdrop so touches do not fall through to the play field.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/node.h"
#include "ui/toolkit/live_registry.h"
#include "ui/toolkit/ui_widget.h"

namespace zintara::ui {

class UIInput;

class UIButton : public engine::Component, public UISized {
 public:
  using Handler = std::function<void()>;
  using StateHandler = std::function<void(bool)>;

  UIButton();
  ~UIButton() override;

  // Hit area in local units, centred on the node.
  engine::Vec2 size() const override { return size_; }
  void set_size(engine::Vec2 size) override;

  bool is_enabled() const { return enabled_; }
  // Disabling a pressed button releases it without a click.
  void set_is_enabled(bool enabled);
  bool touchable() const;

  // The press handlers, run in order on a click.
  std::vector<Handler>& on_click() { return on_click_; }
  void set_on_click(Handler handler);
  void add_on_click(Handler handler);
  void clear_on_click() { on_click_.clear(); }
  // Runs the handlers as a click would (a copy of the list, so a handler may
  // change it or destroy the button).
  void click();

  // Called with true when a pointer presses the button (or slides back onto
  // it while held) and false when it lets go or slides off.
  void add_on_pressed(StateHandler handler) { on_pressed_.push_back(std::move(handler)); }
  // Called when the mouse starts or stops hovering over the button.
  void add_on_hover(StateHandler handler) { on_hover_.push_back(std::move(handler)); }
  bool is_pressed() const { return pressed_; }
  bool is_hovered() const { return hovered_; }

  // Moves `target` by `offset` (its parent's units) while pressed: the
  // raised block's floor sinking onto its wall. Null turns it off. The
  // target must outlive the button (a child of its node, typically).
  void set_press_offset(engine::Node* target, engine::Vec2 offset);

  // Whether a click plays the toolkit's tick (at the toolkit sound volume).
  bool click_sound() const { return click_sound_; }
  void set_click_sound(bool on) { click_sound_ = on; }

  // Whether a world point lies on the hit area (ignoring panels and state).
  bool contains(engine::Vec2 world) const;
  std::uint64_t handle() const { return live_.id(); }
  static UIButton* find(std::uint64_t handle) { return LiveRegistry<UIButton>::find(handle); }

 protected:
  void on_active_changed(bool active) override;

 private:
  friend class UIInput;
  void set_pressed(bool pressed);
  void set_hovered(bool hovered);
  // Counts the times the button was switched off; a press taken before the
  // latest one no longer counts, even if it was switched on again since.
  std::uint64_t off_count() const { return off_count_; }

  engine::Vec2 size_{100, 100};
  bool enabled_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  bool click_sound_ = false;
  std::uint64_t off_count_ = 0;
  std::vector<Handler> on_click_;
  std::vector<StateHandler> on_pressed_;
  std::vector<StateHandler> on_hover_;
  engine::Node* press_target_ = nullptr;
  engine::Vec2 press_offset_{};
  engine::Vec3 press_rest_{};
  LiveHandle<UIButton> live_{this};
};

}  // namespace zintara::ui
