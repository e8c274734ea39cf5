/*
 * Mixes mono clips into interleaved stereo, or moves the voices along the same timeline without
 * making samples. Playing a voice takes it from Stopped to Waiting; begin_block turns that into
 * Playing in the block where the delay runs out, for both mix_voice and advance_voice, and the
 * clip's end returns it to Stopped. Voices and mixer share one non-recursive mutex, so the private
 * helpers expect it held and must not call the public locking methods. Positions count clip
 * samples, while delays and the clock count output frames.
 */
#include "engine/audio_mixer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace zintara::engine {

namespace {

// Finite values clamped into [lo, hi]; anything else becomes `fallback`.
float checked(float value, float lo, float hi, float fallback, const char* what) {
  // NaN fails both range comparisons below, so without this test it would pass through unchanged.
  if (!std::isfinite(value)) {
    spdlog::warn("===== audio: {} {} is not a number; using {}", what, value, fallback);
    return fallback;
  }
  if (value < lo || value > hi) {
    float c = std::clamp(value, lo, hi);
    spdlog::warn("===== audio: {} {} is outside [{}, {}]; using {}", what, value, lo, hi, c);
    return c;
  }
  return value;
}

// The exponent of the lowest set bit of a positive finite double.
int lowest_bit_exponent(double x) {
  int exponent = 0;
  const double fraction = std::frexp(x, &exponent);
  // Scaling by 2^53 turns the fraction into an integer without loss. For x = 1.5, frexp gives 0.75
  // and exponent 1, the integer is 3 * 2^51 with 51 trailing zeros, and the result is 1 - 53 + 51
  // = -1.
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  return exponent - 53 + std::countr_zero(mantissa);
}

// Whether pos + j * step (j = 0, 1, ...) up to `limit` are all exact doubles,
// so that j additions of `step` give exactly pos + j * step: both are
// multiples of one power of two, and the sums stay inside the mantissa.
bool sums_are_exact(double pos, double step, double limit) {
  int e = lowest_bit_exponent(step);
  // Zero is a multiple of any step and has no set bit to find, so it is left out. With step 0.5, e
  // is -1 and sums stay exact below 2^52.
  if (pos > 0) e = std::min(e, lowest_bit_exponent(pos));
  return limit < std::ldexp(1.0, 53 + e);
}

}  // namespace

float soft_clip(float x) {
  // Identity up to the knee, then a tanh shoulder with matching slope.
  constexpr float kKnee = 0.8f;
  float a = std::fabs(x);
  if (a <= kKnee) return x;
  float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return x < 0 ? -bent : bent;
}

// ---- AudioVoice ----

void AudioVoice::set_clip(std::shared_ptr<const AudioClip> clip) {
  std::lock_guard lock(mixer_.mutex_);
  clip_ = std::move(clip);
  // The state is left alone: a playing voice carries on with the new clip from its first sample,
  // and a waiting one keeps its remaining delay.
  position_ = 0;
}

std::shared_ptr<const AudioClip> AudioVoice::clip() const {
  std::lock_guard lock(mixer_.mutex_);
  return clip_;
}

void AudioVoice::set_volume(float volume) {
  float v = checked(volume, 0.0f, 1.0f, 0.0f, "voice volume");
  std::lock_guard lock(mixer_.mutex_);
  volume_ = v;
}

float AudioVoice::volume() const {
  std::lock_guard lock(mixer_.mutex_);
  return volume_;
}

void AudioVoice::set_pitch(float pitch) {
  float p = checked(pitch, kMinPitch, kMaxPitch, 1.0f, "voice pitch");
  std::lock_guard lock(mixer_.mutex_);
  pitch_ = p;
}

float AudioVoice::pitch() const {
  std::lock_guard lock(mixer_.mutex_);
  return pitch_;
}

void AudioVoice::set_loop(bool loop) {
  std::lock_guard lock(mixer_.mutex_);
  loop_ = loop;
}

bool AudioVoice::loop() const {
  std::lock_guard lock(mixer_.mutex_);
  return loop_;
}

