#include "engine/sdl/sdl_audio_device.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include "engine/audio_device.h"
#include "engine/audio_mixer.h"

namespace zintara::engine {

namespace {

// Short enough for an impact to land with its hit, long enough not to starve.
constexpr Uint16 kBufferFrames = 512;

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() : mixer_(kDefaultSampleRate) {}
  ~SdlAudioDevice() override {
    if (id_ == 0) return;
    // Closing waits for a running callback, so the mixer is not used after it.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Float stereo at the mixer's rate; SDL converts when the hardware differs,
  // so the mixer never has to learn the rate after the fact.
  bool open() {
    SDL_AudioSpec want{};
    want.freq = mixer_.sample_rate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id_ == 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    spdlog::info("audio: SDL driver {}, {} Hz float stereo, {} frames a buffer",
                 driver ? driver : "?", have.freq, have.samples);
    SDL_PauseAudioDevice(id_, 0);  // opened paused: the callback starts now
    return true;
  }

  AudioMixer& mixer() override { return mixer_; }
  void advance(float /*real_dt*/) override {}  // the callback pulls
  bool is_silent() const override { return false; }

 private:
  static void callback(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    int frames = len / static_cast<int>(2 * sizeof(float));
    self->mixer_.mix(reinterpret_cast<float*>(stream), frames);
  }

  AudioMixer mixer_;
  SDL_AudioDeviceID id_ = 0;
};

void log_no_device(const char* what) {
  spdlog::warn("===== audio: no audio device ({}: {}); sound is off for this run", what,
               SDL_GetError());
}

}  // namespace

std::unique_ptr<AudioDevice> open_sdl_audio_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_no_device("SDL audio did not start");
    return nullptr;
  }
  auto device = std::make_unique<SdlAudioDevice>();
  if (!device->open()) {
    log_no_device("SDL could not open one");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return device;
}

}  // namespace zintara::engine
