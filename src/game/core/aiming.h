#pragma once
// The aiming rules of the waiting and continue states: which swipes count,
// where the aim starts, the guide while the finger moves and the shot on
// release. Each of the two states owns one set and installs its handlers
// into the touch recogniser's stay, end and cancel slots.
//
// Points are play-field positions: s where the swipe started, c where it is
// (e where it ended), b the launch point. A swipe that starts within 1.8 of
// b is snapped and aims from b; otherwise it aims along itself from s.

#include <optional>

#include "engine/math.h"
#include "game/input/swipe.h"

namespace zintara {

class InGame_Imp;
class GameState;

class Aiming {
 public:
  // Drags at most this long (|v| x 20 <= 18) show no guide and shoot nothing.
  static constexpr float kMinDragScaled = 18, kDragScale = 20;

  // `game` may be null (a state of a core that is not the concrete one): then
  // the handlers do nothing.
  Aiming(InGame_Imp* game, GameState& owner) : game_(game), owner_(owner) {}

  // At least the ball radius long, not more than 1.8 below the launch point,
  // and not above the field's top; x takes no part.
  static bool isAvailableInput(engine::Vec3 startPosition, engine::Vec3 endPosition,
                               engine::Vec3 ballPosition);
  static bool IsSnapped(engine::Vec3 start, engine::Vec3 ball);
  // The shot of a release, in degrees within [0, 180]; none when the swipe
  // fails the test or is too short. A drag below the horizontal gives 180
  // up to 270 degrees and 0 beyond.
  static std::optional<float> ShotAngle(engine::Vec3 start, engine::Vec3 end, engine::Vec3 ball);

  // Puts this set's stay, end and cancel handlers into the recogniser's slots.
  void Install();

  void DelegateResponse_InputStay(const SwipePtr& swipe);
  void DelegateResponse_InputEnd(const SwipePtr& swipe);
  void DelegateResponse_InputCancel(const SwipePtr& swipe);

 private:
  engine::Vec3 LaunchPoint() const;

  InGame_Imp* game_;
  GameState& owner_;
};

}  // namespace zintara
