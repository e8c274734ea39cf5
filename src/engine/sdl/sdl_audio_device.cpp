#include "engine/sdl/sdl_audio_device.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include "engine/audio_mixer.h"
#include "engine/headless/silent_audio_device.h"

namespace zintara::engine {

namespace {

// Short enough for an impact to land with its hit, long enough not to starve.
constexpr Uint16 kBufferFrames = 512;

void log_no_device(const char* what) {
  spdlog::warn("===== audio: no audio device ({}: {}); sound is off for this run", what,
               SDL_GetError());
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::function<void()> before_open)
    : silent_(std::make_unique<SilentAudioDevice>()) {
  opener_ = std::thread([this, hook = std::move(before_open)] { open_on_thread(hook); });
}

SdlAudioDevice::~SdlAudioDevice() {
  if (opener_.joinable()) opener_.join();
  if (id_ == 0) return;
  // Closing waits for a running callback, so the mixer is not used after it.
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioMixer& SdlAudioDevice::mixer() {
  return silent_->mixer();
}

void SdlAudioDevice::advance(float real_dt) {
  if (state() == State::Failed) silent_->advance(real_dt);
}

bool SdlAudioDevice::wait_opened() {
  if (opener_.joinable()) opener_.join();
  return state() == State::Open;
}

void SdlAudioDevice::callback(void* userdata, Uint8* stream, int len) {
  auto* self = static_cast<SdlAudioDevice*>(userdata);
  int frames = len / static_cast<int>(2 * sizeof(float));
  self->mixer().mix(reinterpret_cast<float*>(stream), frames);
}

// Float stereo at the mixer's rate; SDL converts when the hardware differs,
// so the mixer never has to learn the rate after the fact.
void SdlAudioDevice::open_on_thread(const std::function<void()>& before_open) {
  if (before_open) before_open();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_no_device("SDL audio did not start");
    state_.store(State::Failed, std::memory_order_release);
    return;
  }
  SDL_AudioSpec want{};
  want.freq = mixer().sample_rate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioDevice::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    log_no_device("SDL could not open one");
    // The frames until now waited for the device; from here they pass silently.
    state_.store(State::Failed, std::memory_order_release);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  spdlog::info("audio: SDL driver {}, {} Hz float stereo, {} frames a buffer",
               driver ? driver : "?", have.freq, have.samples);
  // The card plays what began; the silent record of starts is not needed.
  mixer().set_record_starts(false);
  id_ = id;
  state_.store(State::Open, std::memory_order_release);
  SDL_PauseAudioDevice(id, 0);  // opened paused: the callback starts now
}

}  // namespace zintara::engine
