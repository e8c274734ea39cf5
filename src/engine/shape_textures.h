#pragma once
// Smooth white-with-alpha pictures the shape renderers draw from, so discs,
// rings and rounded corners are anti-aliased even where triangles are not
// (SDL's software renderer). Each shape exists at several resolutions: the
// one picked is about as large as the shape on screen, which keeps the
// alpha ramp near one screen pixel whether the renderer samples nearest or
// bilinear.

#include <vector>

#include "engine/math.h"
#include "engine/texture.h"
#include "engine/texture_atlas.h"

namespace zintara::engine::shapes {

// The process's atlas: the shapes' block at the top-left of its first page,
// text lines, icons and rings beside it, so a frame of them draws from one
// texture.
TextureAtlas& shared_texture_atlas();

// A texture region: top-left and bottom-right uv.
struct Region {
  Vec2 uv0, uv1;
};

// One resolution of the smooth disc inside the atlas.
struct DiscLevel {
  int size = 0;      // texels across
  int x = 0, y = 0;  // top-left texel in the atlas
  float inset = 1;   // disc radius / half the size (the ramp sits inside the square)
  Region full;       // the whole square
  // The texel column / row / cell next to the centre: opaque in the middle,
  // ramping to transparent at the square's edge.
  Region centre_column;  // one texel wide, full height
  Region centre_row;     // one texel high, full width
  Region centre;         // one opaque texel
  Vec2 centre_uv;
  // uv of a point given in the square's unit coordinates (0..1, y down).
  Vec2 uv_at(float fx, float fy) const {
    return {full.uv0.x + (full.uv1.x - full.uv0.x) * fx,
            full.uv0.y + (full.uv1.y - full.uv0.y) * fy};
  }
};

// Every disc level plus an opaque block, in the shared atlas's first page
// so flat quads, discs, rounded boxes and text share one batch.
class ShapeAtlas {
 public:
  static const ShapeAtlas& get();

  const TexturePtr& texture() const { return texture_; }
  // Opaque texels for flat colour.
  Region solid() const { return solid_; }
  Vec2 solid_uv() const {
    return {(solid_.uv0.x + solid_.uv1.x) / 2, (solid_.uv0.y + solid_.uv1.y) / 2};
  }
  // The smallest level at least `screen_diameter_px` across (the largest if none is).
  const DiscLevel& disc_for(float screen_diameter_px) const;
  int level_count() const;
  const DiscLevel& level(int i) const;

 private:
  ShapeAtlas();
  TexturePtr texture_;
  Region solid_;
  std::vector<DiscLevel> levels_;  // largest first
};

// A smooth ring (outer radius, thickness = ratio × outer radius) near the
// given on-screen diameter; thickness ratios are quantised so a few
// textures serve every ring. `inset` as for discs.
struct RingTexture {
  TexturePtr texture;
  float inset = 1;
};
RingTexture ring_texture(float thickness_ratio, float screen_diameter_px);

// Width of the alpha ramp at a shape's edge, in texels.
inline constexpr float kEdgeRamp = 1.25f;

}  // namespace zintara::engine::shapes
