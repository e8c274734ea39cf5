#pragma once
// A rounded box that fills its node's unit square however the node is
// scaled, with corners of a fixed world radius: bricks are scaled
// non-uniformly (2.9 × 1.9) and pop in from 0, and their corners must stay
// round instead of stretching with the box.

#include "engine/renderers.h"

namespace zintara {

class BlockRenderer : public engine::Renderer {
 public:
  float corner_radius = 0.15f;  // world units

  void emit(engine::DrawList& out, const engine::Affine2& world) const override;
};

}  // namespace zintara
