#pragma once
// A line drawn as a textured strip of `size` centred on its node, the
// texture repeated along the strip's length only: u follows the material's
// x tiling and offset (as many repeats as the tiling asks, however long the
// line), while across the strip the whole picture is shown once, so its
// soft edges stay. The material's y tiling is not used; the aim guide keeps
// it at 0, which would otherwise read a single row of the picture.
// Without a texture the strip is flat colour.

#include "engine/renderers.h"

namespace zintara {

class ScrollingLineRenderer : public engine::Renderer {
 public:
  // Repeats drawn at most; a 54-unit shot line needs 135.
  static constexpr int kMaxRepeats = 1024;

  engine::Vec2 size{1, 1};
  void emit(engine::DrawList& out, const engine::Affine2& world) const override;

  // Pieces of the strip between texture wraps: strip parameter [t0, t1] of
  // [0, 1] and the texture u it shows there, for u(t) = start + slope t.
  struct Span {
    float t0, t1, u0, u1;
  };
  // Writes the spans for u(t) = start + slope t into `out` (at most `max`)
  // and returns their count; none for a slope that is not positive.
  static int Spans(float start, float slope, Span* out, int max);
};

}  // namespace zintara
