#pragma once
// The desktop backend: a resizable, high-DPI portrait window with a
// hardware renderer (vsync), real touch events and the mouse.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace zintara::engine {

class SdlCanvas;

struct WindowConfig {
  // The window's size in screen points (pixels follow the display scale);
  // it is fitted to the display's usable area (window_fit.h).
  int width = 540;
  int height = 960;
  std::string title = "Zintara";
  bool fullscreen = false;    // start full screen (F11 toggles)
  std::string_view icon_png;  // the window's icon, PNG bytes; empty: none
  // Called once SDL's video system is up, before the window and its renderer
  // open: work meant to run beside them starts here. A thread started before
  // it slows the video start: Xlib reads its input-method tables a character
  // at a time, and in a process with more than one thread each read locks.
  std::function<void()> video_started;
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
  void set_app_event_handler(AppEventHandler handler) override;
  void drop_caches() override;
  DrawStats last_draw_stats() const override { return draw_stats_; }

  // For what must sit over the window on the desktop (the web views).
  SDL_Window* sdl_window() const { return window_; }
  // The canvas's figures of the last frame drawn (for tests).
  const SdlCanvas& canvas() const { return *canvas_; }

  // Full screen on the desktop's own resolution, or back to the window.
  void set_fullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // The last size the window had while not full screen, in screen points:
  // what the next launch opens with.
  int windowed_width() const { return windowed_w_; }
  int windowed_height() const { return windowed_h_; }

 private:
  void update_size();
  void set_icon(std::string_view png);
  void draw(const std::vector<Camera*>& cameras);
  void present();
  Vec2 window_to_pixels(float x, float y) const;
  static int watch_app_events(void* self, SDL_Event* event);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  DrawStats draw_stats_;
  std::unique_ptr<AudioDevice> audio_;
  AppEventHandler app_events_;
  int pixel_w_ = 0, pixel_h_ = 0;
  int window_w_ = 0, window_h_ = 0;
  int windowed_w_ = 0, windowed_h_ = 0;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool presented_ = false;
  std::uint64_t last_counter_ = 0;
  std::uint64_t frame_start_ = 0;
};

}  // namespace zintara::engine
