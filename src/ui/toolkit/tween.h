#pragma once
// Tweens: a value of the node moved from `from` to `to` over a duration,
// eased by a curve (CurveHolder's, or any function of [0, 1]; an empty one
// is linear), after an optional delay, once, looping or back and forth. They
// run in real time unless told otherwise, because popups animate while the
// game is paused; the GUI root advances them once per frame while their
// node is active. The end values are exact: the last step of a forward play
// sets `to` itself, of a reverse play `from`.
//
//   auto& pop = ui::TweenScale::begin(node, 0.3f, {1, 1, 1});
//   pop.set_from({0.125f, 0.125f, 0.125f});
//   pop.set_curve(CurveHolder::AcceleratedRising());
//   pop.set_on_finished([&] { buttons_on(); });
//   pop.reset_to_beginning();
//   pop.play_forward();

#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "ui/toolkit/ui_advancing.h"

namespace zintara::ui {

enum class TweenStyle { Once, Loop, PingPong };

class Tween : public engine::Component, public UIAdvancing {
 public:
  using Curve = std::function<float(float)>;
  using Handler = std::function<void()>;

  float duration() const { return duration_; }
  void set_duration(float seconds);
  float delay() const { return delay_; }
  void set_delay(float seconds);
  const Curve& curve() const { return curve_; }
  void set_curve(Curve curve) { curve_ = std::move(curve); }
  TweenStyle style() const { return style_; }
  void set_style(TweenStyle style) { style_ = style; }
  // True (the default): real time; false: game time (stops at time scale 0).
  bool ignore_time_scale() const { return ignore_time_scale_; }
  void set_ignore_time_scale(bool ignore) { ignore_time_scale_ = ignore; }

  // Run when a play of style Once reaches its end (a copy of the list, so
  // a handler may change it or destroy the tween).
  std::vector<Handler>& on_finished() { return on_finished_; }
  void set_on_finished(Handler handler);
  void add_on_finished(Handler handler);

  void play_forward() { play(true); }
  void play_reverse() { play(false); }
  void play(bool forward);
  // Pauses where it is.
  void stop() { playing_ = false; }
  // Back to the start of the current direction (0 forward, 1 reverse), with
  // the delay to wait again; applies that value at once.
  void reset_to_beginning();
  // Jumps to a time fraction and applies it (no callbacks).
  void sample(float factor);

  float factor() const { return factor_; }
  bool is_playing() const { return playing_; }
  bool is_forward() const { return forward_; }

  void ui_advance(float real_dt, float game_dt) override;

 protected:
  // Applies the eased progress: exactly 0 at the start, exactly 1 at the end.
  virtual void apply(float t) = 0;

  template <class T>
  static T mix(const T& from, const T& to, float t) {
    if (t == 0.0f) return from;
    if (t == 1.0f) return to;
    return from + (to - from) * t;
  }
  static engine::Color mix(const engine::Color& from, const engine::Color& to, float t) {
    if (t == 0.0f) return from;
    if (t == 1.0f) return to;
    return engine::Color::lerp(from, to, t);
  }

 private:
  void apply_factor();

  float duration_ = 1;
  float delay_ = 0;
  float delay_left_ = 0;
  Curve curve_;
  TweenStyle style_ = TweenStyle::Once;
  bool ignore_time_scale_ = true;
  std::vector<Handler> on_finished_;
  float factor_ = 0;
  bool forward_ = true;
  bool playing_ = false;

 protected:
  void on_active_changed(bool) override { sync_advancing(*this); }
  void on_hierarchy_changed() override { sync_advancing(*this); }
};

// Local position.
class TweenPosition : public Tween {
 public:
  engine::Vec3 from() const { return from_; }
  void set_from(engine::Vec3 v) { from_ = v; }
  engine::Vec3 to() const { return to_; }
  void set_to(engine::Vec3 v) { to_ = v; }
  // Finds or adds the tween on `node`, from where the node is to `to`, and plays it forward.
  static TweenPosition& begin(engine::Node& node, float duration, engine::Vec3 to);

 protected:
  void apply(float t) override;

 private:
  engine::Vec3 from_{}, to_{};
};

// Local scale.
class TweenScale : public Tween {
 public:
  engine::Vec3 from() const { return from_; }
  void set_from(engine::Vec3 v) { from_ = v; }
  engine::Vec3 to() const { return to_; }
  void set_to(engine::Vec3 v) { to_ = v; }
  static TweenScale& begin(engine::Node& node, float duration, engine::Vec3 to);

 protected:
  void apply(float t) override;

 private:
  engine::Vec3 from_{1, 1, 1}, to_{1, 1, 1};
};

// Alpha of the panel on the node, or else of every widget on it.
class TweenAlpha : public Tween {
 public:
  float from() const { return from_; }
  void set_from(float v) { from_ = v; }
  float to() const { return to_; }
  void set_to(float v) { to_ = v; }
  static TweenAlpha& begin(engine::Node& node, float duration, float to);
  // The alpha it would tween from now (the panel's, or the first widget's).
  static float current_alpha(const engine::Node& node);

 protected:
  void apply(float t) override;

 private:
  float from_ = 1, to_ = 1;
  bool warned_ = false;
};

// Colour of every widget on the node.
class TweenColor : public Tween {
 public:
  engine::Color from() const { return from_; }
  void set_from(engine::Color v) { from_ = v; }
  engine::Color to() const { return to_; }
  void set_to(engine::Color v) { to_ = v; }
  static TweenColor& begin(engine::Node& node, float duration, engine::Color to);

 protected:
  void apply(float t) override;

 private:
  engine::Color from_ = engine::Color::white(), to_ = engine::Color::white();
  bool warned_ = false;
};

}  // namespace zintara::ui
