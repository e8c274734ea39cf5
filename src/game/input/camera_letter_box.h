#pragma once
// Pillarboxes the camera on its node on wide screens (width ratio 0.75 and
// more, Calculator): with a = width ratio / 0.45 the viewport becomes a
// centred strip 1 / a of the screen wide and the whole height, aspect 9:20.
// On other screens the camera keeps the viewport it had at Start.
//
// The bars: both backends clear the whole screen to opaque black before any
// camera draws, and a camera clears only its own viewport, so everything
// outside the strip stays black.
//
// Applied at Start and again whenever the screen size changes (a resized
// window), checked in the engine's late step before the frame is drawn.

#include "engine/camera.h"
#include "engine/listener_handle.h"
#include "engine/node.h"

namespace zintara::engine {
class Engine;
}

namespace zintara {

class CameraLetterBox : public engine::Component {
 public:
  static constexpr float kStripRatio = 0.45f;  // 9:20

  explicit CameraLetterBox(engine::Engine& engine) : engine_(engine) {}

  // Fits the camera now and follows the screen from then on.
  void Start();
  // Fits the camera for the current screen if it changed since the last fit.
  void MoveNext();

  // The viewport for a screen: the strip on wide screens, else `phone`.
  static engine::Rect ViewportFor(int width, int height, engine::Rect phone);

 private:
  void Apply();

  engine::Engine& engine_;
  engine::ListenerHandle late_hook_;
  engine::Rect phone_viewport_{};
  int width_ = 0, height_ = 0;
  bool started_ = false;
};

}  // namespace zintara
