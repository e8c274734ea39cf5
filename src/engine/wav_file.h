#pragma once
// Writes a clip as a 16-bit mono PCM WAV file, for listening to and
// measuring the synthesised sounds outside the game.

#include <string>

#include "engine/audio_clip.h"

namespace zintara::engine {

// False (logged) when the file cannot be written.
bool write_wav(const AudioClip& clip, const std::string& path);

}  // namespace zintara::engine