// Expects the mixer's mutex held. A voice that is already waiting or playing starts over with the
// new delay.
void AudioVoice::start_locked(std::int64_t delay_frames) {
  if (!clip_ || clip_->empty() || clip_->sample_rate <= 0) {
    state_ = State::Stopped;
    return;
  }
  // A play without delay still waits for the next mixed frame, which is
  // when it is heard.
  state_ = State::Waiting;
  delay_frames_ = delay_frames;
  position_ = 0;
}

void AudioVoice::play() {
  std::lock_guard lock(mixer_.mutex_);
  if (!clip_ || clip_->empty()) {
    spdlog::warn("===== audio: play on a voice without a clip (or an empty one); nothing plays");
    state_ = State::Stopped;
    return;
  }
  start_locked(0);
}

void AudioVoice::play_delayed(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    spdlog::warn("===== audio: play delay {} is not a time; playing at once", seconds);
    seconds = 0;
  }
  std::lock_guard lock(mixer_.mutex_);
  if (!clip_ || clip_->empty()) {
    spdlog::warn("===== audio: play on a voice without a clip (or an empty one); nothing plays");
    state_ = State::Stopped;
    return;
  }
  start_locked(std::llround(static_cast<double>(seconds) * mixer_.sample_rate_));
}

void AudioVoice::stop() {
  std::lock_guard lock(mixer_.mutex_);
  state_ = State::Stopped;
  position_ = 0;
}

bool AudioVoice::is_playing() const {
  std::lock_guard lock(mixer_.mutex_);
  return state_ != State::Stopped;
}

// ---- AudioMixer ----

AudioMixer::AudioMixer(int sample_rate)
    : sample_rate_(sample_rate > 0 ? sample_rate : kDefaultSampleRate) {
  if (sample_rate <= 0)
    spdlog::warn("===== audio: mixer rate {} is not a rate; using {} Hz", sample_rate,
                 kDefaultSampleRate);
}

AudioMixer::~AudioMixer() = default;

AudioVoice& AudioMixer::create_voice() {
  std::lock_guard lock(mutex_);
  // Holding each voice by pointer keeps its address when the vector grows, which the returned
  // reference relies on. The constructor is private, so make_unique could not call it.
  voices_.push_back(std::unique_ptr<AudioVoice>(new AudioVoice(*this)));
  return *voices_.back();
}

std::size_t AudioMixer::voice_count() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::set_master_volume(float volume) {
  float v = checked(volume, 0.0f, 1.0f, 0.0f, "master volume");
  std::lock_guard lock(mutex_);
  master_volume_ = v;
}

float AudioMixer::master_volume() const {
  std::lock_guard lock(mutex_);
  return master_volume_;
}

std::uint64_t AudioMixer::frames_mixed() const {
  std::lock_guard lock(mutex_);
  return frames_mixed_;
}

void AudioMixer::set_record_starts(bool on) {
  std::lock_guard lock(mutex_);
  record_starts_ = on;
  if (!on) starts_.clear();
}

void AudioMixer::take_starts(std::vector<VoiceStart>& into) {
  into.clear();
  std::lock_guard lock(mutex_);
  into.swap(starts_);
}

void AudioMixer::advance(int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v->state_ != AudioVoice::State::Stopped) advance_voice(*v, frames);
  // Added after the voices have run, because begin_block reads frames_mixed_ as the clock at the
  // block's first frame.
  frames_mixed_ += static_cast<std::uint64_t>(frames);
}

void AudioMixer::mix(float* stereo_out, int frames) {
  if (!stereo_out || frames <= 0) return;
  std::fill(stereo_out, stereo_out + 2 * static_cast<std::size_t>(frames), 0.0f);
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v->state_ != AudioVoice::State::Stopped) mix_voice(*v, stereo_out, frames, master_volume_);
  for (int i = 0; i < 2 * frames; ++i) stereo_out[i] = soft_clip(stereo_out[i]);
  frames_mixed_ += static_cast<std::uint64_t>(frames);
}

