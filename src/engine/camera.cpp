/*
 * Maps points between world units and screen pixels for an orthographic view, and greys colours.
 * The normalised viewport is scaled to the screen first, its height then sets the zoom, and one
 * matrix joins both with the node's position and rotation. Both point conversions use that matrix,
 * so they stay consistent with each other.
 */
#include "engine/camera.h"

namespace zintara::engine {

Rect Camera::pixel_rect(int screen_w, int screen_h) const {
  float w = static_cast<float>(screen_w), h = static_cast<float>(screen_h);
  return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect(int screen_w, int screen_h) const {
  Rect r = pixel_rect(screen_w, screen_h);
  return r.height > 0 ? r.width / r.height : 0.0f;
}

float Camera::pixels_per_unit(int screen_w, int screen_h) const {
  Rect r = pixel_rect(screen_w, screen_h);
  if (orthographic_size <= 0 || r.height <= 0) return 0.0f;
  // An orthographic_size of 5 on a viewport 1080 pixels high gives 1080 / 10 = 108 pixels per
  // unit.
  return r.height / (2.0f * orthographic_size);
}

Affine2 Camera::world_to_screen_matrix(int screen_w, int screen_h) const {
  Rect r = pixel_rect(screen_w, screen_h);
  float ppu = pixels_per_unit(screen_w, screen_h);
  Vec2 eye = node().position().xy();
  // Screen = viewport centre + ppu · R(−camera rotation) · (world − eye).
  Affine2 to_eye{1, 0, 0, 1, -eye.x, -eye.y};
  Affine2 view =
      Affine2::trs({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, -node().rotation(), {ppu, ppu});
  // The right-hand factor applies first: the eye moves to the origin before rotation and scaling.
  return view * to_eye;
}

Vec2 Camera::world_to_screen(Vec2 world, int screen_w, int screen_h) const {
  return world_to_screen_matrix(screen_w, screen_h).apply(world);
}

Vec2 Camera::screen_to_world(Vec2 screen, int screen_w, int screen_h) const {
  // A degenerate camera sees only the point it stands on.
  if (pixels_per_unit(screen_w, screen_h) <= 0) return node().position().xy();
  return world_to_screen_matrix(screen_w, screen_h).inverse().apply(screen);
}

Color Camera::filter(Color c) const {
  // Outside [0, 1] (or NaN) would push colours out of range.
  if (!(luminosity_amount > 0)) return c;
  float amount = luminosity_amount < 1 ? luminosity_amount : 1.0f;
  // The weights add up to 1, so a grey keeps its brightness.
  float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {lerp(c.r, luma, amount), lerp(c.g, luma, amount), lerp(c.b, luma, amount), c.a};
}

}  // namespace zintara::engine
