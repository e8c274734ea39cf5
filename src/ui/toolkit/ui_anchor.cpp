/*
 * Places a node at a point of the GUI root's canvas plus an offset, converting from root space
 * through world space to the parent's space, so nodes in between may be moved or scaled. Each
 * setter and each activation goes through apply(), which finds the nearest root above and passes
 * it to the overload that does the work.
 */
#include "ui/toolkit/ui_anchor.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "ui/toolkit/ui_root.h"
#include "ui/toolkit/ui_widget.h"
#include "ui/toolkit/value_checks.h"

namespace zintara::ui {

using engine::Vec2;

void UIAnchor::set_side(AnchorSide side) {
  side_ = side;
  apply();
}

void UIAnchor::set_offset(Vec2 offset) {
  offset_ = checks::finite(offset, {}, "anchor offset");
  apply();
}

void UIAnchor::set_stretch_margin(Vec2 margin) {
  stretch_margin_ = checks::finite(margin, {}, "anchor stretch margin");
  apply();
}

void UIAnchor::set_offset_rule(OffsetRule rule) {
  offset_rule_ = std::move(rule);
  apply();
}

Vec2 UIAnchor::anchor_point(AnchorSide side, Vec2 lo, Vec2 hi) {
  Vec2 mid = (lo + hi) * 0.5f;
  switch (side) {
    case AnchorSide::TopLeft:
      return {lo.x, hi.y};
    case AnchorSide::Top:
      return {mid.x, hi.y};
    case AnchorSide::TopRight:
      return {hi.x, hi.y};
    case AnchorSide::Left:
      return {lo.x, mid.y};
    case AnchorSide::Center:
      return mid;
    case AnchorSide::Right:
      return {hi.x, mid.y};
    case AnchorSide::BottomLeft:
      return {lo.x, lo.y};
    case AnchorSide::Bottom:
      return {mid.x, lo.y};
    case AnchorSide::BottomRight:
      return {hi.x, lo.y};
    case AnchorSide::Stretch:
      return mid;
  }
  return mid;
}

bool UIAnchor::apply() {
  for (const engine::Node* n = node().parent(); n; n = n->parent())
    if (const UIRoot* root = n->get_component<UIRoot>()) {
      apply(*root);
      return true;
    }
  if (!warned_)
    spdlog::warn("===== ui: anchor on {} has no GUI root above it; left in place", node().name());
  warned_ = true;
  return false;
}

void UIAnchor::apply(const UIRoot& root) {
  engine::Node* parent = node().parent();
  if (!parent || &root.node() == &node()) return;
  // The rule's result replaces offset_, so offset() reports the latest one, a value given to
  // set_offset is overwritten in the apply it triggers, and removing the rule keeps the last
  // result.
  if (offset_rule_) offset_ = checks::finite(offset_rule_(root), offset_, "anchor offset rule");
  // On a canvas from (-500, -900) to (500, 900), TopRight with offset (-80, -80) gives (420, 820).
  Vec2 in_root = anchor_point(side_, root.canvas_min(), root.canvas_max()) + offset_;
  Vec2 world = root.node().transform_point(in_root);
  Vec2 local = parent->inverse_transform_point(world);
  node().set_local_position(engine::Vec3{local, node().local_position().z});
  if (side_ != AnchorSide::Stretch) return;
  Vec2 size = root.canvas_size() + stretch_margin_;
  size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  // Canvas units into the node's own units (a scaled parent shrinks them).
  Vec2 root_scale = root.node().lossy_scale(), own_scale = node().lossy_scale();
  // With root scale 1 and own scale 0.5, a canvas width of 1000 becomes 2000 local units. A zero
  // or negative scale skips this, which avoids dividing by zero, and leaves the size in canvas
  // units.
  if (own_scale.x > 0 && own_scale.y > 0)
    size = {size.x * root_scale.x / own_scale.x, size.y * root_scale.y / own_scale.y};
  for (const auto& c : node().components())
    if (auto* sized = dynamic_cast<UISized*>(c.get())) sized->set_size(size);
}

void UIAnchor::on_active_changed(bool active) {
  if (active) apply();
}

}  // namespace zintara::ui
