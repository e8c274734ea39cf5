#include "engine/draw_list.h"

#include "engine/camera.h"

namespace zintara::engine {

void DrawList::begin(const Camera* camera, float pixels_per_unit) {
  clear();
  camera_ = camera;
  pixels_per_unit_ = pixels_per_unit > 0 ? pixels_per_unit : 1.0f;
}

void DrawList::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();  // drops the batches' texture references
}

Color DrawList::filtered(Color c) const {
  return camera_ ? camera_->filter(c) : c;
}

DrawBatch& DrawList::batch_for(const TexturePtr& texture) {
  if (batches_.empty() || batches_.back().texture != texture) {
    DrawBatch b;
    b.texture = texture;
    b.first_vertex = static_cast<std::uint32_t>(vertices_.size());
    b.first_index = static_cast<std::uint32_t>(indices_.size());
    batches_.push_back(std::move(b));
  }
  return batches_.back();
}

void DrawList::use_texture(const TexturePtr& texture) {
  batch_for(texture);
}

int DrawList::push_vertex(Vec2 position, Color filtered_color, Vec2 uv) {
  if (batches_.empty()) batch_for(nullptr);
  DrawBatch& b = batches_.back();
  vertices_.push_back({position, filtered_color, uv});
  return static_cast<int>(b.vertex_count++);
}

int DrawList::add_vertex(Vec2 position, Color color, Vec2 uv) {
  return push_vertex(position, filtered(color), uv);
}

void DrawList::add_triangle(int a, int b, int c) {
  if (batches_.empty()) return;  // no vertices yet: nothing to index
  DrawBatch& batch = batches_.back();
  int n = static_cast<int>(batch.vertex_count);
  if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  batch.index_count += 3;
}

void DrawList::add_quad(const TexturePtr& texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                        Color color) {
  batch_for(texture);
  Color c = filtered(color);
  int i0 = push_vertex(corners[0], c, uvs[0]);
  int i1 = push_vertex(corners[1], c, uvs[1]);
  int i2 = push_vertex(corners[2], c, uvs[2]);
  int i3 = push_vertex(corners[3], c, uvs[3]);
  add_triangle(i0, i1, i2);
  add_triangle(i0, i2, i3);
}

void DrawList::add_rect(const TexturePtr& texture, const Affine2& world, Vec2 min, Vec2 max,
                        Vec2 uv0, Vec2 uv1, Color color) {
  const Vec2 corners[4] = {world.apply({min.x, max.y}), world.apply({max.x, max.y}),
                           world.apply({max.x, min.y}), world.apply({min.x, min.y})};
  const Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
  add_quad(texture, corners, uvs, color);
}

}  // namespace zintara::engine