int AudioMixer::begin_block(AudioVoice& v, int frames) {
  const AudioClip* clip = v.clip_.get();
  if (!clip || clip->empty() || clip->sample_rate <= 0) {
    v.state_ = AudioVoice::State::Stopped;
    return frames;
  }
  if (v.state_ != AudioVoice::State::Waiting) return 0;
  // A delay of 700 in blocks of 512 leaves 188 after the first block, and the voice then starts at
  // frame 188 of the second. A delay equal to the block length starts at frame 0 of the next.
  if (v.delay_frames_ >= frames) {
    v.delay_frames_ -= frames;
    return frames;
  }
  const int i = static_cast<int>(v.delay_frames_);
  v.delay_frames_ = 0;
  v.state_ = AudioVoice::State::Playing;
  if (record_starts_)
    starts_.push_back(
        VoiceStart{frames_mixed_ + static_cast<std::uint64_t>(i), v.clip_, v.volume_, v.pitch_});
  return i;
}

double AudioMixer::step_of(const AudioVoice& v, const AudioClip& clip) const {
  // Clip samples per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mixer steps 0.91875.
  return static_cast<double>(v.pitch_) * clip.sample_rate / sample_rate_;
}

void AudioMixer::mix_voice(AudioVoice& v, float* out, int frames, float master) {
  int i = begin_block(v, frames);
  if (i >= frames || v.state_ != AudioVoice::State::Playing) return;
  const AudioClip* clip = v.clip_.get();
  const float* s = clip->samples.data();
  const std::size_t n = clip->samples.size();
  const double end = static_cast<double>(n);
  const double step = step_of(v, *clip);
  const float gain = v.volume_ * master;
  double pos = v.position_;
  for (; i < frames; ++i) {
    if (pos >= end) {
      if (!v.loop_) break;
      // Keeps the overshoot so that loops do not drift: in a clip of 100 samples, 101.5 wraps to
      // 1.5. It also copes with a step longer than the clip.
      pos = std::fmod(pos, end);
    }
    auto k = static_cast<std::size_t>(pos);
    auto frac = static_cast<float>(pos - static_cast<double>(k));
    float a = s[k];
    // Past the last sample a looping clip wraps; a one-shot holds its end.
    float b = k + 1 < n ? s[k + 1] : (v.loop_ ? s[0] : a);
    float value = (a + (b - a) * frac) * gain;
    out[2 * i] += value;
    out[2 * i + 1] += value;
    pos += step;
  }
  v.position_ = pos;
  // Checked after the loop too, so a clip that ends exactly with the block stops now and not in
  // the next one.
  if (pos >= end && !v.loop_) {
    v.state_ = AudioVoice::State::Stopped;
    v.position_ = 0;
  }
}

void AudioMixer::advance_voice(AudioVoice& v, int frames) {
  int i = begin_block(v, frames);
  if (i >= frames || v.state_ != AudioVoice::State::Playing) return;
  const AudioClip* clip = v.clip_.get();
  const double end = static_cast<double>(clip->samples.size());
  const double step = step_of(v, *clip);
  double pos = v.position_;
  const std::int64_t room = frames - i;
  // The shortcut must land on the same position as mix_voice's repeated additions, so it is taken
  // only when those additions do not round. The limit leaves room for the last step past the end;
  // looping voices need the wrap and take the loop below.
  if (!v.loop_ && step > 0 && sums_are_exact(pos, step, end + 2 * step)) {
    // The block's loop adds `step` once per frame until the clip's end: the
    // frames it runs are the first j with pos + j * step >= end, or all.
    std::int64_t j = pos >= end ? 0 : static_cast<std::int64_t>(std::ceil((end - pos) / step));
    while (j > 0 && pos + static_cast<double>(j - 1) * step >= end) --j;
    while (pos + static_cast<double>(j) * step < end) ++j;
    // For 100 samples, step 1.5 and pos 0, j is 67: with enough room pos becomes 100.5 and the
    // voice stops, while a room of 50 gives 75 and it plays on.
    pos += static_cast<double>(std::min(j, room)) * step;
  } else {
    // Must keep the same wrap and step order as mix_voice, or silent and audible runs would drift
    // apart.
    for (; i < frames; ++i) {
      if (pos >= end) {
        if (!v.loop_) break;
        pos = std::fmod(pos, end);
      }
      pos += step;
    }
  }
  v.position_ = pos;
  if (pos >= end && !v.loop_) {
    v.state_ = AudioVoice::State::Stopped;
    v.position_ = 0;
  }
}

}  // namespace zintara::engine
