/*
 * Keeps the volume for the toolkit's sounds and synthesises the click sample in code. The first
 * request for a sample rate builds the clip and stores it in a map; later requests for that rate
 * share the same clip. The volume isn't baked into the samples, so changing it leaves the stored
 * clips valid.
 */
#include "ui/toolkit/ui_sound.h"

#include <cmath>
#include <map>

#include "engine/audio_clip.h"
#include "engine/math.h"
#include "ui/toolkit/value_checks.h"

namespace zintara::ui {

namespace {
float g_volume = 1;
}  // namespace

void set_sound_volume(float volume) {
  g_volume = checks::unit(volume, 1, "toolkit sound volume");
}

float sound_volume() {
  return g_volume;
}

std::shared_ptr<const engine::AudioClip> click_tick(int sample_rate) {
  static std::map<int, std::shared_ptr<const engine::AudioClip>> clips;
  // Replaced before the lookup, so that all invalid rates share the default rate's entry.
  if (sample_rate <= 0) sample_rate = engine::kDefaultSampleRate;
  if (auto it = clips.find(sample_rate); it != clips.end()) return it->second;
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "ui_tick";
  clip->sample_rate = sample_rate;
  // 30 ms of samples: 48000 gives 1440.
  const int n = sample_rate * 30 / 1000;
  clip->samples.resize(static_cast<std::size_t>(n));
  const double rate = sample_rate;
  for (int i = 0; i < n; ++i) {
    double t = i / rate;
    // A woody click: two partials under a fast decay, faded to 0 at both ends.
    double env = std::exp(-t * 180.0) * std::sin(engine::kPi * i / (n - 1.0));
    double s =
        0.7 * std::sin(2 * engine::kPi * 1900.0 * t) + 0.3 * std::sin(2 * engine::kPi * 3100.0 * t);
    // The partials' weights add up to 1 and the envelope doesn't exceed 1, so no sample goes
    // beyond 0.35.
    clip->samples[static_cast<std::size_t>(i)] = static_cast<float>(0.35 * env * s);
  }
  clips.emplace(sample_rate, clip);
  return clip;
}

}  // namespace zintara::ui
