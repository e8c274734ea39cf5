#pragma once
// A backend for engine tests: fixed frame time, records what it was asked
// to do, silent audio.

#include <functional>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/headless/silent_audio_device.h"

namespace zintara::engine::testing {

class FakeBackend : public Backend {
 public:
  float dt = 1.0f / 60.0f;
  std::vector<std::string>* log = nullptr;  // receives "poll", "render", "end"
  std::function<void(InputBuilder&)> on_poll;

  bool poll(InputBuilder& input) override {
    if (log) log->push_back("poll");
    if (on_poll) on_poll(input);
    return true;
  }
  float frame_time() override { return dt; }
  int screen_width() const override { return 1080; }
  int screen_height() const override { return 1920; }
  void render(const std::vector<Camera*>&, std::uint64_t) override {
    if (log) log->push_back("render");
  }
  AudioDevice& audio() override { return audio_; }
  void end_frame(float frame_time) override {
    if (log) log->push_back("end");
    audio_.advance(frame_time);
  }

 private:
  SilentAudioDevice audio_;
};

}  // namespace zintara::engine::testing
