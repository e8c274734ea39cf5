#pragma once
// Everything of the engine's audio: clips, voices, the mixer and devices.

#include "engine/audio_clip.h"    // IWYU pragma: export
#include "engine/audio_device.h"  // IWYU pragma: export
#include "engine/audio_mixer.h"   // IWYU pragma: export
