/*
 * Gathers raw finger, mouse and key events and turns them into one snapshot per frame. The event
 * calls only change stored state; build() derives phases and edges from it, clears what it has
 * reported and holds back what must wait a frame, such as the end of a quick tap or a second mouse
 * edge. Calling build() therefore consumes input and belongs once in a frame.
 */
#include "engine/input.h"

#include <algorithm>

namespace zintara::engine {

// Skips fingers that have ended or been cancelled but still await their report, so late events
// cannot alter them.
InputBuilder::Finger* InputBuilder::find(long long id) {
  for (auto& f : fingers_)
    if (f.id == id && !f.ended && !f.canceled) return &f;
  return nullptr;
}

void InputBuilder::finger_down(long long id, Vec2 pos) {
  if (find(id)) {  // a down without an up: treat as a move
    finger_move(id, pos);
    return;
  }
  fingers_.push_back(Finger{id, pos, pos, true});
}

void InputBuilder::finger_move(long long id, Vec2 pos) {
  if (Finger* f = find(id)) {
    f->position = pos;
    f->moved = true;
  }
}

void InputBuilder::finger_up(long long id, Vec2 pos) {
  if (Finger* f = find(id)) {
    f->position = pos;
    f->ended = true;
  }
}

void InputBuilder::finger_cancel(long long id) {
  if (Finger* f = find(id)) f->canceled = true;
}

void InputBuilder::mouse_down(Vec2 pos) {
  mouse_position_ = pos;
  // Queues an edge only when the state changes, so downs and ups alternate in the queue.
  if (!mouse_logical_down_) mouse_edges_.push_back(true);
  mouse_logical_down_ = true;
}

void InputBuilder::mouse_move(Vec2 pos) {
  mouse_position_ = pos;
}

void InputBuilder::mouse_up(Vec2 pos) {
  mouse_position_ = pos;
  if (mouse_logical_down_) mouse_edges_.push_back(false);
  mouse_logical_down_ = false;
}

void InputBuilder::back_key() {
  back_ = true;
}

bool IsKeyName(std::string_view name) {
  static constexpr std::string_view kNamed[] = {"left",  "right", "up",     "down",
                                                "space", "enter", "pageup", "pagedown"};
  for (std::string_view n : kNamed)
    if (n == name) return true;
  if (name.size() == 1)
    return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    // Accepts f1 to f12: "f12" gives 1 * 10 + 2 = 12. The test on the first digit turns away
    // padded forms such as "f01"; a lone "f" has already passed as a letter.
    return n >= 1 && n <= 12 && name[1] != '0';
  }
  return false;
}

void InputBuilder::key(std::string_view name) {
  if (IsKeyName(name)) keys_.emplace_back(name);
}

void InputBuilder::cancel_all() {
  for (auto& f : fingers_) f.canceled = true;
  // Goes through mouse_up so that a held button gets its up edge in the queue like an ordinary
  // release.
  if (mouse_logical_down_) mouse_up(mouse_position_);
}

void InputBuilder::focus_lost() {
  cancel_all();
  focus_lost_ = true;
}

InputSnapshot InputBuilder::build() {
  InputSnapshot s;
  s.touches.reserve(fingers_.size());
  for (auto& f : fingers_) {
    Touch t;
    t.finger_id = f.id;
    t.position = f.position;
    // Measured from the last reported position, so several moves add up. A finger that lands at
    // (10, 10) and slides to (14, 10) before its first frame reports Began with delta (4, 0).
    t.delta = f.position - f.last_reported;
    if (f.canceled)
      t.phase = TouchPhase::Canceled;
    else if (f.began)
      t.phase = TouchPhase::Began;  // a tap inside one frame still begins first
    else if (f.ended)
      t.phase = TouchPhase::Ended;
    else if (f.moved && t.delta.sqr_length() > 0)
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    s.touches.push_back(t);
    f.last_reported = f.position;
    // Clearing began lets a finger that has already lifted report Ended in the next frame.
    f.began = f.moved = false;
  }
  // A finger that began and ended within one frame reports Began now and
  // Ended next frame; the others that ended are gone after this frame.
  std::erase_if(fingers_, [&](const Finger& f) {
    if (f.canceled) return true;
    if (f.ended) {
      for (auto& t : s.touches)
        if (t.finger_id == f.id && t.phase == TouchPhase::Began) return false;
      return true;
    }
    return false;
  });

  s.mouse.position = mouse_position_;
  // Takes one edge per frame: a queue of down, up gives went_down with held set in this frame,
  // then went_up with held clear in the next.
  if (!mouse_edges_.empty()) {
    bool down = mouse_edges_.front();
    mouse_edges_.erase(mouse_edges_.begin());
    s.mouse.went_down = down;
    s.mouse.went_up = !down;
    mouse_reported_held_ = down;
  }
  s.mouse.held = mouse_reported_held_;
  s.back_pressed = back_;
  back_ = false;
  s.keys = std::move(keys_);
  // A moved-from vector has no promised contents, so it is emptied explicitly.
  keys_.clear();
  s.focus_lost = focus_lost_;
  focus_lost_ = false;
  return s;
}

}  // namespace zintara::engine
