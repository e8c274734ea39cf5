/*
 * Runs the life of a popup around two pieces of state, _currentPopUp and _thread_Director. An open
 * request that passes its checks sets both, MoveNext advances the animation each frame, and
 * FinishOpen turns the buttons on. A close goes the same way to FinishClose, which calls Reset,
 * where the task that resumes the game is started, and then runs a close callback. A second task
 * feeds in queued alerts when no popup is open. Initialize must come first, since the static calls
 * reach the manager through _instance.
 */
#include "ui/popups/pop_up_controller.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "data/curve_holder.h"
#include "engine/time.h"
#include "game/color/color_set.h"
#include "ui/popups/pop_up.h"
#include "ui/toolkit/ui_anchor.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

PopUpController* PopUpController::_instance = nullptr;

namespace {

// For requests, which should leave a trace when they are lost; queries such as IsPopUpOpened test
// _instance themselves and answer quietly.
PopUpController* instance_or_log(const char* what) {
  if (!PopUpController::_instance)
    spdlog::warn("===== PopUpController.{}: no popup manager yet; ignored", what);
  return PopUpController::_instance;
}

}  // namespace

PopUpController::PopUpController() = default;

PopUpController::~PopUpController() {
  // Cleared only if it is still this object, so destroying an old manager does not unregister a
  // newer one.
  if (_instance == this) _instance = nullptr;
}

ui::UISprite& PopUpController::BuildDim(engine::Node& layer, const char* name, float z) {
  engine::Node& n = layer.create_child(name);
  n.set_local_position(engine::Vec3{0, 0, z});
  auto& sprite = n.add_component<ui::UISprite>();
  sprite.set_shape(ui::SpriteShape::Rect);
  // The dim takes the touches behind the popup.
  n.add_component<ui::UIButton>();
  auto& anchor = n.add_component<ui::UIAnchor>();
  anchor.set_side(ui::AnchorSide::Stretch);
  anchor.set_stretch_margin({8, 8});
  anchor.apply();
  sprite.set_alpha(0);
  // Inactive until an opening or ActiveAlphaScreen switches it on; at alpha 0 its button would
  // otherwise be an unseen blocker over the screen.
  n.set_active(false);
  return sprite;
}

void PopUpController::InitializePopUp(PopUp* popup, Action closeAction) {
  if (popup) popup->Initialize(std::move(closeAction));
}

void PopUpController::Initialize(Action closeCallback, PopUpServices services) {
  // Set before anything else, because the static Reset and ActiveAlphaScreen calls below do
  // nothing without it.
  _instance = this;
  services_ = std::move(services);
  if (!services_.time) spdlog::error("===== PopUpController: no clock; animations end at once");
  _callback_Close = std::move(closeCallback);
  _callback_PromoPopUpClose = nullptr;
  _currentPopUp = nullptr;
  _thread_Director.reset();
  _endAlpha = kDefaultEndAlpha;
  alerts_.clear();
  if (_alphaScreen) _alphaScreen->set_color(ColorSet_Common::Color_TextWhite());
  Action close = [] { CloseCurrentPopUp(); };
  InitializePopUp(_quit, close);
  InitializePopUp(_requestRating, close);
  InitializePopUp(_requestFacebook, close);
  InitializePopUp(_Consent, close);
  // Its buttons end the application; it needs its texts and handlers all the same.
  InitializePopUp(_marketUpdate, close);
  Initialize_PopUps();
  if (services_.frame_tasks) {
    // Set-up may run more than once; a slot that is already attached is kept as it is.
    if (!alert_queue_.attached()) alert_queue_.attach(*services_.frame_tasks);
    if (!_coWait.attached()) _coWait.attach(*services_.frame_tasks);
  } else {
    spdlog::error("===== PopUpController: no frame task list; alerts will not open");
  }
  // Comes after the popups are set up and the slots attached: it hides the popups and starts the
  // resume task, which StartResume skips while _coWait is unattached.
  Reset();
  alert_queue_.start(Thread_AlertQueue());
  ActiveAlphaScreen(false);
}

bool PopUpController::IsPopUpOpened() {
  return _instance && _instance->_currentPopUp != nullptr;
}

PopUp* PopUpController::GetCurrentPopup() {
  return _instance ? _instance->_currentPopUp : nullptr;
}

bool PopUpController::IsAnimating() {
  return _instance && _instance->_thread_Director.has_value();
}

float PopUpController::endAlpha() {
  return _instance ? _instance->_endAlpha : kDefaultEndAlpha;
}

void PopUpController::set_endAlpha(float alpha) {
  if (auto* self = instance_or_log("endAlpha")) self->_endAlpha = engine::clamp01(alpha);
}

