#pragma once
// The desktop backend: a resizable, high-DPI portrait window with a
// hardware renderer (vsync), real touch events and the mouse.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace zintara::engine {

class SdlCanvas;

struct WindowConfig {
  int width = 540;  // window size in screen points; pixels follow the display scale
  int height = 960;
  std::string title = "Zintara";
};

class SdlWindowBackend : public Backend {
 public:
  // Throws std::runtime_error with a message saying what is missing when no
  // window can be opened (no display).
  explicit SdlWindowBackend(const WindowConfig& config);
  ~SdlWindowBackend() override;

  bool poll(InputBuilder& input) override;
  float frame_time() override;
  int screen_width() const override { return pixel_w_; }
  int screen_height() const override { return pixel_h_; }
  void render(const std::vector<Camera*>& cameras, std::uint64_t frame) override;
  Image render_and_read(const std::vector<Camera*>& cameras, std::uint64_t frame) override;
  AudioDevice& audio() override { return *audio_; }
  void end_frame(float frame_time) override;

  // For what must sit over the window on the desktop (the web views).
  SDL_Window* sdl_window() const { return window_; }

 private:
  void update_size();
  void draw(const std::vector<Camera*>& cameras);
  Vec2 window_to_pixels(float x, float y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  std::unique_ptr<AudioDevice> audio_;
  int pixel_w_ = 0, pixel_h_ = 0;
  int window_w_ = 0, window_h_ = 0;
  bool vsync_ = false;
  std::uint64_t last_counter_ = 0;
  std::uint64_t frame_start_ = 0;
};

}  // namespace zintara::engine
