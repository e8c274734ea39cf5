/*
 * Checks how the game's language is picked from an override, the environment and the system's
 * locales, first on hand-made inputs and then in the running process. The table-driven tests pass
 * a LanguageSources straight to ChooseLanguage. The order they pin down is override, LC_ALL,
 * LC_MESSAGES, LANG, system locales, then English, with a LANGUAGE list read ahead of LANG. The
 * last test changes real variables through ScopedEnv, which puts them back at the end of each
 * block, and calls SystemLanguageSources and DetectLanguage.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/log_capture.h"
#include "ui/text/language_choice.h"

namespace zintara {
namespace {

constexpr Language ko = Language::Korean;
constexpr Language en = Language::English;

TEST(ChooseLanguage, FirstSourceThatNamesALanguageWins) {
  // The sources are filled by position: override, LC_ALL, LC_MESSAGES, LANG, system locales,
  // LANGUAGE. A locale of a third language still settles the choice: ja_JP.UTF-8 gives English
  // although the system offers ko. C and POSIX count as no answer.
  struct Case {
    const char* what;
    LanguageSources sources;
    Language want;
  } cases[] = {
      {"nothing at all", {}, en},
      {"override ko beats everything", {"ko", "en_US.UTF-8", "", "", {"en"}, ""}, ko},
      {"override en beats everything", {"EN", "ko_KR.UTF-8", "", "ko_KR", {"ko"}, ""}, en},
      {"LANG Korean", {"", "", "", "ko_KR.UTF-8", {}, ""}, ko},
      {"LANG ko with modifier", {"", "", "", "ko@euro", {}, ""}, ko},
      {"LC_MESSAGES Korean", {"", "", "ko_KR.eucKR", "", {}, ""}, ko},
      {"LC_ALL Korean", {"", "ko_KR", "", "", {}, ""}, ko},
      {"LC_ALL beats LANG", {"", "en_US.UTF-8", "", "ko_KR.UTF-8", {}, ""}, en},
      {"LC_MESSAGES beats LANG", {"", "", "ja_JP.UTF-8", "ko_KR.UTF-8", {}, ""}, en},
      {"LC_ALL beats LC_MESSAGES", {"", "ko_KR", "en_GB", "", {}, ""}, ko},
      {"Japanese gets English", {"", "", "", "ja_JP.UTF-8", {"ko"}, ""}, en},
      {"Chinese gets English", {"", "zh_CN.UTF-8", "", "", {}, ""}, en},
      {"Konkani is not Korean", {"", "", "", "kok_IN", {"ko"}, ""}, en},
      {"environment beats system", {"", "", "", "en_US.UTF-8", {"ko_KR"}, ""}, en},
      {"C locale leaves it to the system", {"", "", "", "C.UTF-8", {"ko_KR", "en"}, ""}, ko},
      {"POSIX locale leaves it to the system", {"", "POSIX", "", "ko_KR", {"ko"}, ""}, ko},
      {"system's first choice wins", {"", "", "", "", {"ko", "en_US"}, ""}, ko},
      {"system's first choice wins (en)", {"", "", "", "", {"en_US", "ko"}, ""}, en},
      {"system says C: default", {"", "", "", "", {"C"}, ""}, en},
      {"C everywhere: English", {"", "C", "", "C", {}, ""}, en},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseLanguage(c.sources), c.want) << c.what;
}

TEST(ChooseLanguage, LanguageListComesBeforeTheLocale) {
  // Unlike a single locale, a list entry in a third language is passed over: "fr:de:ko_KR:en"
  // skips fr and de and stops at ko_KR.
  struct Case {
    const char* language;
    const char* lang;
    Language want;
  } cases[] = {
      {"ko", "en_US.UTF-8", ko},
      {"en_GB:ko", "ko_KR.UTF-8", en},
      {"fr:de:ko_KR:en", "en_US.UTF-8", ko},
      {"KO", "en_US.UTF-8", ko},
      {"ko_KR.UTF-8@x", "en_US.UTF-8", ko},
      {"kok:fr", "ko_KR.UTF-8", ko},  // nothing usable: the locale decides
      {"::", "ko_KR.UTF-8", ko},
      {"C:ko", "en_US.UTF-8", ko},
      {"", "ko_KR.UTF-8", ko},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseLanguage({"", "", "", c.lang, {"en"}, c.language}), c.want) << c.language;
  }
  EXPECT_EQ(ChooseLanguage({"en", "", "", "", {}, "ko"}), en) << "--lang beats LANGUAGE";
}

TEST(ChooseLanguage, UnknownOverrideIsLoggedAndIgnored) {
  for (const char* code : {"fr", "korean", "k", "ko-KR-x"}) {
    testing::LogCapture log;
    // The same bad code runs with a Korean and an English LANG, so the result must follow the
    // locale and not a fixed fallback.
    EXPECT_EQ(ChooseLanguage({code, "", "", "ko_KR.UTF-8", {}, ""}), ko) << code;
    EXPECT_EQ(ChooseLanguage({code, "", "", "en_US.UTF-8", {"ko"}, ""}), en) << code;
    EXPECT_TRUE(log.contains("is not ko or en")) << code;
  }
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied because setenv may invalidate the pointer from getenv. nullopt marks
    // a variable that was unset, which is not the same as empty.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    // Undone newest first, so a variable set twice ends with the value it had before the first
    // set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DetectLanguage, ReadsThisProcess) {
  {
    ScopedEnv env;
    // LC_ALL and LANG name different languages here, so ko can only be the answer if LC_ALL wins.
    env.set("LC_ALL", "ko_KR.UTF-8");
    env.set("LC_MESSAGES", nullptr);
    env.set("LANG", "en_US.UTF-8");
    EXPECT_EQ(SystemLanguageSources("").lc_all, "ko_KR.UTF-8");
    EXPECT_EQ(DetectLanguage(), ko);
    EXPECT_EQ(DetectLanguage("en"), en);
  }
  {
    // On Linux SDL's preferred locales come from LANGUAGE (and LANG), so a
    // C environment with LANGUAGE=ko reaches the system step.
    ScopedEnv env;
    env.set("LC_ALL", nullptr);
    env.set("LC_MESSAGES", nullptr);
    env.set("LANG", "C.UTF-8");
    env.set("LANGUAGE", "ko:en");
    const LanguageSources sources = SystemLanguageSources("");
    // Stops the test on an empty list, where front() would be undefined.
    ASSERT_FALSE(sources.preferred_locales.empty());
    EXPECT_EQ(sources.preferred_locales.front(), "ko");
    EXPECT_EQ(DetectLanguage(), ko);
  }
}

}  // namespace
}  // namespace zintara
