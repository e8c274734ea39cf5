#pragma once
// Draws cameras onto an SDL renderer: per camera its viewport, its filtered
// clear colour and its renderers far to near, batched by texture and clip
// rectangle (a scissor, plus faded vertices for soft edges) into
// SDL_RenderGeometry calls. Works on hardware renderers and on SDL's
// software renderer (headless screenshots).

#include <memory>
#include <vector>

#include "engine/draw_stats.h"
#include "engine/texture.h"

struct SDL_Renderer;

namespace zintara::engine {

class Camera;

class SdlCanvas {
 public:
  explicit SdlCanvas(SDL_Renderer* renderer);
  ~SdlCanvas();
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Cameras in the given order onto a target of width × height pixels.
  void draw(const std::vector<Camera*>& cameras, int width, int height);
  // The whole current target, RGBA, top row first; empty on failure.
  Image read_pixels();
  // Forgets every uploaded texture (the device lost them, or memory is
  // short); the next draw uploads what it needs again.
  void drop_textures();

  // Statistics of the last draw (for tests and benchmarks).
  using Stats = DrawStats;
  const Stats& last_stats() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Stats stats_;
};

}  // namespace zintara::engine
