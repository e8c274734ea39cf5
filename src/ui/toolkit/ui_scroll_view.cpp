/*
 * Turns finger movement and elapsed time into one number, the scroll position, and moves the
 * content node to match it. A drag changes the position directly while each advance turns the
 * distance dragged into a speed; after release the advance either glides at that speed or, when
 * the position lies past an end, pulls it back. Content height and view height are read afresh
 * whenever the limits are needed, so a table laid out again or a changed clip region counts from
 * the next call on.
 */
#include "ui/toolkit/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_table.h"
#include "ui/toolkit/value_checks.h"

namespace zintara::ui {

void UIScrollView::set_content(engine::Node* content) {
  content_ = content;
  place_content();
}

void UIScrollView::set_content_size(engine::Vec2 size) {
  // A size that isn't finite becomes zero, and a height of zero makes content_height ask the table
  // instead.
  content_size_ =
      checks::non_negative(checks::finite(size, {}, "scroll content size"), "scroll content size");
}

float UIScrollView::content_height() const {
  if (content_size_.y > 0 || !content_) return content_size_.y;
  const UITable* table = content_->get_component<UITable>();
  return table ? table->content_size().y : 0.0f;
}

float UIScrollView::view_height() const {
  const UIPanel* panel = node().get_component<UIPanel>();
  return panel ? panel->clip_region().height : 0.0f;
}

float UIScrollView::max_scroll() const {
  // Content shorter than the view gives 0, not a negative limit, which keeps the bounds of the
  // clamp in set_scroll_position in order.
  return std::max(0.0f, content_height() - view_height());
}

void UIScrollView::set_scroll_position(float position) {
  position_ = std::clamp(checks::finite(position, 0, "scroll position"), 0.0f, max_scroll());
  velocity_ = 0;
  moved_since_ = 0;
  place_content();
}

bool UIScrollView::is_at_rest() const {
  return !dragging_ && velocity_ == 0 && position_ >= 0 && position_ <= max_scroll();
}

void UIScrollView::begin_drag() {
  dragging_ = true;
  velocity_ = 0;
  moved_since_ = 0;
}

void UIScrollView::drag(float world_dy) {
  if (!dragging_ || !std::isfinite(world_dy)) return;
  float scale = node().lossy_scale().y;
  // World distance becomes local units, so content under a parent scaled to 0.5 moves 20 units for
  // a world distance of 10 and stays under the finger.
  float d = scale > 0 ? world_dy / scale : 0.0f;
  float max = max_scroll();
  // Only movement further outwards is damped; dragging back towards the content keeps full speed.
  // The test uses the position before this step, so the step that crosses an end isn't damped.
  if ((position_ < 0 && d < 0) || (position_ > max && d > 0)) d *= kRubberBand;
  position_ += d;
  moved_since_ += d;
  place_content();
}

void UIScrollView::end_drag() {
  dragging_ = false;
}

void UIScrollView::ui_advance(float real_dt, float /*game_dt*/) {
  // Written as a negation so that NaN is turned away too; the drag branch divides by this value.
  if (!(real_dt > 0)) return;
  if (dragging_) {
    // The glide takes the finger's recent speed, smoothed over a few frames.
    velocity_ = engine::lerp(velocity_, moved_since_ / real_dt, 0.5f);
    // Starting from rest, 8 units dragged in 0.02 s are 400 units/s, and the velocity becomes 200.
    // A finger held still adds nothing, so each further advance halves it.
    moved_since_ = 0;
    return;
  }
  float max = max_scroll();
  if (position_ < 0 || position_ > max) {
    float target = position_ < 0 ? 0.0f : max;
    velocity_ = 0;
    // The exponential makes the pull independent of the frame rate: two steps of half the time
    // leave the same distance as one whole step. At 1/60 s about 21% of the gap closes.
    position_ += (target - position_) * (1 - std::exp(-kSpring * real_dt));
    if (std::fabs(target - position_) < kSnapDistance) position_ = target;
    place_content();
    return;
  }
  if (velocity_ == 0) return;
  position_ += velocity_ * real_dt;
  velocity_ *= std::exp(-kDeceleration * real_dt);
  if (std::fabs(velocity_) < kRestSpeed) velocity_ = 0;
  if (position_ < 0 || position_ > max) velocity_ = 0;  // the spring takes over
  place_content();
}

void UIScrollView::place_content() {
  if (!content_) return;
  const UIPanel* panel = node().get_component<UIPanel>();
  float top = 0;
  if (panel) {
    const ClipRegion& r = panel->clip_region();
    // The region's y is its centre, so half the height is added to reach the top edge. With height
    // 800 around 0 the top is 400, and a scroll position of 30 puts the content at 430.
    top = r.y + panel->clip_offset().y + r.height * 0.5f;
  }
  engine::Vec3 p = content_->local_position();
  content_->set_local_position(engine::Vec3{p.x, top + position_, p.z});
}

}  // namespace zintara::ui
