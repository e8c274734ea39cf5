#pragma once
// Materials are shared: several renderers holding the same pointer change
// together. "A new material copied from X" is Material::copy(X).

#include <memory>

#include "engine/math.h"
#include "engine/texture.h"

namespace zintara::engine {

struct Material;
using MaterialPtr = std::shared_ptr<Material>;

struct Material {
  Color color = Color::white();
  TexturePtr texture;        // optional; sprites and textured quads
  Vec2 texture_scale{1, 1};  // tiling
  Vec2 texture_offset{0, 0};

  static MaterialPtr make(Color c = Color::white()) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return m;
  }
  static MaterialPtr copy(const MaterialPtr& source) {
    return source ? std::make_shared<Material>(*source) : make();
  }
  static MaterialPtr copy_with_color(const MaterialPtr& source, Color c) {
    auto m = copy(source);
    m->color = c;
    return m;
  }
};

}  // namespace zintara::engine