void PopUpController::AddAlert(AlertPopUpType type, bool isPause) {
  if (auto* self = instance_or_log("AddAlert")) self->alerts_.emplace_back(type, isPause);
}

const std::deque<AlertInfo>& PopUpController::AlertStackList() {
  // Static because the caller gets a reference, which must stay valid after the return.
  static const std::deque<AlertInfo> empty;
  return _instance ? _instance->alerts_ : empty;
}

void PopUpController::Open_Quit() {
  if (auto* self = instance_or_log("Open_Quit")) OpenPopUp(self->_quit, true);
}

void PopUpController::Open_RequestRating(Action closeCallback) {
  auto* self = instance_or_log("Open_RequestRating");
  if (!self) return;
  if (!CanOpen(self->_requestRating)) {
    // Nothing shows, so the continuation must not wait for a close that never comes.
    if (closeCallback) closeCallback();
    return;
  }
  // Stored only once the popup is sure to open, so a refused request cannot overwrite the
  // continuation of a promo popup that is on screen.
  self->_callback_PromoPopUpClose = std::move(closeCallback);
  OpenPopUp(self->_requestRating, true);
}

void PopUpController::Open_RequestFacebook(Action closeCallback) {
  auto* self = instance_or_log("Open_RequestFacebook");
  if (!self) return;
  if (!CanOpen(self->_requestFacebook)) {
    if (closeCallback) closeCallback();
    return;
  }
  self->_callback_PromoPopUpClose = std::move(closeCallback);
  OpenPopUp(self->_requestFacebook, true);
}

void PopUpController::Open_MarketUpdate() {
  if (auto* self = instance_or_log("Open_MarketUpdate")) OpenPopUp(self->_marketUpdate, true);
}

void PopUpController::Open_Consent() {
  if (auto* self = instance_or_log("Open_Consent")) OpenPopUp(self->_Consent, true);
}

bool PopUpController::CanOpen(PopUp* popup) {
  return _instance && popup && !_instance->_currentPopUp;
}

void PopUpController::Pause() {
  // Remembered for Thread_Resume, which must not unpause under a popup that wants the game held.
  pausedByOpen_ = true;
  if (services_.Pause)
    services_.Pause();
  else
    spdlog::warn("===== PopUpController: no pause handler; the game keeps running");
}

bool PopUpController::OpenPopUp(PopUp* popup, bool isPause) {
  if (!_instance) return false;
  if (!popup) {
    spdlog::info("===== PopUpController: that popup is not in the scene; skipped");
    return false;
  }
  if (_instance->_currentPopUp) return false;  // one at a time; dropped
  // Only after the refusals above: a popup that never opens would never close either, and it is
  // the reset after a close that resumes the game.
  if (isPause) _instance->Pause();
  // Set before Direct_Open, so a Refresh that asks for the current popup already gets this one.
  _instance->_currentPopUp = popup;
  _instance->Direct_Open(popup, _directDuration);
  return true;
}

bool PopUpController::OpenPopUp_Immediately(PopUp* popup) {
  if (!_instance || !popup || _instance->_currentPopUp) return false;
  _instance->Pause();
  _instance->_currentPopUp = popup;
  // Takes the normal path with no duration: the popup starts at its closed end, and the next
  // MoveNext puts it at the open end and enables its buttons.
  _instance->Direct_Open(popup, 0);
  return true;
}

bool PopUpController::OpenAlertPopup(PopUp* popup, bool isPause) {
  if (!_instance || !popup) return false;
  // The animation it replaces would never finish: a different popup it
  // was moving goes away at once instead of staying on screen.
  if (_instance->_thread_Director && _instance->_thread_Director->popup != popup)
    Hide(_instance->_thread_Director->popup);
  if (isPause) _instance->Pause();
  _instance->_currentPopUp = popup;
  _instance->_thread_Director.reset();
  _instance->Direct_Open(popup, _directDuration);
  return true;
}

void PopUpController::CloseCurrentPopUp() {
  auto* self = instance_or_log("CloseCurrentPopUp");
  if (!self) return;
  // The hook runs even if the line below then ignores the request because an animation is under
  // way.
  if (self->_currentPopUp) self->OnCloseRequested(self->_currentPopUp);
  // A running animation is left to finish, so a second press on a close button cannot restart the
  // way back. It also means that a close always starts from a popup at rest.
  if (!self->_currentPopUp || self->_thread_Director) return;
  self->Direct_Close(self->_currentPopUp, _directDuration);
}

