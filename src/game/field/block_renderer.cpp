#include "game/field/block_renderer.h"

namespace zintara {

void BlockRenderer::emit(engine::DrawList& out, const engine::Affine2& world) const {
  const engine::Vec2 s = world.scale();
  if (!(s.x > 1e-6f) || !(s.y > 1e-6f)) return;
  // The same placement with unit axes, and the box sized in world units.
  const engine::Affine2 unscaled = world * engine::Affine2{1 / s.x, 0, 0, 1 / s.y, 0, 0};
  engine::RoundedBoxRenderer box;
  box.material = material;
  box.size = s;
  box.corner_radius = corner_radius;
  box.emit(out, unscaled);
}

}  // namespace zintara
