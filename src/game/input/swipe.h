#pragma once
// One gesture, from the finger (or left mouse button) going down to it being
// lifted. A new record is made for every gesture and handed by pointer to
// every handler, so a handler may keep it and read later phases.
//
// The phase field is `SwipeState`: `State` is already the enumeration's name.

#include <memory>

#include "engine/math.h"

namespace zintara {

class Swipe {
 public:
  enum class State { START = 0, STAY = 1, END = 2 };

  // Phase of the gesture when the handler is called.
  State SwipeState = State::START;
  // Screen pixels (origin bottom-left, z = 0) where the gesture began.
  engine::Vec3 StartPosition;
  // Latest position while the finger moves or rests; zero until the first report.
  engine::Vec3 CurrentPosition;
  // Where the finger was lifted; set only at the end.
  engine::Vec3 EndPosition;
};

using SwipePtr = std::shared_ptr<Swipe>;

}  // namespace zintara