void PopUpController::Hide(PopUp* popup) {
  if (popup) popup->node().set_active(false);
}

void PopUpController::Reset() {
  auto* self = instance_or_log("Reset");
  if (!self) return;
  self->_currentPopUp = nullptr;
  // Cleared before the resume task starts, so that a true value there can only come from a popup
  // opened after this reset.
  self->pausedByOpen_ = false;
  self->_thread_Director.reset();
  if (self->_alphaScreen) {
    self->_alphaScreen->set_alpha(0);
    self->_alphaScreen->node().set_active(false);
  }
  Hide(self->_quit);
  Hide(self->_requestRating);
  Hide(self->_requestFacebook);
  Hide(self->_marketUpdate);
  Hide(self->_Consent);
  self->Reset_Instance();
  self->StartResume();
}

void PopUpController::ActiveAlphaScreen(bool isActive) {
  auto* self = _instance;
  if (!self || !self->_webViewDim) return;
  self->_webViewDim->node().set_active(isActive);
  self->_webViewDim->set_alpha(isActive ? self->_endAlpha : 0.0f);
}

void PopUpController::SetLayerActive(bool isActive) {
  if (auto* self = instance_or_log("SetLayerActive")) self->node().set_active(isActive);
}

engine::Vec3 PopUpController::PivotLocal(const PopUp& popup, const engine::Node* pivot) const {
  const engine::Node& n = popup.node();
  engine::Vec3 here = n.local_position();
  // Without an anchor the popup stays where it is and only its scale and the dim are animated.
  if (!pivot) return here;
  engine::Vec2 world = pivot->position().xy();
  // The anchor may hang under another parent, so its world position is brought into the space of
  // the popup's parent, the one set_local_position works in. Under an unscaled, unrotated parent
  // at (100, 0), an anchor at world (0, -900) becomes (-100, -900). The popup's own z is kept, so
  // its depth does not change.
  engine::Vec2 local = n.parent() ? n.parent()->inverse_transform_point(world) : world;
  return {local, here.z};
}

void PopUpController::Direct_Open(PopUp* popup, float duration) {
  if (_alphaScreen) _alphaScreen->node().set_active(true);
  popup->node().set_active(true);
  popup->Refresh();
  // After Refresh, because a HoldButtonOff release made there can switch a button on while the
  // popup still counts its buttons as enabled. They stay off until FinishOpen.
  popup->EnableButtons(false);
  Direction d;
  d.popup = popup;
  d.opening = true;
  d.duration = duration;
  d.position_from = PivotLocal(*popup, popup->_pivot_CloseEndTransform);
  d.position_to = PivotLocal(*popup, popup->_pivot_OpenEndTransform);
  d.scale_from = engine::Vec3{_directScaleMinRatio, _directScaleMinRatio, _directScaleMinRatio};
  d.scale_to = engine::Vec3::one();
  d.alpha_from = 0;
  d.alpha_to = _endAlpha;
  // Puts the popup at its starting place and size now, so it is not drawn for a frame where it was
  // last left.
  Apply(d, 0);
  _thread_Director = d;
}

void PopUpController::Direct_Close(PopUp* popup, float duration) {
  if (popup == _marketUpdate) return;  // it never closes once open
  if (_alphaScreen) _alphaScreen->node().set_active(true);
  // Off for the whole way out, so no button acts on a popup that is leaving.
  popup->EnableButtons(false);
  Direction d;
  d.popup = popup;
  d.opening = false;
  d.duration = duration;
  d.position_from = PivotLocal(*popup, popup->_pivot_OpenEndTransform);
  d.position_to = PivotLocal(*popup, popup->_pivot_CloseEndTransform);
  d.scale_from = engine::Vec3::one();
  d.scale_to = engine::Vec3{_directScaleMinRatio, _directScaleMinRatio, _directScaleMinRatio};
  d.alpha_from = _endAlpha;
  d.alpha_to = 0;
  Apply(d, 0);
  _thread_Director = d;
}

void PopUpController::Apply(const Direction& d, float r) {
  ui::UISprite* dim = _alphaScreen;
  engine::Node& n = d.popup->node();
  // r can pass 1 on the last step, so the curve's result is clamped to keep the popup from
  // overshooting its anchor.
  float f = engine::clamp01(CurveHolder::AcceleratedRising()(r));
  n.set_local_position(d.position_from + (d.position_to - d.position_from) * f);
  n.set_local_scale(d.scale_from + (d.scale_to - d.scale_from) * f);
  // Opening, the dim is complete at half time; closing, it holds for the first half.
  float a = engine::clamp01(d.opening ? 2 * r : 2 * r - 1);
  // With the default 0.7, an opening at r = 0.25 has a = 0.5 and alpha 0.35; a closing holds 0.7
  // until r = 0.5 and passes 0.35 at r = 0.75.
  if (dim) dim->set_alpha(d.alpha_from + a * (d.alpha_to - d.alpha_from));
}

