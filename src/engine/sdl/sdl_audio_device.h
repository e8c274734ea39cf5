#pragma once
// The sound card through SDL: float stereo, pulled by SDL's audio thread
// straight from the mixer.
//
// The device is opened on a thread of its own, so the window's first frame
// does not wait for the sound system (without a sound card SDL's ALSA
// driver takes about a tenth of a second to give up). The mixer is there at
// once: voices started while the device is still opening wait, their clock
// standing still, and sound from their beginning when it opens. When no
// device opens (logged) the mixer goes on as the silent device's does,
// mixing offline as frames pass, so voices still start and finish in time.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "engine/audio_device.h"

namespace zintara::engine {

class SilentAudioDevice;

class SdlAudioDevice : public AudioDevice {
 public:
  enum class State { Opening, Open, Failed };

  // Starts opening at once. Nothing else may start or stop an SDL subsystem
  // until the opening has ended (SDL counts its subsystems without a lock);
  // the destructor waits for it.
  // `before_open` runs first on the opening thread (tests hold it there).
  explicit SdlAudioDevice(std::function<void()> before_open = {});
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  AudioMixer& mixer() override;
  // Nothing while opening or open (the card pulls); after a failure, mixes
  // the frame's time offline.
  void advance(float real_dt) override;
  // True until a sound card is open, and for good when none could be.
  bool is_silent() const override { return state() != State::Open; }

  State state() const { return state_.load(std::memory_order_acquire); }
  // Blocks until the opening has ended; true when a sound card is open.
  bool wait_opened();

 private:
  static void callback(void* userdata, unsigned char* stream, int len);
  void open_on_thread(const std::function<void()>& before_open);

  // Its mixer is the one every voice lives in, also on a real card.
  std::unique_ptr<SilentAudioDevice> silent_;
  std::atomic<State> state_{State::Opening};
  std::uint32_t id_ = 0;
  std::thread opener_;
};

}  // namespace zintara::engine
