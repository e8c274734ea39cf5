#pragma once
// Which language the game runs in, decided once at start, first answer wins:
//   1. the --lang override, when it is "ko" or "en" (anything else is logged
//      and ignored);
//   2. LANGUAGE, gettext's list of languages ("ko:en", "fr:en_GB"): its
//      first entry in Korean or English; entries in other languages are
//      passed over, as gettext passes over those it has no texts for;
//   3. the environment's message locale: the first set of LC_ALL,
//      LC_MESSAGES, LANG, unless it is the "C"/"POSIX" locale, which names no
//      language;
//   4. the system's preferred locales, most preferred first;
//   5. English.
// Korean is any locale whose language is "ko"; every other language gets
// English.

#include <string>
#include <string_view>
#include <vector>

#include "data/language.h"

namespace zintara {

struct LanguageSources {
  std::string override_code;  // --lang; empty when not given
  std::string lc_all, lc_messages, lang;
  std::vector<std::string> preferred_locales;  // "ko", "en_US", …
  std::string language_list;                   // LANGUAGE
};

Language ChooseLanguage(const LanguageSources& sources);

// The environment and the system's preferred locales of this process.
LanguageSources SystemLanguageSources(std::string_view override_code);

// ChooseLanguage(SystemLanguageSources(override_code)).
Language DetectLanguage(std::string_view override_code = {});

}  // namespace zintara
