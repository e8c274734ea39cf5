#pragma once
// Scales its node to the screen's aspect. On creation, with x = width
// ratio / 0.5625 (9:16), the default ratio is 1.5 when x < 1, else 1.5 / x.
// Then, every frame, whenever the screen's size differs from the size last
// applied, the node's uniform scale becomes
// min(width / height x default ratio, 1): at the first frame 1.5 x width
// ratio on screens narrower than 9:16, 0.84375 on all others.

#include "engine/listener_handle.h"
#include "engine/node.h"

namespace zintara::engine {
class Engine;
}

namespace zintara {

class AspectRatioFitter : public engine::Component {
 public:
  static constexpr float kReferenceRatio = 0.5625f;  // 9:16
  static constexpr float kBaseRatio = 1.5f;

  // Reads the screen now for the default ratio; fits from the next frame on.
  explicit AspectRatioFitter(engine::Engine& engine);

  // The per-frame check (also usable at once).
  void MoveNext();

  float defaultRatio() const { return _defaultRatio; }
  float screenWidth() const { return _screenWidth; }
  float screenHeight() const { return _screenHeight; }

  static float DefaultRatioFor(int width, int height);

 private:
  engine::Engine& engine_;
  engine::ListenerHandle frame_hook_;
  float _defaultRatio;
  float _screenHeight = 0, _screenWidth = 0;
};

}  // namespace zintara
