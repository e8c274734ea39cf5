/*
 * Maps system language codes to the game's two languages and back.
 */
#include "data/language.h"

namespace zintara {

Language Language_FromCode(std::string_view code) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (code.size() < 2 || lower(code[0]) != 'k' || lower(code[1]) != 'o') return Language::English;
  // The third character must be a separator, so "KO-kr" is Korean but "kok" is English.
  if (code.size() == 2 || code[2] == '-' || code[2] == '_') return Language::Korean;
  return Language::English;
}

const char* Language_Code(Language language) {
  return language == Language::Korean ? "ko" : "en";
}

}  // namespace zintara
