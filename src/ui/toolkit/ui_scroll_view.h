#pragma once
// Vertical scrolling of a content node inside the clip panel on the same
// node. The content's origin is its top edge, placed at the top of the clip
// rectangle when the scroll position is 0; its children go downwards (a
// UITable lays them out so). Dragging moves the content with the finger
// (half as fast beyond the ends); let go, it glides on and slows down, and
// springs back inside if it went past an end. Runs in real time.
//
//   auto& panel = list.add_component<ui::UIPanel>();
//   panel.set_clipping(ui::Clipping::SoftClip);
//   panel.set_clip_region({0, 0, 600, 800});
//   auto& scroll = list.add_component<ui::UIScrollView>();
//   scroll.set_content(&list.create_child("Entries"));
//   // content height: a UITable on the content, or set_content_size

#include <cstdint>

#include "engine/node.h"
#include "ui/toolkit/live_registry.h"
#include "ui/toolkit/ui_advancing.h"

namespace zintara::ui {

class UIScrollView : public engine::Component, public UIAdvancing {
 public:
  static constexpr float kRubberBand = 0.5f;    // drag factor beyond the ends
  static constexpr float kDeceleration = 4;     // 1/s, exponential decay of the glide
  static constexpr float kSpring = 14;          // 1/s, pull back inside
  static constexpr float kRestSpeed = 5;        // units/s below which the glide stops
  static constexpr float kSnapDistance = 0.5f;  // units: the spring ends here, exactly

  UIScrollView() = default;
  ~UIScrollView() override = default;

  engine::Node* content() const { return content_; }
  void set_content(engine::Node* content);
  // Explicit content size; a height of 0 takes the height of a UITable on the content.
  engine::Vec2 content_size() const { return content_size_; }
  void set_content_size(engine::Vec2 size);
  float content_height() const;
  // Height of the clip rectangle of the panel on this node (0 without one).
  float view_height() const;
  float max_scroll() const;

  // 0 shows the top of the content; larger scrolls down through it.
  float scroll_position() const { return position_; }
  // Clamped to [0, max_scroll]; stops any glide.
  void set_scroll_position(float position);
  // Back to the top, at rest.
  void reset_position() { set_scroll_position(0); }
  float velocity() const { return velocity_; }
  bool is_dragging() const { return dragging_; }
  // At rest and inside the ends.
  bool is_at_rest() const;

  // Driven by the input pass: world units, y up (finger up scrolls down).
  void begin_drag();
  void drag(float world_dy);
  void end_drag();

  void ui_advance(float real_dt, float game_dt) override;

  std::uint64_t handle() const { return live_.id(); }
  static UIScrollView* find(std::uint64_t handle) {
    return LiveRegistry<UIScrollView>::find(handle);
  }

 private:
  void place_content();

  engine::Node* content_ = nullptr;
  engine::Vec2 content_size_{};
  float position_ = 0;
  float velocity_ = 0;     // units/s, + scrolls down
  float moved_since_ = 0;  // drag since the last advance
  bool dragging_ = false;
  LiveHandle<UIScrollView> live_{this};

 protected:
  void on_active_changed(bool) override { sync_advancing(*this); }
  void on_hierarchy_changed() override { sync_advancing(*this); }
};

}  // namespace zintara::ui
