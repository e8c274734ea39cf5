#pragma once
// Keeps a node at an offset from a point of the visible canvas: a corner, an
// edge's middle or the centre. Stretch also sizes the node's sized widgets
// (sprites, buttons) to the whole canvas plus a margin, for dims and
// full-screen touch areas. The GUI root re-applies every anchor when the
// screen size changes, so a taller or wider screen only adds room between
// the anchored groups.
//
//   auto& a = top_bar.add_component<ui::UIAnchor>();
//   a.set_side(ui::AnchorSide::Top);
//   a.set_offset({0, -80});

#include <functional>

#include "engine/node.h"

namespace zintara::ui {

class UIRoot;

enum class AnchorSide {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
  Stretch,
};

class UIAnchor : public engine::Component {
 public:
  AnchorSide side() const { return side_; }
  void set_side(AnchorSide side);
  // Interface units from the anchor point (x right, y up).
  engine::Vec2 offset() const { return offset_; }
  void set_offset(engine::Vec2 offset);
  // Stretch: added to the canvas size (negative insets).
  engine::Vec2 stretch_margin() const { return stretch_margin_; }
  void set_stretch_margin(engine::Vec2 margin);
  // An offset that depends on the canvas (recomputed at every apply, so a
  // new screen shape moves the node); empty: the fixed offset.
  using OffsetRule = std::function<engine::Vec2(const UIRoot&)>;
  void set_offset_rule(OffsetRule rule);

  // Places the node now against the root above it; false without one.
  bool apply();
  void apply(const UIRoot& root);

  // The anchor point of a side on a canvas (root space), before the offset.
  static engine::Vec2 anchor_point(AnchorSide side, engine::Vec2 canvas_min,
                                   engine::Vec2 canvas_max);

 protected:
  void on_active_changed(bool active) override;

 private:
  AnchorSide side_ = AnchorSide::Center;
  engine::Vec2 offset_{};
  engine::Vec2 stretch_margin_{};
  OffsetRule offset_rule_;
  bool warned_ = false;
};

}  // namespace zintara::ui
