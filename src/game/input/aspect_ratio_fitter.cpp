/*
 * Scales a node to the screen's proportions: the constructor works out the default ratio once from
 * the screen it finds, and MoveNext multiplies it by the current width ratio after a size change,
 * so a later resize leaves the default ratio as it was.
 */
#include "game/input/aspect_ratio_fitter.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/input/calculator.h"

namespace zintara {

float AspectRatioFitter::DefaultRatioFor(int width, int height) {
  const float x = Calculator::GetScreenWidthRatio(width, height) / kReferenceRatio;
  return x < 1 ? kBaseRatio : kBaseRatio / x;
}

AspectRatioFitter::AspectRatioFitter(engine::Engine& engine)
    : engine_(engine),
      _defaultRatio(DefaultRatioFor(engine.screen_width(), engine.screen_height())) {
  frame_hook_ = engine_.add_frame_listener([this] { MoveNext(); });
}

void AspectRatioFitter::MoveNext() {
  const int w = engine_.screen_width(), h = engine_.screen_height();
  // The stored size starts at 0 x 0, so the first call on a real screen gets past this test.
  if (static_cast<float>(w) == _screenWidth && static_cast<float>(h) == _screenHeight) return;
  _screenWidth = static_cast<float>(w);
  _screenHeight = static_cast<float>(h);
  const float ratio = Calculator::GetScreenWidthRatio(w, h);
  node().set_local_scale(std::min(ratio * _defaultRatio, 1.0f));
}

}  // namespace zintara
