#pragma once
// Scripted fingers for scenes that run the whole engine: presses, moves and
// releases at screen points (origin bottom left), queued and fed through the
// engine's input source, one a frame. A back key goes with the next frame.
//
//   engine.set_input_source([&fingers](engine::InputBuilder& in) { fingers.Feed(in); });
//   fingers.Tap(at);
//   engine.run(fingers.pending());

#include <deque>

#include "engine/input.h"
#include "engine/math.h"

namespace zintara::testing {

class FingerFeeder {
 public:
  static constexpr long long kFinger = 7;

  void Down(engine::Vec2 at) { events_.push_back({Kind::Down, at}); }
  void Move(engine::Vec2 at) { events_.push_back({Kind::Move, at}); }
  void Up(engine::Vec2 at) { events_.push_back({Kind::Up, at}); }
  void Tap(engine::Vec2 at) {
    Down(at);
    Up(at);
  }
  // A press at `start`, `steps` moves in equal parts to `end` and the
  // release there; `toScreen` maps the points (play-field points, say).
  template <typename Point, typename ToScreen>
  void Drag(Point start, Point end, int steps, ToScreen toScreen) {
    Down(toScreen(start));
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      Move(toScreen(start + (end - start) * f));
    }
    Up(toScreen(end));
  }
  void Drag(engine::Vec2 start, engine::Vec2 end, int steps) {
    Drag(start, end, steps, [](engine::Vec2 p) { return p; });
  }
  void BackKey() { back_ = true; }
  // The window loses the focus with the next frame.
  void FocusLost() { focusLost_ = true; }

  // Frames until every queued finger event has been fed.
  int pending() const { return static_cast<int>(events_.size()); }

  // This frame's input: the back key if one waits, then the next event.
  void Feed(engine::InputBuilder& in) {
    if (back_) {
      in.back_key();
      back_ = false;
    }
    if (focusLost_) {
      in.focus_lost();
      focusLost_ = false;
    }
    if (events_.empty()) return;
    const Event e = events_.front();
    events_.pop_front();
    switch (e.kind) {
      case Kind::Down:
        in.finger_down(kFinger, e.at);
        break;
      case Kind::Move:
        in.finger_move(kFinger, e.at);
        break;
      case Kind::Up:
        in.finger_up(kFinger, e.at);
        break;
    }
  }

 private:
  enum class Kind { Down, Move, Up };
  struct Event {
    Kind kind;
    engine::Vec2 at;
  };
  std::deque<Event> events_;
  bool back_ = false;
  bool focusLost_ = false;
};

}  // namespace zintara::testing
