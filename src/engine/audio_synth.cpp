#include "engine/audio_synth.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zintara::engine {

namespace {

struct Partial {
  double ratio;      // of the note's frequency
  double amplitude;  // relative to the fundamental
  double decay;      // how much faster than the fundamental it dies away
};

struct Note {
  double start;       // seconds into the clip
  double frequency;   // Hz at the start
  double glide_to;    // Hz it slides to over `glide_time` (0: no slide)
  double glide_time;  // seconds
  double amplitude;
  double attack;  // seconds of the raised-cosine rise from 0
  double tau;     // seconds for the fundamental to fall to 1/e
  std::vector<Partial> partials;
};

struct ClipShape {
  const char* name;
  double length;  // seconds
  double fade;    // seconds of the final fade to exactly 0
  double peak;    // the loudest sample after normalising
  std::vector<Note> notes;
};

int checked_rate(int sample_rate) {
  if (sample_rate >= 8000 && sample_rate <= 384000) return sample_rate;
  spdlog::warn("===== audio: synth rate {} Hz is not usable; using {} Hz", sample_rate,
               kDefaultSampleRate);
  return kDefaultSampleRate;
}

void add_note(std::vector<float>& out, int rate, const Note& note) {
  const auto first = static_cast<std::size_t>(std::llround(note.start * rate));
  if (first >= out.size()) return;
  const double two_pi = 2 * std::numbers::pi;
  const bool glides = note.glide_to > 0 && note.glide_time > 0;
  // Each partial fades by a constant factor per sample. At a steady pitch
  // it turns by a constant angle, kept as a rotating sine and cosine (no
  // trigonometry per sample); a glide keeps a phase of its own per partial,
  // so the slide bends them all smoothly.
  struct Voice {
    double amplitude, fade, envelope = 1, sin = 0, cos = 1, turn_sin = 0, turn_cos = 1, phase = 0;
  };
  std::vector<Voice> voices;
  for (const Partial& part : note.partials) {
    Voice v{part.amplitude, std::exp(-part.decay / (note.tau * rate))};
    const double turn = two_pi * note.frequency * part.ratio / rate;
    v.turn_sin = std::sin(turn);
    v.turn_cos = std::cos(turn);
    voices.push_back(v);
  }
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = static_cast<double>(i - first) / rate;
    double freq = note.frequency;
    if (glides) {
      const double f = std::min(t / note.glide_time, 1.0);
      freq = note.frequency * std::pow(note.glide_to / note.frequency, f);
    }
    const double rise =
        t < note.attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / note.attack) : 1.0;
    double value = 0;
    for (std::size_t p = 0; p < voices.size(); ++p) {
      Voice& v = voices[p];
      if (glides) {
        value += v.amplitude * v.envelope * std::sin(v.phase);
        v.phase += two_pi * freq * note.partials[p].ratio / rate;
        if (v.phase > two_pi) v.phase -= two_pi;
      } else {
        value += v.amplitude * v.envelope * v.sin;
        const double s = v.sin * v.turn_cos + v.cos * v.turn_sin;
        v.cos = v.cos * v.turn_cos - v.sin * v.turn_sin;
        v.sin = s;
      }
      v.envelope *= v.fade;
    }
    out[i] += static_cast<float>(note.amplitude * rise * value);
  }
}

AudioClip render(const ClipShape& shape, int sample_rate) {
  const int rate = checked_rate(sample_rate);
  AudioClip clip;
  clip.name = shape.name;
  clip.sample_rate = rate;
  clip.samples.assign(static_cast<std::size_t>(std::llround(shape.length * rate)), 0.0f);
  for (const Note& n : shape.notes) add_note(clip.samples, rate, n);

  // Raised-cosine fade whose last sample is exactly 0.
  auto& s = clip.samples;
  const std::size_t n = s.size();
  if (n == 0) return clip;
  auto fade = std::min(n - 1, static_cast<std::size_t>(std::llround(shape.fade * rate)));
  for (std::size_t k = 0; fade > 0 && k <= fade; ++k) {
    double w =
        0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(k) / static_cast<double>(fade));
    s[n - 1 - k] = static_cast<float>(s[n - 1 - k] * w);
  }

  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak > 0) {
    auto gain = static_cast<float>(shape.peak / peak);
    for (float& v : s) v *= gain;
  }
  return clip;
}

// Sine with a little second (and a trace of third) harmonic: soft but not
// hollow; the upper partials die away first, as struck things do.
const std::vector<Partial> kChime = {{1.0, 1.0, 1.0}, {2.0, 0.18, 1.6}, {3.0, 0.05, 2.5}};

}  // namespace

AudioClip synth_success(int sample_rate) {
  // G5, C6, E6: a rising fourth then a major third.
  ClipShape shape{"Success", 0.36, 0.03, 0.5, {}};
  const double starts[] = {0.0, 0.075, 0.15};
  const double freqs[] = {783.99, 1046.50, 1318.51};
  const double taus[] = {0.08, 0.08, 0.11};
  for (int i = 0; i < 3; ++i)
    shape.notes.push_back(Note{starts[i], freqs[i], 0, 0, 1.0, 0.003, taus[i], kChime});
  return render(shape, sample_rate);
}

AudioClip synth_impact_soft(int sample_rate) {
  // A damped sine sliding down from 900 to 740 Hz with a faint woody
  // overtone: a soft "tock" rather than a beep.
  ClipShape shape{"Impact_02", 0.06, 0.008, 0.45, {}};
  shape.notes.push_back(
      Note{0.0, 900.0, 740.0, 0.05, 1.0, 0.002, 0.014, {{1.0, 1.0, 1.0}, {2.7, 0.12, 2.5}}});
  return render(shape, sample_rate);
}

AudioClip synth_impact_bright(int sample_rate) {
  // A bell: octave and an inharmonic partial over 1320 Hz, upper ones short.
  ClipShape shape{"Impact_03", 0.25, 0.02, 0.45, {}};
  shape.notes.push_back(Note{
      0.0, 1320.0, 0, 0, 1.0, 0.002, 0.06, {{1.0, 1.0, 1.0}, {2.0, 0.25, 1.5}, {2.76, 0.12, 2.0}}});
  return render(shape, sample_rate);
}

AudioClip synth_game_over(int sample_rate) {
  // E5, C5, A4: down an A minor triad, the last note left to ring.
  ClipShape shape{"GameOver", 1.05, 0.12, 0.5, {}};
  const std::vector<Partial> warm = {{1.0, 1.0, 1.0}, {2.0, 0.25, 1.4}, {3.0, 0.06, 2.0}};
  shape.notes.push_back(Note{0.0, 659.26, 0, 0, 1.0, 0.005, 0.2, warm});
  shape.notes.push_back(Note{0.28, 523.25, 0, 0, 1.0, 0.005, 0.2, warm});
  shape.notes.push_back(Note{0.56, 440.0, 0, 0, 1.0, 0.005, 0.32, warm});
  return render(shape, sample_rate);
}

}  // namespace zintara::engine
