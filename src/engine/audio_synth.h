#pragma once
// The game's sound effects, made from sine partials at start-up. Every clip
// starts and ends at exactly 0 (no clicks), peaks at or below 0.6 and is the
// same on every run.

#include "engine/audio_clip.h"

namespace zintara::engine {

// A quick rising three-note chime, about 0.36 s.
AudioClip synth_success(int sample_rate = kDefaultSampleRate);
// A short soft "tock" for a brick hit, about 60 ms around 800 Hz.
AudioClip synth_impact_soft(int sample_rate = kDefaultSampleRate);
// A bright bell ping for a pick-up, about 0.25 s at 1320 Hz.
AudioClip synth_impact_bright(int sample_rate = kDefaultSampleRate);
// A descending minor three-note phrase, about 1 s.
AudioClip synth_game_over(int sample_rate = kDefaultSampleRate);

}  // namespace zintara::engine
