#pragma once
// Renderer components. Each draws in its node's local space, centred on the
// node, and is drawn by every camera whose root contains the node. Colours
// come from the (shared) material; text labels carry their own colour.

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/font.h"
#include "engine/material.h"
#include "engine/node.h"
#include "engine/ring_buffer.h"

namespace zintara::engine {

class Renderer : public Component {
 public:
  Renderer() {
    renderer_ = this;
    transform_events_ = false;
  }

  MaterialPtr material;
  bool enabled = true;
  // World rectangle outside which none of this renderer shows (effects kept
  // inside the play field); an empty one clips nothing.
  ClipRect clip{};

  // Appends this renderer's triangles, already in world space.
  virtual void emit(DrawList& out, const Affine2& world) const = 0;
  // Engine-advanced renderers (trails, particles) are on the engine's list
  // while in its scene and active in the hierarchy, and move on once per
  // frame there: a hidden one costs the frame nothing.
  virtual bool engine_advanced() const { return false; }
  // Reads its node's pose itself, and only what it needs of it.
  virtual void advance(float /*dt*/) {}
  virtual bool wants_advance() const { return false; }

 protected:
  Color material_color() const { return material ? material->color : Color::white(); }
  void on_scene_entered(Engine& engine) override;
  void on_scene_left(Engine& engine) override;
  // Subclasses that override it call this one too.
  void on_active_changed(bool active) override;

 private:
  // Joins or leaves the list of the engine whose scene holds the active node.
  void sync_advancing();
  Engine* advancing_in_ = nullptr;
};

// Axis-aligned rectangle of `size`, centred; textured when the material has a texture.
class QuadRenderer : public Renderer {
 public:
  Vec2 size{1, 1};
  void emit(DrawList& out, const Affine2& world) const override;
};

class RoundedBoxRenderer : public Renderer {
 public:
  Vec2 size{1, 1};
  float corner_radius = 0.15f;
  void emit(DrawList& out, const Affine2& world) const override;
};

class DiscRenderer : public Renderer {
 public:
  float radius = 0.5f;
  void emit(DrawList& out, const Affine2& world) const override;
};

// A circle outline: outer radius and line thickness towards the centre.
class RingRenderer : public Renderer {
 public:
  float radius = 0.5f;
  float thickness = 0.1f;
  void emit(DrawList& out, const Affine2& world) const override;
};

// The material's texture over `size`, with its tiling and offset.
class SpriteRenderer : public Renderer {
 public:
  Vec2 size{1, 1};
  void emit(DrawList& out, const Affine2& world) const override;
};

enum class TextAlign { Left, Center, Right };

class TextLabel : public Renderer {
 public:
  std::string text;
  FontPtr font;
  float size = 1;  // line height in the node's local units
  Color color = Color::white();
  TextAlign align = TextAlign::Center;  // about the node's origin; lines centred vertically

  // Width of the widest line in local units, measured without rendering.
  float rendered_width() const;
  float rendered_height() const;
  void emit(DrawList& out, const Affine2& world) const override;
};

// A ribbon behind a moving node. `time` is how long a point lives; setting
// it to 0 (or calling clear) erases the ribbon.
class TrailRenderer : public Renderer {
 public:
  float time = 0.4f;
  float width = 0.72f;  // at the head; narrows to end_width at the tail
  float end_width = 0.0f;
  bool emitting = true;
  float min_vertex_distance = 0.05f;

  void clear() {
    points_.clear();
    clock_ = 0;
  }
  std::size_t point_count() const { return points_.size(); }
  void emit(DrawList& out, const Affine2& world) const override;
  bool engine_advanced() const override { return true; }
  // The head is the node's origin, multiplied from the root down as the
  // render's walk does.
  void advance(float dt) override;
  bool wants_advance() const override { return true; }

 private:
  // A point keeps the trail's clock at its birth: its age is the clock's
  // lead over it, so nothing is written to the older points per frame.
  struct Point {
    Vec2 position;
    double born;
  };
  RingBuffer<Point> points_;
  double clock_ = 0;  // the time this trail has been advanced by
  Vec2 head_{};
  bool has_head_ = false;
};

// Small squares flung out from the node, shrinking and fading.
class ParticleBurst : public Renderer {
 public:
  struct Settings {
    int count = 24;
    float speed_min = 2, speed_max = 6;
    float lifetime_min = 0.4f, lifetime_max = 0.8f;
    float size_min = 0.15f, size_max = 0.35f;
    float gravity = 0;  // world units per second squared, downwards
    Color color = Color::white();
  };
  // Fires one burst at the node's current world position; `rng01` supplies
  // uniform numbers in [0, 1) so runs with a seed repeat exactly.
  template <class Rng>
  void burst(const Settings& s, Vec2 origin, Rng&& rng01) {
    for (int i = 0; i < s.count; ++i) {
      float angle = rng01() * 2 * kPi;
      float speed = lerp(s.speed_min, s.speed_max, rng01());
      Particle p;
      p.position = origin;
      p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
      p.life = p.lifetime = lerp(s.lifetime_min, s.lifetime_max, rng01());
      p.size = lerp(s.size_min, s.size_max, rng01());
      p.rotation = rng01() * 360;
      p.color = s.color;
      p.gravity = s.gravity;
      particles_.push_back(p);
    }
  }
  std::size_t alive() const { return particles_.size(); }
  void emit(DrawList& out, const Affine2& world) const override;
  bool engine_advanced() const override { return true; }
  void advance(float dt) override;
  bool wants_advance() const override { return !particles_.empty(); }

 private:
  struct Particle {
    Vec2 position, velocity;
    float life, lifetime, size, rotation, gravity;
    Color color;
  };
  std::vector<Particle> particles_;  // world space
};

}  // namespace zintara::engine
