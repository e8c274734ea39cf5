/*
 * Moves a burst's particles by each frame's time step and draws the living ones as rotated squares
 * from the atlas's solid region, so a whole burst shares one texture.
 */
#include <algorithm>
#include <cmath>

#include "engine/draw_list.h"
#include "engine/renderers.h"
#include "engine/shape_textures.h"

namespace zintara::engine {

void ParticleBurst::advance(float dt) {
  if (!(dt > 0)) return;
  for (Particle& p : particles_) {
    // Velocity changes before position, so gravity already acts on this step's move: from rest,
    // gravity 10 and dt 0.1 give velocity -1 and a move of -0.1.
    p.velocity.y -= p.gravity * dt;
    p.position += p.velocity * dt;
    p.life -= dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return !(p.life > 0); });
}

void ParticleBurst::emit(DrawList& out, const Affine2& /*world*/) const {
  if (particles_.empty()) return;
  const auto& atlas = shapes::ShapeAtlas::get();
  const shapes::Region solid = atlas.solid();
  const Vec2 uvs[4] = {
      solid.uv0, {solid.uv1.x, solid.uv0.y}, solid.uv1, {solid.uv0.x, solid.uv1.y}};
  Color tint = material_color();
  for (const Particle& p : particles_) {
    // Shrinks and fades together over its life.
    float left = p.lifetime > 0 ? clamp01(p.life / p.lifetime) : 0.0f;
    float half = p.size * left * 0.5f;
    if (!(half > 0)) continue;
    Color c = p.color * tint;
    c.a *= left;
    float r = p.rotation * kDeg2Rad;
    // ay is ax turned a quarter turn, which keeps the quad square at any angle.
    Vec2 ax{std::cos(r) * half, std::sin(r) * half}, ay{-ax.y, ax.x};
    const Vec2 corners[4] = {p.position - ax + ay, p.position + ax + ay, p.position + ax - ay,
                             p.position - ax - ay};
    out.add_quad(atlas.texture(), corners, uvs, c);
  }
}

}  // namespace zintara::engine
