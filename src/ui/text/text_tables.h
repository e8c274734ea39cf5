#pragma once
// The written texts of both languages, one entry per key, as the translators
// wrote them ("{0}" placeholders unfilled). TextSet loads them; nothing else
// should read these directly.

#include <span>
#include <string_view>

#include "ui/text/text_key.h"

namespace zintara {

struct TextEntry {
  TextKey key;
  std::string_view text;
};

std::span<const TextEntry> CommonTexts_English();
std::span<const TextEntry> GameTexts_English();
std::span<const TextEntry> CommonTexts_Korean();
std::span<const TextEntry> GameTexts_Korean();

}  // namespace zintara
