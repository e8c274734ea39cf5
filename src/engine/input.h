#pragma once
// One frame's input: every finger with its phase, the left mouse button and
// the back key. Positions are screen pixels, origin bottom-left, y up.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace zintara::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  long long finger_id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 delta;  // since the last frame
};

struct MouseState {
  bool went_down = false;  // this frame
  bool held = false;
  bool went_up = false;  // this frame
  Vec2 position;
};

struct InputSnapshot {
  std::vector<Touch> touches;
  MouseState mouse;
  bool back_pressed = false;  // Escape on the desktop
  // Other keys pressed this frame, by name (see IsKeyName), in order.
  std::vector<std::string> keys;
  bool focus_lost = false;  // the window lost the focus or was minimised
};

// The keys a snapshot names: "left", "right", "up", "down", "space",
// "enter", "pageup", "pagedown", "f1" … "f12", the letters "a" … "z" and the
// digits "0" … "9".
bool IsKeyName(std::string_view name);

// Raw events from a backend, in pixel coordinates with the origin at the
// bottom-left; turned into a snapshot once per frame.
class InputBuilder {
 public:
  void finger_down(long long id, Vec2 pos);
  void finger_move(long long id, Vec2 pos);
  void finger_up(long long id, Vec2 pos);
  void finger_cancel(long long id);
  void mouse_down(Vec2 pos);
  void mouse_move(Vec2 pos);
  void mouse_up(Vec2 pos);
  void back_key();
  // A named key pressed (IsKeyName); other names are ignored.
  void key(std::string_view name);
  // Cancels every finger and releases the mouse (focus lost).
  void cancel_all();
  // The window lost the focus or was minimised: cancel_all, and the
  // snapshot reports it once.
  void focus_lost();

  // Builds this frame's snapshot and forgets fingers that ended.
  InputSnapshot build();

 private:
  struct Finger {
    long long id;
    Vec2 position, last_reported;
    bool began = false, moved = false, ended = false, canceled = false;
  };
  Finger* find(long long id);
  std::vector<Finger> fingers_;
  // Button edges not yet reported; each frame reports at most one, so a
  // click inside one frame still shows its down frame and then its up frame.
  std::vector<bool> mouse_edges_;    // true: down
  bool mouse_logical_down_ = false;  // after the queued edges
  bool mouse_reported_held_ = false;
  Vec2 mouse_position_;
  bool back_ = false;
  std::vector<std::string> keys_;
  bool focus_lost_ = false;
};

}  // namespace zintara::engine
