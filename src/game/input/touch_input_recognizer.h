#pragma once
// Turns this frame's touches, or the left mouse button when no finger is
// down, into one gesture at a time and announces its start, every frame of
// it while the finger is down (moving or resting), and its end to whatever
// handlers the current in-game state put into the four slots.
//
// A static class, like the rest of the play field's input: the states fill
// and clear the slots; the waiting and continue states call Recognize()
// once per frame. Handlers run inside Recognize and may replace any slot;
// a replacement takes effect from the next announcement.
//
// Following a finger: the first touch of the frame is taken; once a finger
// is followed and more than one is down, the followed one is taken instead
// (the first stays if it is gone). A start always replaces a gesture still
// in progress, without ending it. Stay and end without a gesture are ignored
// (a finger already down when input was unpaused).
//
// Cancellation: when the system cancels the followed finger mid-gesture,
// the gesture is dropped and AnnounceTouch_Cancel is raised (so the states
// hide the aim guide) instead of leaving the gesture open until the next
// touch. Pausing drops the gesture silently.
//
// Input comes from the engine given to Attach (its input snapshot of the
// frame), or directly through Recognize(snapshot).

#include <functional>

#include "game/input/swipe.h"

namespace zintara::engine {
class Engine;
struct InputSnapshot;
}  // namespace zintara::engine

namespace zintara {

class TouchInputRecognizer {
 public:
  using Announcer = std::function<void(const SwipePtr& swipe)>;

  TouchInputRecognizer() = delete;

  // Handler slots; each empty or holding one handler.
  static Announcer AnnounceTouch_Start;
  static Announcer AnnounceTouch_Stay;
  static Announcer AnnounceTouch_End;
  static Announcer AnnounceTouch_Cancel;

  // Where Recognize() reads the frame's input; null detaches.
  static void Attach(const engine::Engine* engine);
  // Reads this frame's input of the attached engine and announces what happened.
  static void Recognize();
  static void Recognize(const engine::InputSnapshot& input);

  // Sets the pause and drops the gesture in progress without announcing it.
  static void SetPause(bool b);
  static bool IsPaused() { return _pause; }

  // The gesture in progress (null when idle) and the followed finger (-1: none).
  static const SwipePtr& currentSwipe() { return _currentSwipe; }
  static long long touchIndex() { return _touchIndex; }

  // Back to the start: idle, not paused, no finger, empty slots, detached.
  static void Clear();

 private:
  static void Start(engine::Vec3 position);
  static void Stay(engine::Vec3 position);
  static void End(engine::Vec3 position);
  static void Cancel();
  static void RecognizeTouch(const engine::InputSnapshot& input);
  static void RecognizeMouse(const engine::InputSnapshot& input);

  static SwipePtr _currentSwipe;
  static bool _pause;
  static long long _touchIndex;
  static const engine::Engine* engine_;
};

}  // namespace zintara
