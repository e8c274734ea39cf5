#pragma once
// An audio device without sound: each frame it advances the mixer's voices
// by the frame's real time (without making samples nobody hears), so voices
// start and finish exactly as they would on a real device, and it records the sounds that began
// (the most recent kMaxPlayed of them, so a long headless game does not grow without end).

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/audio_mixer.h"

namespace zintara::engine {

struct PlayedSound {
  double time = 0;  // when it began sounding (after its delay), on the device clock
  std::string clip;
  float volume = 0;
  float pitch = 0;
};

class SilentAudioDevice : public AudioDevice {
 public:
  static constexpr std::size_t kMaxPlayed = 16384;

  explicit SilentAudioDevice(int sample_rate = kDefaultSampleRate);

  AudioMixer& mixer() override { return mixer_; }
  void advance(float real_dt) override;
  bool is_silent() const override { return true; }

  // Seconds mixed so far.
  double time() const;
  const std::vector<PlayedSound>& played() const { return played_; }
  void clear_played() { played_.clear(); }

 private:
  void collect_starts();

  AudioMixer mixer_;
  double clock_ = 0;  // seconds asked for; frames follow it without drift
  std::vector<PlayedSound> played_;
  std::vector<AudioMixer::VoiceStart> starts_;  // reused each frame
};

}  // namespace zintara::engine
