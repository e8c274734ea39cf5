/*
 * Holds a widget's tint and opacity, and combines them with the state of the panels above at each
 * draw. Panel changes therefore need no notice to the widget.
 */
#include "ui/toolkit/ui_widget.h"

#include <cmath>

#include "engine/draw_list.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/value_checks.h"

namespace zintara::ui {

void UIWidget::set_color(engine::Color color) {
  const engine::Color& old = color_;
  // Each bad channel falls back to its own current value, so the others still take effect.
  color_ = {
      checks::unit(color.r, old.r, "widget colour"), checks::unit(color.g, old.g, "widget colour"),
      checks::unit(color.b, old.b, "widget colour"), checks::unit(color.a, old.a, "widget colour")};
}

void UIWidget::set_alpha(float alpha) {
  alpha_ = checks::unit(alpha, 1, "widget alpha");
}

bool UIWidget::begin_paint(engine::DrawList& out, engine::Color& paint) const {
  PanelState panels = resolve_panels(node());
  paint = color_.with_alpha(color_.a * alpha_ * panels.alpha);
  // The negated comparison also stops on a NaN alpha. Returning before set_clip leaves the draw
  // list untouched.
  if (!(paint.a > 0) || !panels.visible()) return false;
  if (panels.clipped) out.set_clip(panels.clip);
  return true;
}

}  // namespace zintara::ui
