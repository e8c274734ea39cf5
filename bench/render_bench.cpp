// Drawing a play field of ~600 renderers at 1080 × 1920 through SDL's
// software renderer, against a bare SDL software renderer drawing the same
// textured quads (the frame's draw list, in pixels, with one texture, in
// one call) and against building the draw list alone. Prints the ratio.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
        if (const Renderer* r = c->as_renderer()) items.emplace_back(r, m);
    });
    list.begin(field.camera, 60);
    for (auto& [r, m] : items) r->emit(list, m);
    benchmark::DoNotOptimize(list.vertices().data());
  }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

void BM_BareSdlQuads(benchmark::State& state) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Field field;
  DrawList list;
  list.begin(field.camera, 60);
  field.scene.walk_active([&](const Node& n, const Affine2& m, float) {
    for (auto& c : n.components())
      if (const Renderer* r = c->as_renderer()) r->emit(list, m);
  });
  // The camera shows 32 units over 1920 pixels, centred, y up.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (const DrawBatch& b : list.batches())
    for (std::uint32_t i = 0; i < b.index_count; ++i)
      indices.push_back(static_cast<int>(b.first_vertex) + list.indices()[b.first_index + i]);
  for (const DrawVertex& v : list.vertices())
    vertices.push_back(SDL_Vertex{{540 + v.position.x * 60, 960 - v.position.y * 60},
                                  {255, 255, 255, 255},
                                  {v.uv.x, v.uv.y}});
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(white, nullptr, 0xFFFFFFFF);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, white);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 230, 230, 230, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
  }
  state.counters["quads"] = static_cast<double>(indices.size() / 6);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(white);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlQuads)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> per_frame;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        per_frame[r.run_name.function_name] =
            r.real_accumulated_time / static_cast<double>(r.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto game = reporter.per_frame.find("BM_DrawSoftware");
  auto bare = reporter.per_frame.find("BM_BareSdlQuads");
  if (game != reporter.per_frame.end() && bare != reporter.per_frame.end() && bare->second > 0)
    std::printf("game frame / bare SDL quads: %.2f (%.2f ms vs %.2f ms)\n",
                game->second / bare->second, game->second * 1e3, bare->second * 1e3);
  benchmark::Shutdown();
  return 0;
}
