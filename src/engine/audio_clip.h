#pragma once
// A sound as the mixer plays it: mono float samples at one sample rate.

#include <string>
#include <vector>

namespace zintara::engine {

inline constexpr int kDefaultSampleRate = 48000;

struct AudioClip {
  std::string name;
  int sample_rate = kDefaultSampleRate;
  std::vector<float> samples;

  // Seconds at pitch 1; 0 for an empty clip or a bad rate.
  double duration() const {
    return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
  }
  bool empty() const { return samples.empty(); }
};

}  // namespace zintara::engine
