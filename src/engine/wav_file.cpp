/*
 * Saves a clip as a 44-byte header followed by its samples, byte by byte in little-endian order.
 * The sizes come from the sample count before anything is written, so the file is produced in one
 * pass with no seeking back.
 */
#include "engine/wav_file.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace zintara::engine {

namespace {

// WAV is little-endian whatever the machine is.
void put_u32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(std::ofstream& out, std::uint16_t v) {
  out.put(static_cast<char>(v & 0xff));
  out.put(static_cast<char>((v >> 8) & 0xff));
}

}  // namespace

bool write_wav(const AudioClip& clip, const std::string& path) {
  if (clip.sample_rate <= 0) {
    spdlog::error("===== audio: clip {} has no sample rate; {} not written", clip.name, path);
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    spdlog::error("===== audio: cannot open {} for writing", path);
    return false;
  }
  const auto rate = static_cast<std::uint32_t>(clip.sample_rate);
  const auto data_bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
  // header, then the samples. 100 samples give 236.
  put_u32(out, 36 + data_bytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  put_u32(out, 16);        // size of the format block
  put_u16(out, 1);         // PCM
  put_u16(out, 1);         // mono
  put_u32(out, rate);      // frames a second
  put_u32(out, rate * 2);  // bytes a second
  put_u16(out, 2);         // bytes a frame
  put_u16(out, 16);        // bits a sample
  out.write("data", 4);
  put_u32(out, data_bytes);
  for (float v : clip.samples) {
    // NaN and infinities become silence; lround has no defined result for them.
    float c = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    // Full scale is 32767 both ways, so -32768 never occurs; 0.5 becomes 16384.
    auto q = static_cast<std::int16_t>(std::lround(c * 32767.0f));
    put_u16(out, static_cast<std::uint16_t>(q));
  }
  // Pushes out buffered bytes so that a late write error, such as a full disk, shows in the check
  // below.
  out.flush();
  if (!out) {
    spdlog::error("===== audio: writing {} failed", path);
    return false;
  }
  return true;
}

}  // namespace zintara::engine
