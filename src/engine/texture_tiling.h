#pragma once
// Drawing a texture over a rectangle with a material's tiling and offset.
// SDL's renderers clamp texture coordinates (the software one reads past
// the picture), so repeats are drawn as one quad per tile.

#include "engine/draw_list.h"

namespace zintara::engine {

// A piece of one axis: parameter range [t0, t1] of the rectangle and the
// texture coordinates [u0, u1] it shows, both ends inside [0, 1].
struct TileSpan {
  float t0, t1, u0, u1;
};

// Splits u(t) = start + slope · t over t in [0, 1] into spans that stay inside
// one repeat of the texture (repeat) or inside [0, 1] with the ends held
// (clamp). Returns the number of spans written (at most `max_spans`).
int tile_spans(float start, float slope, bool repeat, TileSpan* out, int max_spans);

// The texture over local [min, max] (y up) with tiling `scale` and `offset`
// in the engine convention (v grows upwards from the picture's bottom).
void add_tiled_rect(DrawList& out, const TexturePtr& texture, const Affine2& world, Vec2 min,
                    Vec2 max, Vec2 scale, Vec2 offset, Color color);

}  // namespace zintara::engine
