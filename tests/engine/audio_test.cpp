/*
 * Pins down when voices start and end and what they sound like, from the mixer up to the devices
 * and the built-in clips. The mixer tests use simple clips at a round rate, so timing can be read
 * off by counting frames that are not zero. The silent device is held to the same clock as real
 * mixing, and the SDL device is tested before, during and after its opening, including one that
 * fails. The last tests measure the synthesised clips and read them back from WAV bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "engine/audio_synth.h"
#include "engine/headless/silent_audio_device.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/wav_file.h"
#include "support/temp_dir.h"

namespace zintara::engine {
namespace {

// A round rate makes every delay and length a whole number of frames.
constexpr int kRate = 1000;

// The value must not be zero, or the frames of this clip could not be told from silence.
std::shared_ptr<const AudioClip> constant_clip(int samples, float value = 0.5f, int rate = kRate) {
  auto c = std::make_shared<AudioClip>();
  c->name = "constant";
  c->sample_rate = rate;
  c->samples.assign(static_cast<std::size_t>(samples), value);
  return c;
}

// Mixes `frames` frames and returns the left channel (checking it equals the right).
std::vector<float> mix_left(AudioMixer& mixer, int frames) {
  // The buffer starts at 99, so a frame that the mixer left unwritten or merely added to would
  // stand out.
  std::vector<float> stereo(2 * static_cast<std::size_t>(frames), 99.0f);
  mixer.mix(stereo.data(), frames);
  std::vector<float> left(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
    left[i] = stereo[2 * i];
  }
  return left;
}

// Counts frames that are not exactly zero, so the result is a length only for clips without zero
// samples.
int sounding_frames(const std::vector<float>& out) {
  return static_cast<int>(std::count_if(out.begin(), out.end(), [](float v) { return v != 0; }));
}

TEST(AudioMixer, VoiceLastsTheClipLengthOverPitchAndRateRatio) {
  struct Case {
    int clip_rate;
    float pitch;
    // Frames are samples times mixer rate over clip rate, divided by pitch. At half the clip rate
    // 100 * 1000 / 500 / 1 gives 200, and at twice the rate with pitch 2 it gives 100 * 1000 /
    // 2000 / 2 = 25.
    int expected_frames;
  };
  // 100 samples each.
  for (Case c : {Case{kRate, 1.0f, 100}, Case{kRate, 2.0f, 50}, Case{kRate, 0.5f, 200},
                 Case{kRate / 2, 1.0f, 200}, Case{kRate * 2, 2.0f, 25}}) {
    SCOPED_TRACE(::testing::Message() << "clip rate " << c.clip_rate << " pitch " << c.pitch);
    AudioMixer mixer(kRate);
    AudioVoice& v = mixer.create_voice();
    v.set_clip(constant_clip(100, 0.5f, c.clip_rate));
    v.set_pitch(c.pitch);
    v.play();
    EXPECT_TRUE(v.is_playing());
    // Stops one frame before the expected end, so a voice that ends too early is told apart from
    // one that ends too late.
    auto head = mix_left(mixer, c.expected_frames - 1);
    EXPECT_TRUE(v.is_playing()) << "stopped one frame early";
    auto rest = mix_left(mixer, 400);
    EXPECT_FALSE(v.is_playing());
    EXPECT_EQ(sounding_frames(head) + sounding_frames(rest), c.expected_frames);
    EXPECT_FLOAT_EQ(head.front(), 0.5f);
  }
}

TEST(AudioMixer, DelayedStartWaitsThenSounds) {
  AudioMixer mixer(kRate);
  AudioVoice& v = mixer.create_voice();
  v.set_clip(constant_clip(20));
  v.play_delayed(0.03f);  // 30 frames
  auto first = mix_left(mixer, 25);
  EXPECT_EQ(sounding_frames(first), 0);
  EXPECT_TRUE(v.is_playing()) << "a waiting voice counts as playing";
  auto second = mix_left(mixer, 50);
  // Frames 25..29 still wait; 30..49 sound; then it is over.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(second[i] != 0, i >= 5 && i < 25) << "frame " << 25 + i;
  EXPECT_FALSE(v.is_playing());
}

TEST(AudioMixer, MasterVolumeZeroIsSilentButTimeGoesOn) {
  AudioMixer mixer(kRate);
  AudioVoice& v = mixer.create_voice();
  v.set_clip(constant_clip(40, 0.9f));
  v.play();
  mixer.set_master_volume(0);
  // 39 of the clip's 40 frames pass, which leaves exactly one to go.
  EXPECT_EQ(sounding_frames(mix_left(mixer, 39)), 0);
  EXPECT_TRUE(v.is_playing());
  mix_left(mixer, 1);
  EXPECT_FALSE(v.is_playing()) << "a muted voice finishes when it would have been heard ending";
}

TEST(AudioMixer, VolumesMultiplyAndLoudSumsStayInsideTheRange) {
  AudioMixer mixer(kRate);
  AudioVoice& quiet = mixer.create_voice();
  quiet.set_clip(constant_clip(10, 0.5f));
  quiet.set_volume(0.5f);
  mixer.set_master_volume(0.5f);
  quiet.play();
  // Clip value, voice volume and master volume multiply: 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_FLOAT_EQ(mix_left(mixer, 1)[0], 0.125f);

  mixer.set_master_volume(1);
  std::vector<AudioVoice*> loud;
  // Four voices are made, but only numbers 0 and 2, both at +0.45, are started. The negative ones
  // stay silent and must add nothing.
  for (int i = 0; i < 4; ++i) {
    loud.push_back(&mixer.create_voice());
    loud.back()->set_clip(constant_clip(10, i % 2 ? -0.45f : 0.45f));
  }
  loud[0]->play();
  loud[2]->play();  // 0.9 on top of the quiet one's 0.25: past the knee
  // The plain sum is 0.25 + 0.45 + 0.45 = 1.15; the mixer must bend it to below 1 and still keep
  // it louder than 0.9.
  float sum = mix_left(mixer, 1)[0];
  EXPECT_GT(sum, 0.9f);
  EXPECT_LT(sum, 1.0f);
}

TEST(AudioMixer, SoftClipKeepsQuietSignalsAndBendsLoudOnesSmoothly) {
  // Up to 0.8 the curve returns its input, so ordinary levels are not coloured.
  for (float x : {0.0f, 0.3f, -0.5f, 0.8f}) EXPECT_FLOAT_EQ(soft_clip(x), x);
  float prev = soft_clip(-10);
  for (float x = -10; x <= 10; x += 0.01f) {
    float y = soft_clip(x);
    EXPECT_GE(y, prev) << x;
    EXPECT_LE(std::fabs(y), 1.0f) << x;
    // With a step of 0.01 in x, a slope of 1 raises y by 0.01; the extra 0.0001 allows for float
    // rounding.
    EXPECT_LE(y - prev, 0.0101f) << "a kink at " << x;  // slope never above 1
    prev = y;
  }
}

TEST(AudioMixer, ResamplesByLinearInterpolation) {
  AudioMixer mixer(kRate);
  AudioVoice& v = mixer.create_voice();
  auto c = std::make_shared<AudioClip>();
  c->sample_rate = kRate;
  c->samples = {0.0f, 0.4f, 0.0f, -0.4f};
  v.set_clip(c);
  v.set_pitch(0.5f);
  v.play();
  auto out = mix_left(mixer, 10);
  // Pitch 0.5 moves half a sample per frame, so frame 1 lies midway between 0 and 0.4 and gives
  // 0.2. Frame 7 is at position 3.5, past the last sample, and holds -0.4. Four samples last eight
  // frames, then there is silence.
  const float expected[] = {0, 0.2f, 0.4f, 0.2f, 0, -0.2f, -0.4f, -0.4f, 0, 0};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << "frame " << i;
}

TEST(AudioMixer, LoopingVoiceWrapsUntilStopped) {
  AudioMixer mixer(kRate);
  AudioVoice& v = mixer.create_voice();
  auto c = std::make_shared<AudioClip>();
  c->sample_rate = kRate;
  c->samples = {0.1f, 0.2f, 0.3f};
  v.set_clip(c);
  v.set_loop(true);
  v.play();
  // Seven frames over three samples make two full passes and one more frame, which shows a wrap
  // without a gap or a repeated sample.
  auto out = mix_left(mixer, 7);
  const float expected[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << "frame " << i;
  EXPECT_TRUE(v.is_playing());
  v.stop();
  EXPECT_FALSE(v.is_playing());
  EXPECT_EQ(sounding_frames(mix_left(mixer, 5)), 0);
}

TEST(AudioMixer, BadSettingsFallBackToSafeValues) {
  AudioMixer mixer(kRate);
  AudioVoice& v = mixer.create_voice();
  // Each setter corrects its own input. A pitch that is no number becomes 1 and a negative one the
  // minimum; volumes are held between 0 and 1, and one that is no number becomes silence.
  v.set_pitch(std::nanf(""));
  EXPECT_FLOAT_EQ(v.pitch(), 1.0f);
  v.set_pitch(-2);
  EXPECT_FLOAT_EQ(v.pitch(), AudioVoice::kMinPitch);
  v.set_volume(3);
  EXPECT_FLOAT_EQ(v.volume(), 1.0f);
  v.set_volume(std::nanf(""));
  EXPECT_FLOAT_EQ(v.volume(), 0.0f);
  mixer.set_master_volume(-1);
  EXPECT_FLOAT_EQ(mixer.master_volume(), 0.0f);

  v.play();  // no clip
  EXPECT_FALSE(v.is_playing());
  // A clip without samples is treated like no clip, even with a delay that would otherwise count
  // as playing.
  v.set_clip(std::make_shared<AudioClip>());
  v.play_delayed(0.5f);  // empty clip
  EXPECT_FALSE(v.is_playing());
  v.set_clip(constant_clip(5));
  v.play_delayed(std::nanf(""));  // plays at once
  // The checks above left both volumes at zero and the pitch at its minimum. Resetting them after
  // the voice has started also shows that a running voice follows new settings.
  mixer.set_master_volume(1);
  v.set_volume(1);
  v.set_pitch(1);
  EXPECT_EQ(sounding_frames(mix_left(mixer, 10)), 5);
}

TEST(AudioMixer, VoicesKeepTheirAddressesAsTheListGrows) {
  AudioMixer mixer(kRate);
  AudioVoice* first = &mixer.create_voice();
  first->set_clip(constant_clip(1000));
  first->play();
  // Callers hold on to the pointer they got, so adding voices must not move the earlier ones, as a
  // plain growing vector of voices would.
  for (int i = 0; i < 200; ++i) mixer.create_voice();
  EXPECT_EQ(mixer.voice_count(), 201u);
  EXPECT_TRUE(first->is_playing());
  EXPECT_EQ(sounding_frames(mix_left(mixer, 10)), 10);
}

// ---- devices ----

TEST(SilentAudioDevice, SixtyFramesAreExactlyOneSecondOfSamples) {
  SilentAudioDevice device;
  for (int i = 0; i < 60; ++i) device.advance(1.0f / 60.0f);
  // 1/60 has no exact float value, yet sixty steps must add up to the whole rate with no sample
  // lost or gained.
  EXPECT_EQ(device.mixer().frames_mixed(), static_cast<std::uint64_t>(kDefaultSampleRate));
  EXPECT_DOUBLE_EQ(device.time(), 1.0);
  device.advance(-1);  // ignored
  device.advance(std::nanf(""));
  EXPECT_DOUBLE_EQ(device.time(), 1.0);
}

TEST(SilentAudioDevice, RecordsWhenEachVoiceBeganSounding) {
  SilentAudioDevice device;
  AudioMixer& mixer = device.mixer();
  auto clip = std::make_shared<AudioClip>(synth_impact_bright());
  // Time passes before any voice starts, so the recorded times are seen to count from the device's
  // start.
  device.advance(0.25f);

  AudioVoice& now = mixer.create_voice();
  now.set_clip(clip);
  now.set_pitch(1.25f);
  now.play();
  AudioVoice& later = mixer.create_voice();
  later.set_clip(clip);
  later.set_volume(0.5f);
  later.play_delayed(0.055f);  // starts inside a frame's block
  // Six frames cover 0.1 s, which reaches past the 0.055 s delay.
  for (int i = 0; i < 6; ++i) device.advance(1.0f / 60.0f);

  const auto& played = device.played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_NEAR(played[0].time, 0.25, 1e-9);
  EXPECT_EQ(played[0].clip, "Impact_03");
  EXPECT_FLOAT_EQ(played[0].pitch, 1.25f);
  // 0.25 + 0.055 = 0.305. The delay is 3.3 frames long, so a start rounded to a frame's edge would
  // miss by far more than the one sample allowed.
  EXPECT_NEAR(played[1].time, 0.305, 1.0 / kDefaultSampleRate);
  EXPECT_FLOAT_EQ(played[1].volume, 0.5f);
}

TEST(SilentAudioDevice, VoicesFinishOnTheDeviceClock) {
  SilentAudioDevice device;
  AudioVoice& v = device.mixer().create_voice();
  v.set_clip(constant_clip(kDefaultSampleRate / 10, 0.5f, kDefaultSampleRate));  // 0.1 s
  // Pitch 2 halves the 0.1 s clip to 0.05 s, which the two steps of 0.049 and 0.001 reach exactly.
  v.set_pitch(2);
  v.play();
  device.advance(0.049f);
  EXPECT_TRUE(v.is_playing());
  device.advance(0.001f);
  EXPECT_FALSE(v.is_playing());
}

// The silent device advances voices without making samples; every voice must
// start, run and end on the very frame it would when mixed.
TEST(SilentAudioDevice, AdvancingWithoutSamplesKeepsEveryVoiceOnTheMixedClock) {
  struct VoiceCase {
    int clip_rate;
    float pitch;
    float delay;  // seconds; negative plays at once
    bool loop;
  };
  const VoiceCase cases[] = {
      {kDefaultSampleRate, 1.0f, -1, false},
      {kDefaultSampleRate, 1.0734f, -1, false},
      {kDefaultSampleRate, 0.9211f, 0.03f, false},
      {kDefaultSampleRate, 2.5f, 0.0101f, false},
      {22050, 0.87f, -1, false},
      {kDefaultSampleRate / 3, 1.13f, -1, false},
      {kDefaultSampleRate, 0.01f, -1, false},
      {kDefaultSampleRate, 1.31f, 0.002f, true},
  };
  // Both mixers get the same voices; one makes samples and the other only counts, and a and b hold
  // matching voices at the same index.
  AudioMixer mixed, advanced;
  std::vector<AudioVoice*> a, b;
  int length = 700;
  for (const VoiceCase& c : cases) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    clip->sample_rate = c.clip_rate;
    for (int i = 0; i < length; ++i) clip->samples.push_back(static_cast<float>(i % 97) / 97.0f);
    // Each clip is 333 samples longer than the one before, so the voices end at different points
    // within the blocks.
    length += 333;
    for (AudioMixer* m : {&mixed, &advanced}) {
      AudioVoice& v = m->create_voice();
      v.set_clip(clip);
      v.set_pitch(c.pitch);
      v.set_loop(c.loop);
      (m == &mixed ? a : b).push_back(&v);
    }
  }
  auto start_all = [&](std::size_t round) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The delay grows with the round, for example 0.03, 0.06 and 0.09 s, so starts fall at
      // different places in the blocks. The -1 is only a mark for playing at once.
      const float delay = cases[i].delay < 0 ? -1 : cases[i].delay * static_cast<float>(round + 1);
      for (AudioVoice* v : {a[i], b[i]}) delay < 0 ? v->play() : v->play_delayed(delay);
    }
  };
  mixed.set_record_starts(true);
  advanced.set_record_starts(true);
  // Two channels times 1024 frames, the largest block below.
  std::vector<float> scratch(2 * 1024);
  // Single frames next to large blocks make voices start and end both inside a block and at its
  // edge.
  const int blocks[] = {1, 735, 2, 1024, 7, 1, 1, 300, 1024, 13};
  for (std::size_t round = 0; round < 3; ++round) {
    start_all(round);
    for (int block = 0; block < 120; ++block) {
      const int frames = blocks[static_cast<std::size_t>(block) % std::size(blocks)];
      mixed.mix(scratch.data(), frames);
      advanced.advance(frames);
      for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i]->is_playing(), b[i]->is_playing())
            << "voice " << i << ", round " << round << ", block " << block;
    }
    // The frame counts have to agree before the start frames below can be compared.
    ASSERT_EQ(mixed.frames_mixed(), advanced.frames_mixed());
    std::vector<AudioMixer::VoiceStart> sa, sb;
    mixed.take_starts(sa);
    advanced.take_starts(sb);
    ASSERT_EQ(sa.size(), sb.size());
    for (std::size_t i = 0; i < sa.size(); ++i) EXPECT_EQ(sa[i].frame, sb[i].frame) << i;
    // Mixed from here on, the advanced voices sound sample for sample the
    // same: their clip positions are exactly the mixed ones.
    std::vector<float> out_a(2 * 512), out_b(2 * 512);
    // Both mixers move on by the same 512 frames, so they are still level when the next round
    // begins.
    mixed.mix(out_a.data(), 512);
    advanced.mix(out_b.data(), 512);
    EXPECT_EQ(out_a, out_b) << "round " << round;
  }
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The value is copied, because the pointer from getenv may not survive the setenv that
    // follows.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // An empty old_ stands for a variable that had no value before, so it is removed again.
    if (old_.empty())
      unsetenv(name_.c_str());
    else
      setenv(name_.c_str(), old_.c_str(), 1);
  }

 private:
  std::string name_, old_;
};

TEST(SdlAudioDevice, OpensOnTheDummyDriverAndMixesOnItsThread) {
  // Set before the device is made, since SDL picks its driver when audio opens. Being declared
  // first, it is also undone last, after the device has closed.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  SdlAudioDevice device;
  if (!device.wait_opened()) GTEST_SKIP() << "this SDL has no dummy audio driver";
  EXPECT_FALSE(device.is_silent());
  AudioMixer& mixer = device.mixer();
  EXPECT_EQ(mixer.sample_rate(), kDefaultSampleRate);
  // Voices change while SDL's thread mixes: nothing may tear or deadlock.
  auto clip = std::make_shared<AudioClip>(synth_impact_soft());
  std::vector<AudioVoice*> voices;
  for (int i = 0; i < 8; ++i) voices.push_back(&mixer.create_voice());
  for (int round = 0; round < 2000; ++round) {
    // The eight voices take turns, 250 times each, so clips and pitches are changed on voices that
    // may be sounding at that moment.
    AudioVoice& v = *voices[static_cast<std::size_t>(round) % voices.size()];
    v.set_clip(clip);
    v.set_pitch(1.0f + static_cast<float>(round % 5) * 0.1f);
    if (round % 3)
      v.play();
    else
      v.stop();
  }
  device.advance(1.0f / 60.0f);
}  // closes while voices may still play

// The card opens on its own thread; `gate` holds it until the test has
// started a sound, as a slow sound system would.
struct HeldOpening {
  std::promise<void> release;
  // Built from release, so release has to stay declared before it. The shared form lets the hook
  // hold a copy of its own.
  std::shared_future<void> gate = release.get_future().share();
  std::function<void()> hook() {
    // The gate is captured by value, so the returned function does not refer back to this object.
    return [g = gate] { g.wait(); };
  }
};

TEST(SdlAudioDevice, ASoundStartedWhileTheCardOpensPlaysWholeOnceItIsOpen) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  HeldOpening held;
  SdlAudioDevice device(held.hook());
  AudioMixer& mixer = device.mixer();
  auto clip = std::make_shared<AudioClip>(synth_impact_soft());
  AudioVoice& voice = mixer.create_voice();
  voice.set_clip(clip);
  voice.play();
  // Frames pass while the card is not there yet: the sound waits for it.
  for (int i = 0; i < 30; ++i) device.advance(1.0f / 60.0f);
  // Half a second of frames has gone by, yet nothing was mixed. Time stands still until the card
  // is open, so the sound loses none of its beginning.
  EXPECT_EQ(device.state(), SdlAudioDevice::State::Opening);
  EXPECT_TRUE(voice.is_playing());
  EXPECT_EQ(mixer.frames_mixed(), 0u);
  // This has to come before wait_opened, which would otherwise wait for an opening that the gate
  // never lets through.
  held.release.set_value();
  if (!device.wait_opened()) GTEST_SKIP() << "this SDL has no dummy audio driver";
  // SDL's thread pulls the clip from its first sample to its last.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The clip is pulled in real time by another thread, so the test polls. The deadline keeps a
  // stalled driver from hanging the run.
  while (voice.is_playing() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(voice.is_playing());
  // At least the clip's length, because whole blocks are pulled and mixing goes on after the voice
  // has ended.
  EXPECT_GE(mixer.frames_mixed(), clip->samples.size());
}

TEST(SdlAudioDevice, WithoutACardSoundsStillStartAndEndInTime) {
  // SDL knows no driver of this name, so the opening is bound to fail.
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  HeldOpening held;
  SdlAudioDevice device(held.hook());
  AudioMixer& mixer = device.mixer();
  auto clip = constant_clip(kDefaultSampleRate / 10, 0.5f, kDefaultSampleRate);  // 0.1 s
  AudioVoice& voice = mixer.create_voice();
  voice.set_clip(clip);
  voice.play();
  // Five times the clip's length: had this time counted, the voice would be over before the card
  // failed.
  device.advance(0.5f);  // still opening: nothing passes
  held.release.set_value();
  EXPECT_FALSE(device.wait_opened());
  EXPECT_EQ(device.state(), SdlAudioDevice::State::Failed);
  EXPECT_TRUE(device.is_silent());
  EXPECT_TRUE(voice.is_playing());
  // From the failure on, frames pass as on the silent device.
  device.advance(0.05f);
  EXPECT_TRUE(voice.is_playing());
  // 0.05 + 0.06 = 0.11 s is just past the end of the 0.1 s clip.
  device.advance(0.06f);
  EXPECT_FALSE(voice.is_playing());
  // Only the 0.11 s after the failure are counted, not the 0.5 s before it; adding 0.5 rounds to
  // the nearest frame.
  EXPECT_EQ(mixer.frames_mixed(), static_cast<std::uint64_t>(kDefaultSampleRate * 0.11 + 0.5));
}

// ---- synthesised clips ----

struct ClipCase {
  const char* name;
  // Takes the sample rate in hertz.
  AudioClip (*make)(int);
  double min_seconds, max_seconds;
  double min_hz, max_hz;  // of the strongest early partial, by zero crossings
};

// The frequency ranges are set around the notes: G5 is about 784 Hz and E5 about 659 Hz.
const ClipCase kClips[] = {
    {"Success", synth_success, 0.3, 0.4, 700, 900},  // its first note, G5
    {"Impact_02", synth_impact_soft, 0.04, 0.08, 700, 900},
    {"Impact_03", synth_impact_bright, 0.2, 0.3, 1250, 1390},
    {"GameOver", synth_game_over, 0.9, 1.2, 620, 700},  // its first note, E5
};

// Frequency from the sign changes of the first `seconds` of the clip.
double crossing_frequency(const AudioClip& c, double seconds) {
  auto n = static_cast<std::size_t>(seconds * c.sample_rate);
  int crossings = 0;
  // Begins at 2 because the clips start at exactly zero, which counts as positive here; a clip
  // that first swings down would otherwise gain a false crossing.
  for (std::size_t i = 2; i < n; ++i)
    if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++crossings;
  // A cycle crosses zero twice, so 64 crossings in 0.04 s give 64 / 2 / 0.04 = 800 Hz. One
  // crossing more or less shifts the result by 12.5 Hz.
  return crossings / 2.0 / seconds;
}

TEST(AudioSynth, ClipsAreCleanQuietEnoughAndTuned) {
  for (const ClipCase& k : kClips) {
    SCOPED_TRACE(k.name);
    AudioClip c = k.make(kDefaultSampleRate);
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.name, k.name);
    EXPECT_GE(c.duration(), k.min_seconds);
    EXPECT_LE(c.duration(), k.max_seconds);
    // Starting and ending at zero means that a clip joins the silence around it without a step.
    EXPECT_EQ(c.samples.front(), 0.0f);
    EXPECT_EQ(c.samples.back(), 0.0f);
    float peak = 0, jump = 0;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      ASSERT_TRUE(std::isfinite(c.samples[i]));
      peak = std::max(peak, std::fabs(c.samples[i]));
      // The largest step between neighbouring samples; a sudden jump inside a clip is heard as a
      // click.
      if (i) jump = std::max(jump, std::fabs(c.samples[i] - c.samples[i - 1]));
    }
    EXPECT_LE(peak, 0.6f);
    EXPECT_GE(peak, 0.3f) << "too quiet to hear next to the others";
    EXPECT_LT(jump, 0.15f) << "a click";
    // The last millisecond has faded out.
    for (std::size_t i = c.samples.size() - c.sample_rate / 1000; i < c.samples.size(); ++i)
      EXPECT_LT(std::fabs(c.samples[i]), 0.01f) << "sample " << i;
    double hz = crossing_frequency(c, 0.04);
    EXPECT_GE(hz, k.min_hz);
    EXPECT_LE(hz, k.max_hz);
    // Making the clip a second time must give identical samples, so nothing random may enter the
    // synthesis.
    EXPECT_EQ(c.samples, k.make(kDefaultSampleRate).samples) << "not deterministic";
  }
}

TEST(AudioSynth, FollowsTheRequestedRate) {
  AudioClip c48 = synth_impact_bright(48000);
  AudioClip c44 = synth_impact_bright(44100);
  EXPECT_EQ(c44.sample_rate, 44100);
  EXPECT_NEAR(c44.duration(), c48.duration(), 1e-3);
  // 30 Hz is a little over two crossings of the 0.04 s window, which allows for the coarse measure
  // but not for a pitch that shifts with the rate.
  EXPECT_NEAR(crossing_frequency(c44, 0.04), crossing_frequency(c48, 0.04), 30);
  // A negative rate is replaced by the default one.
  EXPECT_EQ(synth_success(-5).sample_rate, kDefaultSampleRate);
}

// Writes the clips as WAV and reads them back; into ZINTARA_WAV_DIR to keep
// them for listening and measuring, else into a fresh temporary folder (test
// runs of other checkouts may run at the same time).
TEST(WavFile, ClipsWriteAsSixteenBitMonoAndReadBack) {
  namespace fs = std::filesystem;
  const char* dir_env = std::getenv("ZINTARA_WAV_DIR");
  const zintara::testing::TempDir tmp;
  fs::path dir = dir_env ? fs::path(dir_env) : tmp.path();
  fs::create_directories(dir);
  for (const ClipCase& k : kClips) {
    SCOPED_TRACE(k.name);
    AudioClip c = k.make(kDefaultSampleRate);
    fs::path path = dir / (std::string(k.name) + ".wav");
    ASSERT_TRUE(write_wav(c, path.string()));

    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    // The header takes 44 bytes and each sample two, so nothing may follow the sample data.
    ASSERT_EQ(b.size(), 44 + 2 * c.samples.size());
    // WAV numbers are stored with the low byte first.
    auto u16 = [&](std::size_t at) { return b[at] | (b[at + 1] << 8); };
    auto u32 = [&](std::size_t at) {
      return static_cast<std::uint32_t>(u16(at)) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
    };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), static_cast<std::uint32_t>(kDefaultSampleRate));
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 2 * c.samples.size());
    for (std::size_t i = 0; i < c.samples.size(); i += 97) {
      // The cast brings back the sign: the bytes ff ff read as 65535 and become -1.
      auto q = static_cast<std::int16_t>(u16(44 + 2 * i));
      // Full scale is 32767, and the error may be at most one step of it.
      EXPECT_NEAR(q / 32767.0f, c.samples[i], 1.0f / 32767) << "sample " << i;
    }
  }
  std::cout << "[ clips  ] written to " << dir.string() << "\n";
  // write_wav reports a missing folder by returning false and does not create it.
  EXPECT_FALSE(write_wav(synth_success(), (dir / "no_such_dir" / "x.wav").string()));
}

}  // namespace
}  // namespace zintara::engine
