#pragma once
// Scripted input for headless runs: one JSON object a line, e.g.
//   {"frame": 30, "type": "touch", "phase": "began", "id": 0, "x": 540, "y": 400}
//   {"frame": 31, "type": "mouse", "phase": "down", "x": 540, "y": 400}
//   {"frame": 90, "type": "key", "key": "back"}
//   {"frame": 95, "type": "key", "key": "space"}   (any name of IsKeyName)
// Frames count from 1. Positions are pixels with the origin at the
// bottom-left; "nx"/"ny" in [0, 1] give them as fractions of the screen.
// Touch phases: began, moved, ended, canceled. Mouse: down, move, up.
//   {"frame": 40, "type": "wait", "until": "network", "frames": 600}
// holds each of the `frames` frames (1 when left out) from `frame` on
// until the network has answered what was asked (HeadlessBackend), so an
// answer lands in the frame after its request however slow the network.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/input.h"

namespace zintara::engine {

struct ScriptEvent {
  enum class Kind {
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCanceled,
    MouseDown,
    MouseMove,
    MouseUp,
    Back,
    Key
  };
  Kind kind = Kind::Back;
  long long id = 0;
  bool normalized = false;
  Vec2 position;
  std::string key;  // Key: its name
};

// The last frame a script line or a screenshot may name: about 46 hours of
// frames at 60 per second. A run without a frame count lasts until its last
// one, so a frame past this is a typo, not a plan.
inline constexpr std::uint64_t kMaxScriptFrame = 10'000'000;

class InputScript {
 public:
  // Parses the text; bad lines (a frame past kMaxScriptFrame too) are
  // logged with their number and skipped.
  static InputScript parse(const std::string& text);
  // Reads a file; a missing file is logged and gives an empty script.
  static InputScript load(const std::string& path);

  // Feeds the events of `frame` into the builder.
  void feed(std::uint64_t frame, int screen_w, int screen_h, InputBuilder& input) const;
  std::size_t event_count() const;
  // A wait line holds `frame` until the network has answered.
  bool waits_for_network(std::uint64_t frame) const;
  bool has_network_waits() const { return !network_waits_.empty(); }
  // The last frame an event or a wait names.
  std::uint64_t last_frame() const;

 private:
  std::map<std::uint64_t, std::vector<ScriptEvent>> events_;
  std::map<std::uint64_t, std::uint64_t> network_waits_;  // first frame → last frame
};

}  // namespace zintara::engine
