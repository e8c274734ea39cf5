#pragma once
// The screen fader: a black sprite over everything that fades in or out in
// real time (so it runs while the game is paused), one fade at a time, with
// an action when the screen has become black and one when it is clear
// again. The application controller switches screens behind the black and
// asks OnChanging() to ignore the back key meanwhile.
//
//   fader.FadeOutAndIn([&] { show_title(); }, nullptr);
//   ...once per frame: fader.MoveNext();
//
// A new fade replaces a running one at once: the old one's end step never
// runs and its action is lost.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/task.h"

namespace zintara::engine {
class Time;
class Node;
}  // namespace zintara::engine

namespace zintara::ui {
class UISprite;
}

namespace zintara {

class SceneChanger {
 public:
  using Action = std::function<void()>;

  static constexpr float kDefaultDuration = 0.3f;

  // `time` is read for its real (unscaled) frame time and must outlive the fader.
  explicit SceneChanger(const engine::Time& time);
  ~SceneChanger();
  SceneChanger(const SceneChanger&) = delete;
  SceneChanger& operator=(const SceneChanger&) = delete;

  // A full-screen black sprite (with a touch blocker) under `gui_root`,
  // nearer than every other layer; the fader's own scene.
  static ui::UISprite& BuildBlackScreen(engine::Node& gui_root);

  // Colours the black screen opaque black and clears the actions and any fade.
  void Initialize(ui::UISprite& blackScreen);
  // The depth the black screen rests at while it stays black after a fade-out:
  // behind the popup layer, so a popup opened then (a request decided while
  // the screen is black) shows over it and takes the taps. A fade brings it
  // back in front of everything. Unset: it stays in front.
  void set_restingDepth(float z) { restingDepth_ = z; }

  void FadeOut(Action endCallback);
  void FadeIn(Action endCallback);
  void FadeOutAndIn(Action outEndCallback, Action inEndCallback);
  // One step of the running fade; nothing when idle. Once per frame.
  void MoveNext();

  bool OnChanging() const { return _thread.valid() && !_thread.done(); }
  float directDuration() const { return _directDuration; }
  // Seconds of real time; a negative or non-number value is logged and the default kept.
  void set_directDuration(float seconds);
  // The black screen's current alpha, and whether it shows.
  float alpha() const;
  bool black_screen_visible() const;

 private:
  enum class EndStep { FadeOut, FadeIn, FirstHalf };
  void Direct(float from, float to, EndStep end);
  void Finish(EndStep end);
  void SetDepth(float z);

  const engine::Time& time_;
  ui::UISprite* _blackScreen = nullptr;
  float _directDuration = kDefaultDuration;
  std::optional<float> restingDepth_;
  Action _callback_FadeOutEnd;
  Action _callback_FadeInEnd;
  engine::Task _thread;
  EndStep end_ = EndStep::FadeOut;
  bool ended_ = false;            // the timer of _thread has run out
  std::uint64_t generation_ = 0;  // fades started so far
};

}  // namespace zintara
