/*
 * Picks the game's language from a set of sources and logs which one decided.
 * SystemLanguageSources gathers the environment and system values, and ChooseLanguage works on
 * that struct alone, so the choice can be exercised with made-up sources. DetectLanguage joins the
 * two. Each source either decides and returns at once or lets the search go on to the next.
 */
#include "ui/text/language_choice.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <utility>

#include "platform/system_locales.h"

namespace zintara {

namespace {

// Changes ASCII letters only, so the result does not depend on the C locale in force.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// "ko_KR.UTF-8@euro" -> "ko_KR": the language and territory only.
std::string_view locale_name(std::string_view locale) {
  return locale.substr(0, locale.find_first_of(".@"));
}

// The C locale (and its POSIX alias) is what a bare system runs in; it
// says nothing about the person's language.
bool names_no_language(std::string_view locale) {
  const std::string name = lower(locale_name(locale));
  return name.empty() || name == "c" || name == "posix";
}

// An unset variable reads as empty, so unset and set-but-empty are treated alike.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

const char* language_name(Language language) {
  return language == Language::Korean ? "Korean" : "English";
}

Language decided(Language language, std::string_view source, std::string_view value) {
  spdlog::info("===== texts: language {} (from {} \"{}\")", language_name(language), source, value);
  return language;
}

}  // namespace

Language ChooseLanguage(const LanguageSources& sources) {
  // The whole code must match once lowered: "KO" is accepted, "ko_KR" is not and falls through to
  // the other sources.
  if (!sources.override_code.empty()) {
    const std::string code = lower(sources.override_code);
    if (code == "ko") return decided(Language::Korean, "--lang", sources.override_code);
    if (code == "en") return decided(Language::English, "--lang", sources.override_code);
    spdlog::warn(
        "===== texts: --lang \"{}\" is not ko or en; ignored, the system's language is used",
        sources.override_code);
  }

  // For "fr:en_GB" the first round takes "fr", which is passed over, and leaves "en_GB"; the
  // second finds no colon, empties the list and cuts the entry to "en", so English is chosen.
  std::string_view list = sources.language_list;
  while (!list.empty()) {
    const auto colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    if (names_no_language(entry)) continue;
    const std::string code = lower(locale_name(entry).substr(0, locale_name(entry).find('_')));
    if (code == "ko" || code == "en")
      return decided(Language_FromCode(code), "LANGUAGE", sources.language_list);
  }

  // POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  const std::pair<const char*, const std::string*> environment[] = {
      {"LC_ALL", &sources.lc_all}, {"LC_MESSAGES", &sources.lc_messages}, {"LANG", &sources.lang}};
  for (const auto& [name, value] : environment) {
    if (value->empty()) continue;
    // Stops here and does not try the next variable: with LC_ALL=C and LANG=ko_KR.UTF-8, LANG is
    // overridden, so the preferred locales are asked instead. An empty variable, by contrast, is
    // just skipped.
    if (names_no_language(*value)) break;
    return decided(Language_FromCode(locale_name(*value)), name, *value);
  }

  // Unlike the LANGUAGE list, the first locale that names a language decides, whichever it is; a
  // later "ko" behind "fr" is not reached.
  for (const std::string& locale : sources.preferred_locales) {
    if (names_no_language(locale)) continue;
    return decided(Language_FromCode(locale_name(locale)), "the system's preferred locales",
                   locale);
  }

  spdlog::info(
      "===== texts: no language found in the command line, environment or system; English");
  return Language::English;
}

LanguageSources SystemLanguageSources(std::string_view override_code) {
  LanguageSources sources;
  sources.override_code = std::string(override_code);
  sources.lc_all = env("LC_ALL");
  sources.lc_messages = env("LC_MESSAGES");
  sources.lang = env("LANG");
  sources.language_list = env("LANGUAGE");
  sources.preferred_locales = platform::PreferredLocales();
  return sources;
}

Language DetectLanguage(std::string_view override_code) {
  return ChooseLanguage(SystemLanguageSources(override_code));
}

}  // namespace zintara
