// Drawing a play field of ~600 renderers at 1080 × 1920 through SDL's
// software renderer, against building the same frame's draw list alone.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/font.h"
#include "engine/font_paths.h"
#include "engine/node.h"
#include "engine/renderers.h"
#include "engine/sdl/sdl_canvas.h"

using namespace zintara::engine;

namespace {

struct Field {
  Node holder, scene{"Scene"};
  Camera* camera = nullptr;
  FontPtr font = Font::load(font_path(FontFace::KoreanBold));

  Field() {
    Node& cam = holder.create_child("Camera");
    cam.set_local_position(Vec3{0, 0, -10});
    camera = &cam.add_component<Camera>();
    camera->orthographic_size = 16;
    camera->background = {0.9f, 0.9f, 0.9f, 1};
    camera->root = &scene;
    // 6 × 9 bricks with shadows and numbers, a volley of balls with trails.
    for (int row = 0; row < 9; ++row) {
      for (int col = 0; col < 6; ++col) {
        Vec2 at{-7.5f + col * 3.0f, 14 - row * 2.0f};
        for (int shadow = 0; shadow < 2; ++shadow) {
          Node& n = scene.create_child();
          n.set_local_position(
              Vec3{at + (shadow ? Vec2{0.1f, -0.2f} : Vec2{}), shadow ? 1.0f : 0.0f});
          auto& b = n.add_component<RoundedBoxRenderer>();
          b.size = {2.9f, 1.9f};
          b.material = Material::make(shadow ? Color{0, 0, 0, 0.2f} : Color{0.95f, 0.5f, 0.2f});
        }
        Node& t = scene.create_child();
        t.set_local_position(Vec3{at, -0.5f});
        auto& label = t.add_component<TextLabel>();
        label.font = font;
        label.text = std::to_string(row * 6 + col + 1);
        label.size = 0.9f;
      }
    }
    for (int i = 0; i < 400; ++i) {
      Node& n = scene.create_child();
      n.set_local_position(Vec2{-8 + (i % 40) * 0.4f, -12 + (i / 40) * 0.8f});
      n.add_component<DiscRenderer>().radius = 0.36f;
    }
  }
};

void BM_DrawSoftware(benchmark::State& state) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Field field;
  {
    SdlCanvas canvas(renderer);
    std::vector<Camera*> cams{field.camera};
    for (auto _ : state) canvas.draw(cams, 1080, 1920);
    state.counters["renderers"] = canvas.last_stats().renderers;
    state.counters["batches"] = canvas.last_stats().batches;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawSoftware)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
  Field field;
  DrawList list;
  std::vector<std::pair<const Renderer*, Affine2>> items;
  for (auto _ : state) {
    items.clear();
    field.scene.walk_active([&](const Node& n, const Affine2& m, float) {
      for (auto& c : n.components())
        if (auto* r = dynamic_cast<const Renderer*>(c.get())) items.emplace_back(r, m);
    });
    list.begin(field.camera, 60);
    for (auto& [r, m] : items) r->emit(list, m);
    benchmark::DoNotOptimize(list.vertices().data());
  }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
