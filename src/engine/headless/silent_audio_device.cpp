#include "engine/headless/silent_audio_device.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zintara::engine {

namespace {
constexpr int kChunkFrames = 1024;
}

SilentAudioDevice::SilentAudioDevice(int sample_rate) : mixer_(sample_rate) {
  mixer_.set_record_starts(true);
}

double SilentAudioDevice::time() const {
  return static_cast<double>(mixer_.frames_mixed()) / mixer_.sample_rate();
}

void SilentAudioDevice::advance(float real_dt) {
  if (!std::isfinite(real_dt) || real_dt < 0) {
    spdlog::warn("===== audio: silent device asked to advance by {} s; ignored", real_dt);
    return;
  }
  clock_ += real_dt;
  // Rounding the running total (not each frame) keeps 60 frames of 1/60 s
  // at exactly one second of samples.
  auto target = static_cast<std::uint64_t>(std::llround(clock_ * mixer_.sample_rate()));
  std::uint64_t done = mixer_.frames_mixed();
  while (done < target) {
    int n = static_cast<int>(std::min<std::uint64_t>(target - done, kChunkFrames));
    mixer_.advance(n);
    done += static_cast<std::uint64_t>(n);
  }
  collect_starts();
}

void SilentAudioDevice::collect_starts() {
  mixer_.take_starts(starts_);
  if (starts_.empty()) return;
  if (played_.size() + starts_.size() > kMaxPlayed) {
    // Drops the older half at once, so this is rare and allocates nothing.
    const std::size_t keep = std::min(played_.size(), kMaxPlayed / 2);
    played_.erase(played_.begin(), played_.end() - static_cast<std::ptrdiff_t>(keep));
  }
  for (auto& s : starts_)
    played_.push_back(PlayedSound{static_cast<double>(s.frame) / mixer_.sample_rate(),
                                  s.clip ? s.clip->name : std::string{}, s.volume, s.pitch});
}

}  // namespace zintara::engine
