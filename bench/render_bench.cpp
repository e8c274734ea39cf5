// Drawing a play field of ~600 renderers at 1080 × 1920 through SDL's
// software renderer, against a bare SDL software renderer drawing the same
// textured quads (the frame's draw list, in pixels, with one texture, in
// one call) and against building the draw list alone. Prints the ratio.
// Then a frame of the whole game (the GUI, 30 numbered bricks, a volley of
// 499 balls in flight with their trails) through the headless backend's
// canvas: its time, and its draw calls beside the goal.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/game_status.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/font.h"
#include "engine/font_paths.h"
#include "engine/headless/headless_backend.h"
#include "engine/node.h"
#include "engine/renderers.h"
#include "engine/sdl/sdl_canvas.h"
#include "game/core/game_scene.h"
#include "game/shooting/ball.h"
#include "game/shooting/shooter.h"
#include "physics/world.h"
#include "ui/app/main_controller.h"
#include "ui/toolkit/ui_root.h"

using namespace zintara::engine;
namespace z = zintara;

namespace {

// The field shared by the benchmarks that draw it, build its draw list or replay its quads: 54
// bricks of two boxes and a label each, plus 400 discs, makes 562 renderers. The camera hangs
// under its own holder, so a walk of `scene` meets only what is to be drawn. It also points at
// `scene`, so a Field must not move once built.
struct Field {
  Node holder, scene{"Scene"};
  Camera* camera = nullptr;
  FontPtr font = Font::load(font_path(FontFace::KoreanBold));

