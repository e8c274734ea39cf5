/*
 * Turns swipes into guide updates and shots. The stay and end handlers convert a swipe's screen
 * points to field points and test them with the static rules. The stay handler then feeds the
 * guide line, while the end handler shoots at the angle from ShotAngle and changes the game's
 * state. The origin choice and the drag-length test stand both in ShotAngle and in the stay
 * handler, so they must change together or guide and shot disagree.
 */
#include "game/core/aiming.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/math.h"
#include "game/core/game_state.h"
#include "game/core/game_states.h"
#include "game/core/in_game_imp.h"
#include "game/input/calculator.h"
#include "game/input/control_guide_line.h"
#include "game/input/touch_input_recognizer.h"
#include "game/shooting/shooter.h"

namespace zintara {

using engine::Vec2;
using engine::Vec3;

namespace {

float Distance2D(Vec3 a, Vec3 b) {
  return (a.xy() - b.xy()).length();
}

}  // namespace

bool Aiming::isAvailableInput(Vec3 startPosition, Vec3 endPosition, Vec3 ballPosition) {
  if (Distance2D(startPosition, endPosition) < InGame_Imp::BallRadius()) return false;
  if (ballPosition.y - InGame_Imp::BallSelectCriteria() > startPosition.y) return false;
  return startPosition.y <= static_cast<float>(InGame_Imp::CurrentStageWidth());
}

bool Aiming::IsSnapped(Vec3 start, Vec3 ball) {
  return Distance2D(start, ball) < InGame_Imp::BallSelectCriteria();
}

std::optional<float> Aiming::ShotAngle(Vec3 start, Vec3 end, Vec3 ball) {
  if (!isAvailableInput(start, end, ball)) return std::nullopt;
  const Vec3 origin = IsSnapped(start, ball) ? ball : start;
  const Vec2 v = end.xy() - origin.xy();
  // Measured from the aim's origin, not the swipe's start: a snapped swipe that ends 0.5 from the
  // ball gives 0.5 x 20 = 10 and no shot, however far the finger moved. The negated form also
  // rejects a NaN length.
  if (!(v.length() * kDragScale > kMinDragScaled)) return std::nullopt;
  float angle = Calculator::Angle360(Calculator::XYMeter2Angle(v));
  if (angle < 0 || angle > 180) angle = angle <= 270 ? 180.0f : 0.0f;
  return angle;
}

Vec3 Aiming::LaunchPoint() const {
  const Vec3 p = game_->shooter().turnStartPosition();
  return {p.x, p.y, 0};
}

// Each slot holds one handler, so the set installed last gets the touches. The lambdas keep a bare
// pointer to this object, which must outlive its time in the slots.
void Aiming::Install() {
  TouchInputRecognizer::AnnounceTouch_Stay = [this](const SwipePtr& s) {
    DelegateResponse_InputStay(s);
  };
  TouchInputRecognizer::AnnounceTouch_End = [this](const SwipePtr& s) {
    DelegateResponse_InputEnd(s);
  };
  TouchInputRecognizer::AnnounceTouch_Cancel = [this](const SwipePtr& s) {
    DelegateResponse_InputCancel(s);
  };
}

void Aiming::DelegateResponse_InputStay(const SwipePtr& swipe) {
  // The handlers can still sit in the slots while another state is current; such swipes are
  // ignored here.
  if (!swipe || !game_ || game_->GetState() != &owner_) return;
  const Vec3 s = game_->ScreenToWorld(swipe->StartPosition);
  const Vec3 c = game_->ScreenToWorld(swipe->CurrentPosition);
  const Vec3 b = LaunchPoint();
  if (!isAvailableInput(s, c, b)) return;
  const bool snapped = IsSnapped(s, b);
  const Vec3 o = snapped ? b : s;
  if ((c.xy() - o.xy()).length() * kDragScale > kMinDragScaled)
    game_->guideLine().SetShootInfo(o, c, b, snapped);
}

void Aiming::DelegateResponse_InputEnd(const SwipePtr& swipe) {
  if (!game_) return;
  // Comes before the other checks, so a release that shoots nothing still hides the guide.
  game_->guideLine().SetOff();
  if (!swipe || game_->GetState() != &owner_) return;
  const Vec3 s = game_->ScreenToWorld(swipe->StartPosition);
  const Vec3 e = game_->ScreenToWorld(swipe->EndPosition);
  const std::optional<float> angle = ShotAngle(s, e, LaunchPoint());
  if (!angle) return;
  InGame_Imp::Save_TurnStart(*angle);
  const float r = *angle * engine::kDeg2Rad;
  // The callback copies the game pointer and so does not depend on this object when the turn ends.
  game_->shooter().Shoot(Vec3{std::cos(r), std::sin(r), 0}, [g = game_] { g->Callback_TurnEnd(); });
  game_->NotifyShot(*angle);
  game_->SetState(InGame_Imp::_state_Moving());
}

void Aiming::DelegateResponse_InputCancel(const SwipePtr&) {
  if (game_) game_->guideLine().SetOff();
}

}  // namespace zintara
