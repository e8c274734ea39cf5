/*
 * Turns input snapshots into one gesture at a time and announces its phases through four static
 * handler slots. Touches take precedence over the mouse, and both paths end in the same Start,
 * Stay and End steps. The state is static and so shared by the whole program: the current swipe is
 * set from Start until the gesture ends, is cancelled or is dropped by a pause, and without it
 * later phases are ignored.
 */
#include "game/input/touch_input_recognizer.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/engine.h"
#include "engine/input.h"

namespace zintara {

TouchInputRecognizer::Announcer TouchInputRecognizer::AnnounceTouch_Start;
TouchInputRecognizer::Announcer TouchInputRecognizer::AnnounceTouch_Stay;
TouchInputRecognizer::Announcer TouchInputRecognizer::AnnounceTouch_End;
TouchInputRecognizer::Announcer TouchInputRecognizer::AnnounceTouch_Cancel;
SwipePtr TouchInputRecognizer::_currentSwipe;
bool TouchInputRecognizer::_pause = false;
// The finger id being followed; -1 means none has been picked yet.
long long TouchInputRecognizer::_touchIndex = -1;
const engine::Engine* TouchInputRecognizer::engine_ = nullptr;

namespace {

// A handler may replace its own slot while it runs: call a copy.
void Announce(const TouchInputRecognizer::Announcer& slot, const SwipePtr& swipe) {
  if (!slot) return;
  TouchInputRecognizer::Announcer handler = slot;
  handler(swipe);
}

engine::Vec3 OnScreen(engine::Vec2 p) {
  return {p.x, p.y, 0};
}

}  // namespace

// Only the pointer is kept, so the engine must stay alive until another one, or null, is attached
// or Clear is called.
void TouchInputRecognizer::Attach(const engine::Engine* engine) {
  engine_ = engine;
}

void TouchInputRecognizer::Recognize() {
  if (!engine_) {
    static bool warned = false;
    if (!warned)
      spdlog::warn("===== input: the touch recogniser has no engine attached; no input is read");
    warned = true;
    return;
  }
  Recognize(engine_->input());
}

void TouchInputRecognizer::Recognize(const engine::InputSnapshot& input) {
  if (_pause) return;
  if (!input.touches.empty())
    RecognizeTouch(input);
  else
    RecognizeMouse(input);
}

void TouchInputRecognizer::RecognizeTouch(const engine::InputSnapshot& input) {
  const engine::Touch* touch = &input.touches.front();
  if (_touchIndex == -1) {
    _touchIndex = touch->finger_id;
  } else if (input.touches.size() > 1) {
    // The followed finger may stand anywhere in the list: when following id 3 with touches 5 and
    // 3, the second is used.
    for (const auto& t : input.touches)
      if (t.finger_id == _touchIndex) {
        touch = &t;
        break;
      }
  }

  switch (touch->phase) {
    case engine::TouchPhase::Began:
      Start(OnScreen(touch->position));
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
      if (_currentSwipe) Stay(OnScreen(touch->position));
      break;
    case engine::TouchPhase::Ended:
      if (_currentSwipe) End(OnScreen(touch->position));
      break;
    case engine::TouchPhase::Canceled:
      if (_currentSwipe) Cancel();
      break;
  }
}

void TouchInputRecognizer::RecognizeMouse(const engine::InputSnapshot& input) {
  const engine::MouseState& mouse = input.mouse;
  if (mouse.went_down)
    Start(OnScreen(mouse.position));
  else if (mouse.held) {
    if (_currentSwipe) Stay(OnScreen(mouse.position));
  } else if (mouse.went_up) {
    if (_currentSwipe) End(OnScreen(mouse.position));
  }
}

// The record is stored before the announcement, so a start handler that pauses the recogniser
// drops this gesture and its later phases are not announced.
void TouchInputRecognizer::Start(engine::Vec3 position) {
  auto swipe = std::make_shared<Swipe>();
  swipe->SwipeState = Swipe::State::START;
  swipe->StartPosition = position;
  _currentSwipe = swipe;
  Announce(AnnounceTouch_Start, swipe);
}

void TouchInputRecognizer::Stay(engine::Vec3 position) {
  // The local copy keeps the record alive if the handler calls SetPause or Clear, which reset the
  // static pointer. Callers check that a swipe exists, as it is dereferenced unchecked here and in
  // End.
  SwipePtr swipe = _currentSwipe;
  swipe->CurrentPosition = position;
  swipe->SwipeState = Swipe::State::STAY;
  Announce(AnnounceTouch_Stay, swipe);
}

void TouchInputRecognizer::End(engine::Vec3 position) {
  SwipePtr swipe = _currentSwipe;
  swipe->EndPosition = position;
  swipe->SwipeState = Swipe::State::END;
  Announce(AnnounceTouch_End, swipe);
  _currentSwipe.reset();
  _touchIndex = -1;
}

void TouchInputRecognizer::Cancel() {
  // Unlike End, which resets after its handler returns, this clears the state first, so the cancel
  // handler already finds no current gesture.
  SwipePtr swipe = std::exchange(_currentSwipe, nullptr);
  _touchIndex = -1;
  Announce(AnnounceTouch_Cancel, swipe);
}

void TouchInputRecognizer::SetPause(bool b) {
  _pause = b;
  // Dropped without an end or cancel announcement, on pausing and resuming alike. A finger held
  // throughout therefore stays silent until a new press begins.
  _currentSwipe.reset();
}

// Puts the static state back to its initial values, handlers and engine included, so both must be
// set again before input is announced.
void TouchInputRecognizer::Clear() {
  AnnounceTouch_Start = {};
  AnnounceTouch_Stay = {};
  AnnounceTouch_End = {};
  AnnounceTouch_Cancel = {};
  _currentSwipe.reset();
  _pause = false;
  _touchIndex = -1;
  engine_ = nullptr;
}

}  // namespace zintara