void PopUpController::MoveNext() {
  if (!_thread_Director) return;
  Direction& d = *_thread_Director;
  // The first step counts no time, so the frame in which the popup was opened does not eat into
  // its animation. With a duration of 0 the animation ends on this very step.
  if (!d.started) {
    d.started = true;  // the first step: elapsed 0
  } else {
    // Without a clock the whole duration is added at once, so the second step ends the animation
    // instead of leaving it stuck with the buttons off.
    d.elapsed += services_.time ? services_.time->unscaled_delta() : d.duration;
    Apply(d, d.duration > 0 ? d.elapsed / d.duration : 1.0f);
  }
  if (d.elapsed < d.duration) return;
  // Copied and cleared before the finish runs: the callbacks in FinishClose may open another
  // popup, and clearing afterwards would drop its new animation.
  Direction done = d;
  _thread_Director.reset();
  if (done.opening)
    FinishOpen(done);
  else
    FinishClose(done);
}

void PopUpController::FinishOpen(const Direction& d) {
  engine::Node& n = d.popup->node();
  // The exact end values are set again, so the resting place does not depend on what the curve
  // gives near 1.
  n.set_local_position(d.position_to);
  n.set_local_scale(d.scale_to);
  if (_alphaScreen) _alphaScreen->set_alpha(d.alpha_to);
  d.popup->EnableButtons(true);
}

void PopUpController::FinishClose(const Direction& d) {
  engine::Node& n = d.popup->node();
  n.set_local_position(d.position_to);
  n.set_local_scale(d.scale_to);
  if (_alphaScreen) _alphaScreen->set_alpha(d.alpha_to);
  d.popup->EnableButtons(false);
  Hide(d.popup);
  // Before the callbacks, because it clears _currentPopUp; a callback that opens the next popup
  // would otherwise be refused.
  Reset();
  bool promo = d.popup == _requestRating || d.popup == _requestFacebook;
  if (promo) {
    // Taken out before it runs, so a callback that opens another promo popup can store a new
    // continuation without losing it here. Promo popups run this in place of the general close
    // callback.
    Action action = std::exchange(_callback_PromoPopUpClose, nullptr);
    if (action) action();
  } else if (_callback_Close) {
    _callback_Close();
  }
  _endAlpha = kDefaultEndAlpha;
}

void PopUpController::StartResume() {
  if (_coWait.attached()) _coWait.start(Thread_Resume());
}

// The check for a pausing popup comes after both waits, so one that opened during them is seen
// too.
engine::Task PopUpController::Thread_Resume() {
  while (services_.WebViewReady && !services_.WebViewReady()) co_await engine::next_step();
  // Not while a notice page is on show; once the last one has closed the
  // game resumes (returning here instead would leave it paused for good).
  while (services_.NoticeWebViewOpen && services_.NoticeWebViewOpen()) {
    co_await engine::next_step();
  }
  // A pausing popup opened since the reset (the next queued alert, in the
  // same frame) keeps the game paused.
  if (_currentPopUp && pausedByOpen_) co_return;
  if (services_.UnPause)
    services_.UnPause();
  else
    spdlog::warn("===== PopUpController: no unpause handler; the time scale stays");
}

void PopUpController::Open_QueuedAlert(const AlertInfo& info) {
  spdlog::info("===== PopUpController: no alert popup; alert {} dropped",
               AlertPopUpTypeName(info.Type));
}

// Runs for as long as the manager does. Each path round the loop reaches a next_step, so an empty
// queue costs one check per frame and never spins.
engine::Task PopUpController::Thread_AlertQueue() {
  for (;;) {
    if (alerts_.empty()) {
      co_await engine::next_step();
      continue;
    }
    while (IsPopUpOpened()) co_await engine::next_step();
    // The wait above can last many frames, and a new set-up may have emptied the queue meanwhile;
    // front() on an empty deque is undefined.
    if (alerts_.empty()) continue;
    AlertInfo info = alerts_.front();
    // Removed before opening, so an alert that is dropped for want of a popup is not tried again
    // for ever.
    alerts_.pop_front();
    Open_QueuedAlert(info);
    // Two steps pass after each alert, so a queue of three dropped alerts is drained at steps 0, 2
    // and 4.
    co_await engine::next_step();
    co_await engine::next_step();
  }
}

}  // namespace zintara
