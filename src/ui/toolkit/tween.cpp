/*
 * Drives a progress factor between 0 and 1 from frame time, eases it through the optional curve
 * and hands the result to the subclass's apply, which writes it to the node or its widgets. play
 * only sets direction, delay and the running flag; ui_advance does the moving, while
 * reset_to_beginning and sample write a value at once. The begin functions reuse a tween already
 * on the node, so a curve, style, delay or handlers set earlier stay in force.
 */
#include "ui/toolkit/tween.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_widget.h"
#include "ui/toolkit/value_checks.h"

namespace zintara::ui {

using engine::clamp01;

void Tween::set_duration(float seconds) {
  duration_ = checks::non_negative(seconds, 1, "tween duration");
}

void Tween::set_delay(float seconds) {
  delay_ = checks::non_negative(seconds, 0, "tween delay");
}

void Tween::set_on_finished(Handler handler) {
  on_finished_.clear();
  add_on_finished(std::move(handler));
}

void Tween::add_on_finished(Handler handler) {
  if (handler) on_finished_.push_back(std::move(handler));
}

// Leaves factor_ alone, so a tween turned round midway carries on from where it is. A Once tween
// already at the end it is sent to finishes again on its next step past the delay.
void Tween::play(bool forward) {
  forward_ = forward;
  playing_ = true;
  delay_left_ = delay_;
}

void Tween::reset_to_beginning() {
  factor_ = forward_ ? 0.0f : 1.0f;
  delay_left_ = delay_;
  apply_factor();
}

void Tween::sample(float factor) {
  factor_ = clamp01(checks::finite(factor, 0, "tween factor"));
  apply_factor();
}

// The ends bypass the curve so that apply gets exactly 0 or 1 and mix returns an end value
// unchanged. In between, the curve's result is not clamped, so an overshooting curve carries
// position and scale past their end values.
void Tween::apply_factor() {
  float t;
  if (factor_ <= 0)
    t = 0;
  else if (factor_ >= 1)
    t = 1;
  else
    t = curve_ ? curve_(factor_) : factor_;
  if (!std::isfinite(t)) t = factor_;  // a curve that breaks falls back to linear
  apply(t);
}

void Tween::ui_advance(float real_dt, float game_dt) {
  if (!playing_) return;
  float dt = ignore_time_scale_ ? real_dt : game_dt;
  // Written this way round so that a NaN step is dropped along with a negative one.
  if (!(dt >= 0)) return;
  if (delay_left_ > 0) {
    delay_left_ -= dt;
    if (delay_left_ > 0) return;
    // With 0.02 s of delay left and a 0.05 s frame, delay_left_ is now -0.03 and 0.03 s goes into
    // the motion.
    dt = -delay_left_;  // the rest of this frame counts
    delay_left_ = 0;
  }
  bool finished = false;
  if (duration_ <= 0) {
    factor_ = forward_ ? 1.0f : 0.0f;
    finished = style_ == TweenStyle::Once;
    if (!finished) playing_ = false;  // nothing to loop over
  } else {
    float step = dt / duration_;
    factor_ += forward_ ? step : -step;
    switch (style_) {
      case TweenStyle::Once:
        if (factor_ >= 1 && forward_) factor_ = 1, finished = true;
        if (factor_ <= 0 && !forward_) factor_ = 0, finished = true;
        factor_ = clamp01(factor_);
        break;
      case TweenStyle::Loop:
        // Going forward 1.2 wraps to 0.2, and in reverse -0.1 wraps to 0.9.
        factor_ -= std::floor(factor_);
        break;
      case TweenStyle::PingPong:
        // Folds the overrun back and flips the direction: forward, 1.2 becomes 0.8 going down; in
        // reverse, -0.2 becomes 1.8, then 0.2 going up. The fmod by 2 drops whole round trips from
        // a long frame.
        factor_ = std::fmod(factor_, 2.0f);
        if (factor_ < 0) factor_ += 2.0f;
        if (factor_ > 1) {
          factor_ = 2.0f - factor_;
          forward_ = !forward_;
        }
        break;
    }
  }
  apply_factor();
  if (!finished) return;
  // Cleared before the handlers run, so one that calls play keeps the tween going.
  playing_ = false;
  std::vector<Handler> handlers = on_finished_;
  for (auto& h : handlers) h();  // may destroy this tween: nothing after
}

// --- position and scale

void TweenPosition::apply(float t) {
  node().set_local_position(mix(from_, to_, t));
}

TweenPosition& TweenPosition::begin(engine::Node& node, float duration, engine::Vec3 to) {
  auto* tw = node.get_component<TweenPosition>();
  if (!tw) tw = &node.add_component<TweenPosition>();
  tw->set_from(node.local_position());
  tw->set_to(to);
  tw->set_duration(duration);
  // play comes first because reset_to_beginning picks the end by direction: a reused tween last
  // played in reverse would otherwise jump to its target. The reset then writes back the position
  // just read, so nothing moves yet.
  tw->play(true);
  tw->reset_to_beginning();
  return *tw;
}

void TweenScale::apply(float t) {
  node().set_local_scale(mix(from_, to_, t));
}

TweenScale& TweenScale::begin(engine::Node& node, float duration, engine::Vec3 to) {
  auto* tw = node.get_component<TweenScale>();
  if (!tw) tw = &node.add_component<TweenScale>();
  tw->set_from(node.local_scale());
  tw->set_to(to);
  tw->set_duration(duration);
  tw->play(true);
  tw->reset_to_beginning();
  return *tw;
}

// --- alpha and colour

float TweenAlpha::current_alpha(const engine::Node& node) {
  if (const auto* panel = node.get_component<UIPanel>()) return panel->alpha();
  if (const auto* widget = node.get_component<UIWidget>()) return widget->alpha();
  return 1;
}

void TweenAlpha::apply(float t) {
  float a = clamp01(mix(from_, to_, t));  // an overshooting curve stays in range
  if (auto* panel = node().get_component<UIPanel>()) {
    panel->set_alpha(a);
    return;
  }
  bool any = false;
  for (const auto& c : node().components())
    if (auto* w = dynamic_cast<UIWidget*>(c.get())) {
      w->set_alpha(a);
      any = true;
    }
  if (!any && !warned_)
    spdlog::warn("===== ui: alpha tween on {} has no panel or widget to fade", node().name());
  warned_ = warned_ || !any;
}

TweenAlpha& TweenAlpha::begin(engine::Node& node, float duration, float to) {
  auto* tw = node.get_component<TweenAlpha>();
  if (!tw) tw = &node.add_component<TweenAlpha>();
  tw->set_from(current_alpha(node));
  tw->set_to(to);
  tw->set_duration(duration);
  tw->play(true);
  tw->reset_to_beginning();
  return *tw;
}

void TweenColor::apply(float t) {
  engine::Color c = mix(from_, to_, t);
  c = {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
  bool any = false;
  for (const auto& comp : node().components())
    if (auto* w = dynamic_cast<UIWidget*>(comp.get())) {
      w->set_color(c);
      any = true;
    }
  if (!any && !warned_)
    spdlog::warn("===== ui: colour tween on {} has no widget to colour", node().name());
  warned_ = warned_ || !any;
}

TweenColor& TweenColor::begin(engine::Node& node, float duration, engine::Color to) {
  auto* tw = node.get_component<TweenColor>();
  if (!tw) tw = &node.add_component<TweenColor>();
  const auto* widget = node.get_component<UIWidget>();
  // One widget's colour is the start for all: the reset below paints every widget on the node with
  // it, alpha included.
  tw->set_from(widget ? widget->color() : engine::Color::white());
  tw->set_to(to);
  tw->set_duration(duration);
  tw->play(true);
  tw->reset_to_beginning();
  return *tw;
}

}  // namespace zintara::ui
