#pragma once
// What drawing one frame took, for tests and benchmarks.

namespace zintara::engine {

struct DrawStats {
  int cameras = 0, renderers = 0, batches = 0, triangles = 0;
  // Calls into the renderer that draw: a geometry call per batch, a fill
  // per cleared viewport (and, counted by a backend, its clear of the frame).
  int draw_calls = 0;
  int cached_textures = 0;
  int uploads = 0;  // textures uploaded or updated during the draw
};

}  // namespace zintara::engine