  Field() {
    Node& cam = holder.create_child("Camera");
    cam.set_local_position(Vec3{0, 0, -10});
    camera = &cam.add_component<Camera>();
    // Half the visible height: 32 units over 1920 pixels is 60 pixels a unit, and 1080 pixels then
    // show x from -9 to 9. BM_BareSdlQuads has these numbers written into its conversion, so they
    // change together.
    camera->orthographic_size = 16;
    camera->background = {0.9f, 0.9f, 0.9f, 1};
    camera->root = &scene;
    // 6 × 9 bricks with shadows and numbers, a volley of balls with trails.
    for (int row = 0; row < 9; ++row) {
      for (int col = 0; col < 6; ++col) {
        Vec2 at{-7.5f + col * 3.0f, 14 - row * 2.0f};
        // The first pass makes the brick itself, the second its shifted, translucent shadow. With
        // the camera at z = -10, the shadow (z = 1) is farthest away, then the box (0), then the
        // label (-0.5).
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
      // Ten rows of 40, the integer division picking the row: disc 399 is column 39 of row 9, at
      // (7.6, -4.8), still below the lowest bricks, whose edge is at -2.95. At 0.4 apart, discs of
      // radius 0.36 overlap their neighbours, so pixels are painted more than once.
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
    // The braces end the canvas's life before the renderer it draws through is destroyed.
    SdlCanvas canvas(renderer);
    std::vector<Camera*> cams{field.camera};
    for (auto _ : state) canvas.draw(cams, 1080, 1920);
    state.counters["renderers"] = canvas.last_stats().renderers;
    state.counters["batches"] = canvas.last_stats().batches;
  }
  // The renderer goes before the surface, since it draws into that surface's pixels.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawSoftware)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
  Field field;
  DrawList list;
  std::vector<std::pair<const Renderer*, Affine2>> items;
  for (auto _ : state) {
    // Clearing keeps the vector's capacity, so after the first pass the gathering no longer pays
    // for growing it.
    items.clear();
    field.scene.walk_active([&](const Node& n, const Affine2& m, float) {
      for (auto& c : n.components())
        if (const Renderer* r = c->as_renderer()) items.emplace_back(r, m);
    });
    list.begin(field.camera, 60);
    for (auto& [r, m] : items) r->emit(list, m);
    // Makes the vertices count as used, so the compiler cannot drop the work being timed.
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
  // The list is built once, outside the timed loop, so the loop measures nothing but SDL's clear
  // and geometry call.
  list.begin(field.camera, 60);
  field.scene.walk_active([&](const Node& n, const Affine2& m, float) {
    for (auto& c : n.components())
      if (const Renderer* r = c->as_renderer()) r->emit(list, m);
  });
  // The camera shows 32 units over 1920 pixels, centred, y up.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  // A batch's indices count from its own first vertex, but the single SDL call needs them to count
  // from the start of the whole array: index 2 in a batch whose first vertex is 100 becomes 102.
  for (const DrawBatch& b : list.batches())
    for (std::uint32_t i = 0; i < b.index_count; ++i)
      indices.push_back(static_cast<int>(b.first_vertex) + list.indices()[b.first_index + i]);
  // World (0, 0) lands on pixel (540, 960) and (-9, 16) on (0, 0); y is subtracted because pixels
  // count downwards. Each vertex is made opaque white in place of its own colour, while the
  // positions and texture coordinates stay those of the field.
  for (const DrawVertex& v : list.vertices())
    vertices.push_back(SDL_Vertex{{540 + v.position.x * 60, 960 - v.position.y * 60},
                                  {255, 255, 255, 255},
                                  {v.uv.x, v.uv.y}});
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(white, nullptr, 0xFFFFFFFF);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, white);
  // Set by hand so that the baseline does not depend on the mode the texture takes over from the
  // surface.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    // Close to the field's background: 0.9 of 255 is 229.5.
    SDL_SetRenderDrawColor(renderer, 230, 230, 230, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
  }
  // Two triangles, so six indices, count as one quad.
  state.counters["quads"] = static_cast<double>(indices.size() / 6);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(white);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlQuads)->Unit(benchmark::kMillisecond);

// The whole application, resumed in the middle of a saved volley of 499
// balls (the count beyond merges into power) at 50 degrees into 30 bricks
// too strong to break, run until the volley is in full flight.
class GameFrame {
 public:
  GameFrame() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zintara-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    // The saved state has to be in place before the engine and Main are built further down,
    // because the game resumes from it.
    z::UserData::Initialize(dir_.string());
    z::Preferences::Initialize(dir_);
    z::UserData::set_IsTutorialCleared(true);
    z::Preferences::SetInt(z::PreferenceKey_Config::ActivePowerMode, 0);
    z::Preferences::SetInt(z::PreferenceKey_Config::ActiveSpeedMode, 0);
    auto status = std::make_shared<z::GameStatus>();
    status->_currentTurn = 499;
    status->_currentScore = 499;
    status->_ballCount = 250000;
    status->_shootStarted = true;
    status->_shootAngle = 50;
    // Five rows of six make the 30 bricks. Their values run from 100012 (x 0, y 4) to 100109 (x 5,
    // y 8) and are all different, because the y part spans only 12 while each x adds 17.
    for (int y = 4; y < 9; ++y)
      for (int x = 0; x < 6; ++x)
        status->_brickData_List->push_back(
            std::make_shared<z::BrickData>(z::BrickData{x, y, 100000 + x * 17 + y * 3}));
    z::UserData::set_GameStatus(status);

    auto backend = std::make_unique<HeadlessBackend>(HeadlessConfig{});
    // The engine takes ownership of the backend on the next line; this plain pointer is kept for
    // draw() and is valid only as long as engine_ lives.
    backend_ = backend.get();
    engine_ = std::make_unique<Engine>(std::move(backend), 1);
    root_ = &z::ui::UIRoot::create(engine_->scene());
    root_->attach(*engine_);
    z::Main::Setup setup;
    main_ = std::make_unique<z::Main>(*engine_, world_, *root_, std::move(setup));
    // Brings the volley into flight before any timing starts.
    for (int i = 0; i < 300; ++i) engine_->run_frame();
  }
  // The order matters: Main goes first, since it was built on the engine, the world and the UI
  // root; the root is detached while its engine still exists; then the engine goes, and the
  // backend with it. The error code keeps a failed removal of the directory from throwing out of
  // the destructor.
  ~GameFrame() {
    main_.reset();
    root_->detach();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  int balls_in_flight() const {
    int n = 0;
    for (const z::Ball* b : main_->scene().shooter().ball_List()) n += b->onMoving() ? 1 : 0;
    return n;
  }
  // Draws the current frame again, as the backend draws a frame.
  DrawStats draw() {
    std::vector<Camera*> cameras;
    for (Camera* c : engine_->cameras())
      if (c->node().active_in_hierarchy()) cameras.push_back(c);
    backend_->capture(cameras);
    return backend_->last_draw_stats();
  }
  void step() { engine_->run_frame(); }

 private:
  std::filesystem::path dir_;
  // Declared before engine_ and main_, so it outlives both.
  z::physics::World world_;
  std::unique_ptr<Engine> engine_;
  HeadlessBackend* backend_ = nullptr;
  z::ui::UIRoot* root_ = nullptr;
  std::unique_ptr<z::Main> main_;
};

// Carries the last drawn frame's figures out of the benchmark, for main to print once all runs are
// over.
DrawStats g_game_frame;
int g_balls_in_flight = 0;

void BM_GameFrameSoftware(benchmark::State& state) {
  GameFrame game;
  // Only the redrawing is timed. The game is not stepped between iterations, so each one draws the
  // same moment, and the balls counted afterwards are those in the measured frame.
  for (auto _ : state) g_game_frame = game.draw();
  g_balls_in_flight = game.balls_in_flight();
  state.counters["draw_calls"] = g_game_frame.draw_calls;
  state.counters["batches"] = g_game_frame.batches;
  state.counters["in_flight"] = g_balls_in_flight;
}
BENCHMARK(BM_GameFrameSoftware)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> per_frame;
  // Notes the seconds per iteration under the bare function name, then lets the console reporter
  // print as usual. Aggregates are passed over, and a repeated run replaces the one before. 2 s
  // over 100 iterations is stored as 0.02, which main prints as 20 ms.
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
  // A --benchmark_filter may have left out either side; the ratio is printed only when both ran.
  if (game != reporter.per_frame.end() && bare != reporter.per_frame.end() && bare->second > 0)
    std::printf("game frame / bare SDL quads: %.2f (%.2f ms vs %.2f ms)\n",
                game->second / bare->second, game->second * 1e3, bare->second * 1e3);
  // The camera count stays zero unless BM_GameFrameSoftware has drawn a frame, so a filtered run
  // prints no empty figures.
  if (g_game_frame.cameras > 0)
    std::printf(
        "draw calls per frame %d (goal: at most 12): the GUI, 30 bricks, %d of 499 balls in "
        "flight with their trails; %d batches over %d cameras, %d triangles\n",
        g_game_frame.draw_calls, g_balls_in_flight, g_game_frame.batches, g_game_frame.cameras,
        g_game_frame.triangles);
  benchmark::Shutdown();
  return 0;
}
