#pragma once
// The triangles one camera pass collects before they reach the backend:
// world-space vertices with float colours, grouped into batches that share a
// texture. Renderers append to it; the canvas turns it into draw calls.

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace zintara::engine {

class Camera;

struct DrawVertex {
  Vec2 position;  // world
  Color color;    // already through the camera's filter
  Vec2 uv;        // 0..1, v down the image (top row first)
};

// A world-space, axis-aligned clip rectangle. Nothing outside it is drawn;
// within `softness` of an edge (world units, per axis) alpha ramps from 0 at
// the edge to full, so scrolled content fades out instead of being cut.
struct ClipRect {
  Vec2 min, max;
  Vec2 softness{0, 0};

  bool empty() const { return !(max.x > min.x) || !(max.y > min.y); }
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool soft() const { return softness.x > 0 || softness.y > 0; }
  // Alpha factor at a point along the soft axes: 1 away from the ramps, 0
  // at and beyond a soft edge. Hard axes give 1 (the scissor cuts them).
  float fade_at(Vec2 p) const;
  bool operator==(const ClipRect&) const = default;
};

// Consecutive triangles with one texture and one clip; indices count from first_vertex.
struct DrawBatch {
  TexturePtr texture;  // null: untextured; an atlas page for pictures placed on one
  std::uint32_t first_vertex = 0, vertex_count = 0;
  std::uint32_t first_index = 0, index_count = 0;
  bool clipped = false;  // `clip` applies
  ClipRect clip;
};

class DrawList {
 public:
  // Starts a pass; keeps the buffers' capacity. `camera` may be null (no
  // filter). `frame` numbers the drawing (it only grows): atlas entries
  // drawn keep it, so an atlas short of room moves out the ones not drawn lately.
  void begin(const Camera* camera, float pixels_per_unit, std::uint64_t frame = 0);
  void clear();

  const Camera* camera() const { return camera_; }
  // Screen pixels per world unit in this pass (for choosing text and shape resolution).
  float pixels_per_unit() const { return pixels_per_unit_; }
  // A colour as this pass's camera shows it.
  Color filtered(Color c) const;

  // Four corners in order top-left, top-right, bottom-right, bottom-left as
  // the picture is seen, with one colour; split along the TL-BR diagonal so
  // SDL's software renderer can recognise upright rectangles.
  void add_quad(const TexturePtr& texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                Color color);
  // An upright rectangle of the texture region [uv0, uv1] (top-left, bottom-right)
  // over local [min, max] (y up), mapped through `world`.
  void add_rect(const TexturePtr& texture, const Affine2& world, Vec2 min, Vec2 max, Vec2 uv0,
                Vec2 uv1, Color color);

  // Clipping for what is added from now on; the canvas clears it before
  // each renderer, so only the renderer that set it is clipped. A soft clip
  // splits triangles along the ramps' edges and fades their vertices there
  // (exact along one axis, bilinear in the corners); the hard edge is left
  // to the backend's scissor. A hard clip is settled when cleared: geometry
  // wholly outside is dropped, wholly inside or flat (one colour) and cut
  // here needs no scissor, so only pictures across its edge keep one.
  void set_clip(const ClipRect& clip);
  void clear_clip();
  const ClipRect* clip() const { return clipped_ ? &clip_ : nullptr; }

  // Free-form meshes: select the texture, add vertices (their index in the
  // current batch is returned), then triangles of those indices. A texture
  // placed on an atlas page is drawn from the page: uvs are mapped into its
  // rectangle there, and consecutive pictures of one page share a batch.
  void use_texture(const TexturePtr& texture);
  int add_vertex(Vec2 position, Color color, Vec2 uv);  // colour filtered here
  void add_triangle(int a, int b, int c);

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  bool empty() const { return indices_.empty(); }

 private:
  DrawBatch& batch_for(const TexturePtr& texture);
  void start_batch(TexturePtr texture);
  void settle_clip();
  bool flat_since(std::size_t mark) const;
  void cut_to_clip(std::size_t mark);
  void merge_batches_from(std::size_t start);
  Vec2 mapped(Vec2 uv) const {
    return {uv_offset_.x + uv.x * uv_scale_.x, uv_offset_.y + uv.y * uv_scale_.y};
  }
  int push_vertex(Vec2 position, Color filtered_color, Vec2 uv);
  void add_soft_triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);

  const Camera* camera_ = nullptr;
  float pixels_per_unit_ = 1;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawBatch> batches_;
  bool clipped_ = false;
  ClipRect clip_;
  // Where the geometry under the current hard clip begins.
  std::size_t clip_vertex_mark_ = 0, clip_batch_mark_ = 0;
  bool fresh_clip_ = false;
  // Scratch copies of the geometry being cut (capacity kept).
  std::vector<DrawBatch> cut_batches_;
  std::vector<DrawVertex> cut_vertices_;
  std::vector<int> cut_indices_;
  // The selected picture's rectangle on its page (identity when alone).
  Vec2 uv_offset_{0, 0}, uv_scale_{1, 1};
  std::uint64_t frame_ = 0;
  // The page places of the pictures drawn in this pass, kept until it is
  // submitted so their space is not handed to another picture meanwhile
  // (also when a picture goes or its atlas moves it out to make room).
  std::vector<std::shared_ptr<const TexturePlacement>> held_;
};

}  // namespace zintara::engine
