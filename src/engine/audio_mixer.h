#pragma once
// A small software mixer: voices play clips with their own volume and pitch
// (resampled by linear interpolation) and are summed into stereo floats.
//
// The main thread changes voices while the device's audio thread mixes, so
// every voice and mixer call takes the mixer's lock. Game code never sees it.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio_clip.h"

namespace zintara::engine {

class AudioMixer;

class AudioVoice {
 public:
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  void set_clip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> clip() const;
  // 0 to 1; values outside are clamped with a log line.
  void set_volume(float volume);
  float volume() const;
  // Playback speed and pitch together: 2 is an octave up and half as long.
  void set_pitch(float pitch);
  float pitch() const;
  void set_loop(bool loop);
  bool loop() const;

  // Starts the clip from its beginning at the next mixed sample.
  void play();
  // Starts it after `seconds` of the audio clock.
  void play_delayed(float seconds);
  void stop();
  // From play until the clip has finished at its pitch, including the wait
  // of a delayed start.
  bool is_playing() const;

  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 8.0f;

 private:
  friend class AudioMixer;
  enum class State { Stopped, Waiting, Playing };

  explicit AudioVoice(AudioMixer& mixer) : mixer_(mixer) {}
  void start_locked(std::int64_t delay_frames);

  AudioMixer& mixer_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  State state_ = State::Stopped;
  std::int64_t delay_frames_ = 0;  // output frames still to wait
  double position_ = 0;            // in clip samples
};

class AudioMixer {
 public:
  explicit AudioMixer(int sample_rate = kDefaultSampleRate);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  int sample_rate() const { return sample_rate_; }

  // The voice lives as long as the mixer; the reference stays valid.
  AudioVoice& create_voice();
  std::size_t voice_count() const;

  // The global listener volume, 0 to 1.
  void set_master_volume(float volume);
  float master_volume() const;

  // Overwrites `frames` interleaved stereo frames with the sum of the
  // voices, soft-clipped into [-1, 1], and advances the voices.
  void mix(float* stereo_out, int frames);
  // Advances the voices by `frames` exactly as mix() would (starts, ends,
  // positions, the audio clock) without making the samples: the silent
  // device's way, where nobody hears them.
  void advance(int frames);
  // Output frames mixed so far: the audio clock.
  std::uint64_t frames_mixed() const;

  // A voice that began sounding, at an output frame of the audio clock.
  struct VoiceStart {
    std::uint64_t frame = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 0;
    float pitch = 0;
  };
  // Recording is off by default so the real-time thread does not allocate.
  void set_record_starts(bool on);
  // Hands over the starts recorded since the last call; `into` is cleared
  // first, and the two buffers keep their capacity.
  void take_starts(std::vector<VoiceStart>& into);

 private:
  friend class AudioVoice;
  void mix_voice(AudioVoice& v, float* out, int frames, float master);
  void advance_voice(AudioVoice& v, int frames);
  // The first frame the voice sounds in this block, or `frames` while it
  // still waits (or cannot play); records the start.
  int begin_block(AudioVoice& v, int frames);
  double step_of(const AudioVoice& v, const AudioClip& clip) const;

  const int sample_rate_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<AudioVoice>> voices_;
  float master_volume_ = 1;
  std::uint64_t frames_mixed_ = 0;
  bool record_starts_ = false;
  std::vector<VoiceStart> starts_;
};

// Keeps quiet signals as they are and bends loud ones smoothly into (-1, 1).
float soft_clip(float x);

}  // namespace zintara::engine
