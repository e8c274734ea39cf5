#pragma once
// Where the mixer's output goes. The SDL device pulls from the mixer on its
// own thread; the silent device mixes offline, once per frame.

namespace zintara::engine {

class AudioMixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual AudioMixer& mixer() = 0;
  // Called once per frame by the backend with the frame's real time.
  virtual void advance(float real_dt) = 0;
  virtual bool is_silent() const = 0;
};

}  // namespace zintara::engine
