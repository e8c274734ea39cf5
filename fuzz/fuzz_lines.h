#pragma once
// Splitting a fuzzer's bytes into the pieces a target feeds one by one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zintara::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The pieces of `text` between `cut` characters, empty ones kept.
inline std::vector<std::string> Pieces(std::string_view text, char cut = '\n') {
  std::vector<std::string> out;
  while (true) {
    const std::size_t at = text.find(cut);
    out.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return out;
    text.remove_prefix(at + 1);
  }
}

}  // namespace zintara::fuzz
