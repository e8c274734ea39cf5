#pragma once
// The sound card through SDL: float stereo, pulled by SDL's audio thread
// straight from the mixer.

#include <memory>

namespace zintara::engine {

class AudioDevice;

// Null when there is no usable device (logged); the caller then goes on
// with a silent device.
std::unique_ptr<AudioDevice> open_sdl_audio_device();

}  // namespace zintara::engine
