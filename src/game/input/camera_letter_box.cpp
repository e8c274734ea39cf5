/*
 * Narrows a camera's viewport to a centred strip on wide screens: Start saves the camera's own
 * viewport and fits at once, and MoveNext refits when the size differs from the one Apply last
 * recorded.
 */
#include "game/input/camera_letter_box.h"

#include <spdlog/spdlog.h>

#include "engine/engine.h"
#include "game/input/calculator.h"

namespace zintara {

engine::Rect CameraLetterBox::ViewportFor(int width, int height, engine::Rect phone) {
  if (!Calculator::IsWideScreen(width, height)) return phone;
  // On 1600 x 1200, a = 1.3333 / 0.45 = 2.963, so the strip is 0.3375 wide and starts at 0.33125.
  const float a = Calculator::GetScreenWidthRatio(width, height) / kStripRatio;
  return {(1 - 1 / a) / 2, 0, 1 / a, 1};
}

void CameraLetterBox::Start() {
  auto* camera = node().get_component<engine::Camera>();
  if (!camera) {
    spdlog::warn("===== camera: letterbox on {} without a camera; nothing to fit", node().name());
    return;
  }
  // Saved on the first Start only: later the camera may already hold the strip, which would then
  // pass for its normal viewport.
  if (!started_) phone_viewport_ = camera->viewport;
  started_ = true;
  Apply();
  late_hook_ = engine_.add_late_listener([this] { MoveNext(); });
}

void CameraLetterBox::MoveNext() {
  if (!started_) return;
  if (engine_.screen_width() != width_ || engine_.screen_height() != height_) Apply();
}

void CameraLetterBox::Apply() {
  auto* camera = node().get_component<engine::Camera>();
  if (!camera) return;
  width_ = engine_.screen_width();
  height_ = engine_.screen_height();
  camera->viewport = ViewportFor(width_, height_, phone_viewport_);
}

}  // namespace zintara
