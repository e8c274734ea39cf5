/*
 * Runs a fade as a stepped real-time task that moves the black sprite's alpha, then carries out an
 * end step chosen when the fade began. The public fades store their actions and enter Direct,
 * which starts the task; MoveNext advances it, and Finish hides the sprite, lowers it or starts
 * the second half. Initialize must supply the sprite before any fade, and MoveNext has to be
 * called once per frame.
 */
#include "ui/app/scene_changer.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <utility>

#include "engine/node.h"
#include "engine/time.h"
#include "game/input/time_thread.h"
#include "ui/toolkit/ui_anchor.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {
// Nearer than the popups and everything else of the GUI.
constexpr float kBlackScreenZ = -80;
}  // namespace

SceneChanger::SceneChanger(const engine::Time& time) : time_(time) {}

SceneChanger::~SceneChanger() = default;

ui::UISprite& SceneChanger::BuildBlackScreen(engine::Node& gui_root) {
  engine::Node& n = gui_root.create_child("SceneChanger_BlackScreen");
  n.set_local_position(engine::Vec3{0, 0, kBlackScreenZ});
  auto& sprite = n.add_component<ui::UISprite>();
  sprite.set_shape(ui::SpriteShape::Rect);
  // Touches during a fade belong to nobody.
  n.add_component<ui::UIButton>();
  auto& anchor = n.add_component<ui::UIAnchor>();
  anchor.set_side(ui::AnchorSide::Stretch);
  anchor.set_stretch_margin({8, 8});
  anchor.apply();
  // Hidden until the first fade, so its button blocks no touches before then.
  n.set_active(false);
  return sprite;
}

void SceneChanger::Initialize(ui::UISprite& blackScreen) {
  _blackScreen = &blackScreen;
  _blackScreen->set_color(engine::Color{0, 0, 0, 1});
  _callback_FadeOutEnd = nullptr;
  _callback_FadeInEnd = nullptr;
  _thread.reset();
  ended_ = false;
}

void SceneChanger::set_directDuration(float seconds) {
  // NaN needs its own test because NaN < 0 is false. Zero is accepted and makes a fade end inside
  // Direct.
  if (std::isnan(seconds) || seconds < 0) {
    spdlog::warn("===== SceneChanger: fade duration {} is not usable; {} kept", seconds,
                 _directDuration);
    return;
  }
  _directDuration = seconds;
}

void SceneChanger::FadeOut(Action endCallback) {
  // Stored before Direct, since a zero duration runs Finish, and with it this action, before
  // Direct returns.
  _callback_FadeOutEnd = std::move(endCallback);
  Direct(0, 1, EndStep::FadeOut);
}

void SceneChanger::FadeIn(Action endCallback) {
  _callback_FadeInEnd = std::move(endCallback);
  Direct(1, 0, EndStep::FadeIn);
}

void SceneChanger::FadeOutAndIn(Action outEndCallback, Action inEndCallback) {
  _callback_FadeOutEnd = std::move(outEndCallback);
  _callback_FadeInEnd = std::move(inEndCallback);
  Direct(0, 1, EndStep::FirstHalf);
}

float SceneChanger::alpha() const {
  return _blackScreen ? _blackScreen->alpha() : 0.0f;
}

bool SceneChanger::black_screen_visible() const {
  return _blackScreen && _blackScreen->node().active_self();
}

void SceneChanger::Direct(float from, float to, EndStep end) {
  if (!_blackScreen) {
    spdlog::error("===== SceneChanger: fade before Initialize; ignored");
    return;
  }
  ++generation_;
  end_ = end;
  ended_ = false;
  SetDepth(kBlackScreenZ);
  _blackScreen->node().set_active(true);
  _blackScreen->set_alpha(from);
  ui::UISprite* screen = _blackScreen;
  _thread = RealTimeThread(
      time_, _directDuration,
      [screen, from, to](float ratio) {
        // Fading in from 1 to 0, a ratio of 0.25 gives 1 + 0.25 * (0 - 1) = 0.75.
        screen->set_alpha(from + engine::clamp01(ratio) * (to - from));
      },
      [this, screen, to] {
        screen->set_alpha(to);
        // Only a flag is set here: Finish resets _thread, which must not be destroyed while it is
        // still executing this callback. The caller of step() checks the flag afterwards.
        ended_ = true;
      });
  // The first step (elapsed 0) is taken now, so the fade lasts its duration
  // from this frame on; a zero duration ends here.
  _thread.step(0);
  if (ended_) Finish(end_);
}

void SceneChanger::SetDepth(float z) {
  engine::Node& n = _blackScreen->node();
  engine::Vec3 p = n.local_position();
  p.z = z;
  n.set_local_position(p);
}

void SceneChanger::MoveNext() {
  if (!_thread.valid() || _thread.done()) return;
  _thread.step(time_.unscaled_delta());
  if (ended_) Finish(end_);
}

void SceneChanger::Finish(EndStep end) {
  ended_ = false;
  _thread.reset();  // OnChanging is false from here
  switch (end) {
    case EndStep::FadeOut: {
      // Lowered before the action runs, so a popup the action opens already shows in front of the
      // black.
      if (restingDepth_) SetDepth(*restingDepth_);
      // The member is emptied before the call, so an action that starts another fade can store a
      // new callback without it being wiped afterwards.
      Action action = std::exchange(_callback_FadeOutEnd, nullptr);
      if (action) action();
      break;
    }
    case EndStep::FadeIn: {
      _blackScreen->node().set_active(false);
      Action action = std::exchange(_callback_FadeInEnd, nullptr);
      if (action) action();
      break;
    }
    case EndStep::FirstHalf: {
      Action action = std::exchange(_callback_FadeOutEnd, nullptr);
      // Direct raises the counter for each fade: if it was 5 and the action calls FadeIn, it is 6
      // and the automatic second half is skipped.
      std::uint64_t before = generation_;
      if (action) action();
      // The second half follows in the same frame, so no frame sees the
      // fader idle; a fade the middle action started itself wins.
      if (generation_ == before) Direct(1, 0, EndStep::FadeIn);
      break;
    }
  }
}

}  // namespace zintara
