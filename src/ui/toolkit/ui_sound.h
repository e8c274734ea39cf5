#pragma once
// The toolkit's own sound volume (button ticks), 0 to 1, apart from the
// game's master volume. The application hands the sound setting in through
// set_sound_volume.

#include <memory>

namespace zintara::engine {
struct AudioClip;
}  // namespace zintara::engine

namespace zintara::ui {

void set_sound_volume(float volume);
float sound_volume();

// A short, soft tick for button clicks (about 30 ms), made once per rate.
std::shared_ptr<const engine::AudioClip> click_tick(int sample_rate);

}  // namespace zintara::ui
