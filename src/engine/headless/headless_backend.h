#pragma once
// The backend for tests, bots and screenshots: no display, fixed 1/60 s
// frames as fast as the machine runs, scripted input, a silent audio device
// that records what played, and software-rendered PNGs of chosen frames.
// Frames that are neither photographed nor captured are not drawn at all.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/headless/input_script.h"
#include "engine/texture.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace zintara::engine {

class SdlCanvas;
class SilentAudioDevice;

struct HeadlessConfig {
  int width = 1080;
  int height = 1920;
  InputScript input;
  std::map<std::uint64_t, std::string> screenshots;  // frame (from 1) → PNG path
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(HeadlessConfig config);
  ~HeadlessBackend() override;

  bool poll(InputBuilder& input) override;
  float frame_time() override { return 1.0f / 60.0f; }
  int screen_width() const override { return config_.width; }
  int screen_height() const override { return config_.height; }
  void render(const std::vector<Camera*>& cameras, std::uint64_t frame) override;
  Image render_and_read(const std::vector<Camera*>& cameras, std::uint64_t frame) override;
  AudioDevice& audio() override;
  void end_frame(float frame_time) override;
  DrawStats last_draw_stats() const override { return draw_stats_; }

  // What a script's wait line runs before each frame it holds: blocks until
  // the network has answered what was asked (the online services give it;
  // without one the wait holds nothing).
  void set_network_wait(std::function<void()> wait) { network_wait_ = std::move(wait); }
  const InputScript& input() const { return config_.input; }

  SilentAudioDevice& silent_audio() { return *audio_; }
  // Draws the cameras now; the picture is kept as last_picture() and, when
  // a path is given, written as PNG. False when nothing could be drawn.
  bool capture(const std::vector<Camera*>& cameras, const std::string& png_path = {});
  const Image& last_picture() const { return last_picture_; }
  std::uint64_t frame() const { return frame_; }
  // Screenshots of the configured frames that could not be written.
  int unwritten_screenshots() const { return unwritten_screenshots_; }

 private:
  bool ensure_canvas();

  HeadlessConfig config_;
  std::function<void()> network_wait_;
  std::unique_ptr<SilentAudioDevice> audio_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  Image last_picture_;
  DrawStats draw_stats_;
  std::uint64_t frame_ = 0;
  int unwritten_screenshots_ = 0;
};

}  // namespace zintara::engine
