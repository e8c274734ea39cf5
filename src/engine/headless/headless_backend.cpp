/*
 * Runs frames without a window and draws only when a picture is wanted. poll opens a frame: it
 * advances the counter, then feeds that frame's scripted input. render and render_and_read look up
 * screenshots by this counter, not by their own frame argument, so poll has to come first. Both
 * draw through capture, which creates the surface, renderer and canvas on first use and keeps the
 * picture and draw stats.
 */
#include "engine/headless/headless_backend.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include "engine/headless/silent_audio_device.h"
#include "engine/image_io.h"
#include "engine/sdl/sdl_canvas.h"

namespace zintara::engine {

HeadlessBackend::HeadlessBackend(HeadlessConfig config)
    : config_(std::move(config)), audio_(std::make_unique<SilentAudioDevice>()) {
  // One side under 16 replaces both: 1920x10 becomes 1080x1920.
  if (config_.width < 16 || config_.height < 16) {
    spdlog::warn("===== headless: screen {}x{} is too small; using 1080x1920", config_.width,
                 config_.height);
    config_.width = 1080;
    config_.height = 1920;
  }
}

HeadlessBackend::~HeadlessBackend() {
  // The canvas was built on the renderer, which draws into the surface, so they go in reverse
  // order. Left to its member destructor, the canvas would outlive its renderer.
  canvas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessBackend::poll(InputBuilder& input) {
  ++frame_;
  // The wait runs before the feed, so the network has answered by the time this frame's input
  // arrives.
  if (network_wait_ && config_.input.waits_for_network(frame_)) network_wait_();
  config_.input.feed(frame_, config_.width, config_.height, input);
  return true;
}

AudioDevice& HeadlessBackend::audio() {
  return *audio_;
}

bool HeadlessBackend::ensure_canvas() {
  if (canvas_) return true;
  // A software renderer on a plain surface needs no display at all.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    spdlog::error("===== headless: no off-screen surface ({})", SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    spdlog::error("===== headless: no software renderer ({})", SDL_GetError());
    return false;
  }
  canvas_ = std::make_unique<SdlCanvas>(renderer_);
  return true;
}

bool HeadlessBackend::capture(const std::vector<Camera*>& cameras, const std::string& png_path) {
  if (!ensure_canvas()) return false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  canvas_->draw(cameras, config_.width, config_.height);
  draw_stats_ = canvas_->last_stats();
  ++draw_stats_.draw_calls;  // the clear
  last_picture_ = canvas_->read_pixels();
  // Without a path, success means pixels were read back; with one, the PNG must be written too.
  if (png_path.empty()) return !last_picture_.empty();
  if (!save_png(last_picture_, png_path)) return false;
  spdlog::info("headless: frame {} written to {}", frame_, png_path);
  return true;
}

void HeadlessBackend::render(const std::vector<Camera*>& cameras, std::uint64_t /*frame*/) {
  auto it = config_.screenshots.find(frame_);
  if (it == config_.screenshots.end()) return;
  if (!capture(cameras, it->second)) ++unwritten_screenshots_;
}

Image HeadlessBackend::render_and_read(const std::vector<Camera*>& cameras,
                                       std::uint64_t /*frame*/) {
  // A screenshot asked for on the command line is still written.
  auto it = config_.screenshots.find(frame_);
  const bool shot = it != config_.screenshots.end();
  if (!capture(cameras, shot ? it->second : std::string())) {
    if (shot) ++unwritten_screenshots_;
    return {};
  }
  return last_picture_;
}

void HeadlessBackend::end_frame(float frame_time) {
  audio_->advance(frame_time);
}

}  // namespace zintara::engine
