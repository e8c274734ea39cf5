/*
 * Turns the shape components into textured rectangles on a draw list, and keeps engine-advanced
 * renderers on the right engine's list. Each emit rejects sizes it cannot draw, then maps a piece
 * of the shape atlas, a ring picture or the material's own texture onto a rectangle in local
 * space, which the world transform places. Round shapes first measure themselves in screen pixels,
 * because the picture they use is picked by that size. Scene and activity events lead to the list
 * bookkeeping, which rests on one remembered engine pointer.
 */
#include "engine/renderers.h"

#include <algorithm>
#include <cmath>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/shape_textures.h"
#include "engine/texture_tiling.h"

namespace zintara::engine {

namespace {

// Pixels across a length of the node's local space on this pass's screen.
float screen_length(const DrawList& out, const Affine2& world, float local_length) {
  // The larger axis scale counts: under a scale of 2 by 1 at 50 pixels per unit, a length of 1
  // measures 100 pixels.
  Vec2 s = world.scale();
  return local_length * std::max(s.x, s.y) * out.pixels_per_unit();
}

void add_solid_rect(DrawList& out, const Affine2& world, Vec2 min, Vec2 max, Color color) {
  const auto& atlas = shapes::ShapeAtlas::get();
  out.add_rect(atlas.texture(), world, min, max, atlas.solid().uv0, atlas.solid().uv1, color);
}

}  // namespace

void Renderer::on_scene_entered(Engine& /*engine*/) {
  sync_advancing();
}

void Renderer::on_scene_left(Engine& engine) {
  // Also returns for a renderer that never joined a list, since its pointer is still null.
  if (advancing_in_ != &engine) return;
  engine.remove_advancing(*this);
  advancing_in_ = nullptr;
}

void Renderer::on_active_changed(bool /*active*/) {
  sync_advancing();
}

void Renderer::sync_advancing() {
  if (!engine_advanced()) return;
  Engine* engine = node().active_in_hierarchy() ? node().scene_engine() : nullptr;
  // Makes repeated events harmless: a renderer already on the right list is not added twice, and
  // one on no list is not removed.
  if (engine == advancing_in_) return;
  if (advancing_in_) advancing_in_->remove_advancing(*this);
  advancing_in_ = engine;
  if (engine) engine->add_advancing(*this);
}

void QuadRenderer::emit(DrawList& out, const Affine2& world) const {
  if (size.x == 0 || size.y == 0) return;
  Vec2 half = size * 0.5f;
  // A texture whose image is empty counts as no texture, so the quad falls back to the plain
  // colour where a sprite would draw nothing.
  if (material && material->texture && !material->texture->image().empty()) {
    add_tiled_rect(out, material->texture, world, -half, half, material->texture_scale,
                   material->texture_offset, material_color());
    return;
  }
  add_solid_rect(out, world, -half, half, material_color());
}

void SpriteRenderer::emit(DrawList& out, const Affine2& world) const {
  // Nothing to show without a picture.
  if (!material || !material->texture || material->texture->image().empty()) return;
  if (size.x == 0 || size.y == 0) return;
  Vec2 half = size * 0.5f;
  add_tiled_rect(out, material->texture, world, -half, half, material->texture_scale,
                 material->texture_offset, material_color());
}

void DiscRenderer::emit(DrawList& out, const Affine2& world) const {
  if (!(radius > 0)) return;
  const auto& atlas = shapes::ShapeAtlas::get();
  // Asks by diameter, not radius, as the ring and the box corners do.
  const auto& level = atlas.disc_for(screen_length(out, world, 2 * radius));
  // The picture's ramp lies outside its radius: grow the square so the
  // half-alpha edge falls on `radius`.
  float half = radius / level.inset;
  out.add_rect(atlas.texture(), world, {-half, -half}, {half, half}, level.full.uv0, level.full.uv1,
               material_color());
}

void RingRenderer::emit(DrawList& out, const Affine2& world) const {
  if (!(radius > 0) || !(thickness > 0)) return;
  float diameter_px = screen_length(out, world, 2 * radius);
  if (thickness >= radius) {  // a full disc batches with the other shapes
    const auto& atlas = shapes::ShapeAtlas::get();
    const auto& level = atlas.disc_for(diameter_px);
    float half = radius / level.inset;
    out.add_rect(atlas.texture(), world, {-half, -half}, {half, half}, level.full.uv0,
                 level.full.uv1, material_color());
    return;
  }
  // The ratio is below 1 here, as thicker rings were drawn as discs above.
  shapes::RingTexture ring = shapes::ring_texture(thickness / radius, diameter_px);
  float half = radius / ring.inset;
  out.add_rect(ring.texture, world, {-half, -half}, {half, half}, {0, 0}, {1, 1}, material_color());
}

void RoundedBoxRenderer::emit(DrawList& out, const Affine2& world) const {
  Vec2 s{std::fabs(size.x), std::fabs(size.y)};
  if (!(s.x > 0) || !(s.y > 0)) return;
  Color color = material_color();
  // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 2 by 1
  // box asking for 0.8 gets 0.5.
  float r = std::clamp(corner_radius, 0.0f, std::min(s.x, s.y) * 0.5f);
  float corner_px = screen_length(out, world, 2 * r);
  // A zero radius ends here too, so the division by the inset below works on a real corner.
  if (corner_px < 1.0f) {  // corners smaller than a pixel: a plain rectangle looks the same
    add_solid_rect(out, world, s * -0.5f, s * 0.5f, color);
    return;
  }

  // Nine pieces of one smooth disc: its quadrants at the corners, its
  // centre column and row stretched along the edges (so the straight edges
  // get the same soft ramp), an opaque texel in the middle.
  const auto& atlas = shapes::ShapeAtlas::get();
  const shapes::DiscLevel& d = atlas.disc_for(corner_px);
  const TexturePtr& tex = atlas.texture();
  // With r 0.4 and an inset of 0.8, m is 0.5 and grow 0.1: the outer edges move out by 0.1, while
  // the inner ones stay exactly r inside the box.
  float m = r / d.inset;  // corner square, ramp included
  float grow = m - r;
  float x0 = -s.x * 0.5f - grow, x1 = s.x * 0.5f + grow;
  float y0 = -s.y * 0.5f - grow, y1 = s.y * 0.5f + grow;
  float xi0 = x0 + m, xi1 = x1 - m, yi0 = y0 + m, yi1 = y1 - m;
  Vec2 mid = d.uv_at(0.5f, 0.5f);
  Vec2 top_left = d.full.uv0, bottom_right = d.full.uv1;
  const auto& col = d.centre_column;
  const auto& row = d.centre_row;

  out.add_rect(tex, world, {x0, yi1}, {xi0, y1}, top_left, mid, color);
  out.add_rect(tex, world, {xi1, yi1}, {x1, y1}, {mid.x, top_left.y}, {bottom_right.x, mid.y},
               color);
  out.add_rect(tex, world, {xi1, y0}, {x1, yi0}, mid, bottom_right, color);
  out.add_rect(tex, world, {x0, y0}, {xi0, yi0}, {top_left.x, mid.y}, {mid.x, bottom_right.y},
               color);
  // The strips exist only where the corners leave a gap. A 2 by 1 box with radius 0.5 has xi from
  // -0.5 to 0.5 but both yi at 0, so it gets top and bottom strips and no side strips or middle.
  if (xi1 > xi0) {
    out.add_rect(tex, world, {xi0, yi1}, {xi1, y1}, {col.uv0.x, top_left.y}, {col.uv1.x, mid.y},
                 color);
    out.add_rect(tex, world, {xi0, y0}, {xi1, yi0}, {col.uv0.x, mid.y}, {col.uv1.x, bottom_right.y},
                 color);
  }
  if (yi1 > yi0) {
    out.add_rect(tex, world, {x0, yi0}, {xi0, yi1}, {top_left.x, row.uv0.y}, {mid.x, row.uv1.y},
                 color);
    out.add_rect(tex, world, {xi1, yi0}, {x1, yi1}, {mid.x, row.uv0.y}, {bottom_right.x, row.uv1.y},
                 color);
  }
  if (xi1 > xi0 && yi1 > yi0)
    out.add_rect(tex, world, {xi0, yi0}, {xi1, yi1}, d.centre.uv0, d.centre.uv1, color);
}

}  // namespace zintara::engine
