#pragma once
// What the engine needs from a platform: events, a clock, a screen to draw
// on and an audio device. The SDL window and the headless runner implement it.

#include <cstdint>
#include <vector>

#include "engine/app_event.h"
#include "engine/draw_stats.h"
#include "engine/input.h"
#include "engine/texture.h"

namespace zintara::engine {

class Camera;
class AudioDevice;

class Backend {
 public:
  virtual ~Backend() = default;

  // Feeds this frame's events into `input`; false once the user closed the app.
  virtual bool poll(InputBuilder& input) = 0;
  // Real seconds since the previous frame (headless: exactly 1/60).
  virtual float frame_time() = 0;
  virtual int screen_width() const = 0;
  virtual int screen_height() const = 0;
  // Draws the cameras (in the given order) and shows or stores the frame.
  // Headless backends draw only the frames asked for.
  virtual void render(const std::vector<Camera*>& cameras, std::uint64_t frame) = 0;
  // Renders like render() (headless: always draws) and returns the finished
  // frame, top row first, before it is shown. Empty when the backend cannot
  // read its frame back; this default only renders.
  virtual Image render_and_read(const std::vector<Camera*>& cameras, std::uint64_t frame) {
    render(cameras, frame);
    return {};
  }
  virtual AudioDevice& audio() = 0;
  // Called after the end-of-frame waits; the frame is over.
  virtual void end_frame(float /*frame_time*/) {}
  // Where the system's life-cycle events go, each handled before the call
  // that brought it returns (a phone may stop the app right after).
  virtual void set_app_event_handler(AppEventHandler /*handler*/) {}
  // Short of memory: drops what the next frame can rebuild (uploaded textures).
  virtual void drop_caches() {}
  // What the last frame drawn took (all zero before one is drawn, and for
  // backends that do not count).
  virtual DrawStats last_draw_stats() const { return {}; }
};

}  // namespace zintara::engine
