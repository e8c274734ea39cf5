/*
 * Works out what a panel does to the widgets below it. Setters pass their values through the
 * checks, world_clip_rect() turns the local region into a world rectangle, and resolve_panels()
 * combines the panels from a node up to the top of its tree.
 */
#include "ui/toolkit/ui_panel.h"

#include <algorithm>
#include <cmath>

#include "ui/toolkit/value_checks.h"

namespace zintara::ui {

using engine::Vec2;

void UIPanel::set_alpha(float alpha) {
  alpha_ = checks::unit(alpha, 1, "panel alpha");
}

void UIPanel::set_clip_region(ClipRegion region) {
  Vec2 centre = checks::finite(Vec2{region.x, region.y}, {}, "clip region centre");
  Vec2 size = checks::non_negative(
      checks::finite(Vec2{region.width, region.height}, {}, "clip region size"),
      "clip region size");
  region_ = {centre.x, centre.y, size.x, size.y};
}

void UIPanel::set_clip_offset(Vec2 offset) {
  offset_ = checks::finite(offset, {}, "clip offset");
}

void UIPanel::set_clip_softness(Vec2 softness) {
  softness_ = checks::non_negative(checks::finite(softness, {}, "clip softness"), "clip softness");
}

engine::ClipRect UIPanel::world_clip_rect() const {
  engine::Affine2 m = node().world_matrix();
  // A region centred on (0, 0) of 180 by 600 with offset (0, -300) spans x -90 to 90 and y -600 to
  // 0 before the matrix is applied.
  Vec2 c{region_.x + offset_.x, region_.y + offset_.y};
  Vec2 h{region_.width * 0.5f, region_.height * 0.5f};
  Vec2 p[4] = {m.apply({c.x - h.x, c.y - h.y}), m.apply({c.x + h.x, c.y - h.y}),
               m.apply({c.x + h.x, c.y + h.y}), m.apply({c.x - h.x, c.y + h.y})};
  engine::ClipRect r;
  r.min = r.max = p[0];
  for (const Vec2& q : p) {
    r.min = {std::min(r.min.x, q.x), std::min(r.min.y, q.y)};
    r.max = {std::max(r.max.x, q.x), std::max(r.max.y, q.y)};
  }
  Vec2 s = m.scale();
  r.softness = {softness_.x * s.x, softness_.y * s.y};
  return r;
}

PanelState resolve_panels(const engine::Node& node) {
  PanelState state;
  for (const engine::Node* n = &node; n; n = n->parent()) {
    const UIPanel* panel = n->get_component<UIPanel>();
    if (!panel) continue;
    // Alpha counts even for panels that do not clip: two nested panels at 0.5 leave 0.25.
    state.alpha *= panel->alpha();
    if (!panel->clips()) continue;
    engine::ClipRect r = panel->world_clip_rect();
    if (!state.clipped) {
      state.clip = r;  // the innermost panel gives the softness
      state.clipped = true;
    } else {
      // Keeps the overlap of the two rectangles; if they do not meet, min ends up beyond max on
      // some axis.
      state.clip.min = {std::max(state.clip.min.x, r.min.x), std::max(state.clip.min.y, r.min.y)};
      state.clip.max = {std::min(state.clip.max.x, r.max.x), std::min(state.clip.max.y, r.max.y)};
    }
  }
  return state;
}

}  // namespace zintara::ui
