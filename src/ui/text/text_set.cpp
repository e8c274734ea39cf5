/*
 * Keeps the texts of one language in a single process-wide array indexed by TextKey and answers
 * reads from it. Initialize runs the loader for the common keys and then the one for the game's
 * keys. Each loader hands a table to its class's Fill, which empties that class's keys, writes the
 * entries through write_key and logs the keys still empty. The language is recorded after both
 * loaders, and Get relies on that to notice a read that comes too early.
 */
#include "ui/text/text_set.h"

#include <spdlog/spdlog.h>

#include <array>

#include "ui/text/text_format.h"
#include "ui/text/text_tables.h"

namespace zintara {

namespace {

// The language stays unset until Initialize has finished, and warned_unloaded limits the
// early-read warning to one for the whole run.
struct Store {
  std::array<std::string, kTextKeyCount> texts;
  std::optional<Language> language;
  bool warned_unloaded = false;
};

// Built on the first call, so a read made during another file's static initialisation still finds
// a constructed store.
Store& store() {
  static Store s;
  return s;
}

const char* language_name(Language language) {
  return language == Language::Korean ? "Korean" : "English";
}

// The valid range is the array's index range: -1 fails the first test and kTextKeyCount fails the
// second.
bool in_range(TextKey key) {
  return static_cast<int>(key) >= 0 && static_cast<std::size_t>(key) < kTextKeyCount;
}

// Empties the keys of one class, so a key the table lacks shows as missing
// instead of keeping a text of the language loaded before.
void clear_keys(bool common) {
  for (std::size_t i = 0; i < kTextKeyCount; ++i)
    if (TextKey_IsCommon(static_cast<TextKey>(i)) == common) store().texts[i].clear();
}

// Looks at the stored texts and not at the table, so an entry whose text is empty is reported just
// like an absent one.
void report_missing(bool common, Language language) {
  for (std::size_t i = 0; i < kTextKeyCount; ++i) {
    const auto key = static_cast<TextKey>(i);
    if (TextKey_IsCommon(key) == common && store().texts[i].empty())
      spdlog::error("===== texts: {} has no {} text; shown empty", TextKey_Name(key),
                    language_name(language));
  }
}

// Writes one key for the class that owns it; a key of the other class is
// refused, so each class's loaders only ever write their own keys.
bool write_key(TextKey key, std::string text, bool common) {
  // The range test comes first, so TextKey_IsCommon is not asked about a number outside the keys.
  if (!in_range(key) || TextKey_IsCommon(key) != common) {
    spdlog::error("===== texts: key {} does not belong to {}; ignored", static_cast<int>(key),
                  common ? "TextSet_Common" : "TextSet");
    return false;
  }
  store().texts[static_cast<std::size_t>(key)] = std::move(text);
  return true;
}

}  // namespace

// The reference points into the store, so a later load changes the text behind it. An out-of-range
// key gets a shared empty string instead.
const std::string& TextSet_Common::Get(TextKey key) {
  static const std::string empty;
  if (!in_range(key)) {
    spdlog::error("===== texts: no key {}; shown empty", static_cast<int>(key));
    return empty;
  }
  Store& s = store();
  if (!s.language && !s.warned_unloaded) {
    s.warned_unloaded = true;
    spdlog::warn("===== texts: {} read before the texts were loaded; shown empty",
                 TextKey_Name(key));
  }
  return s.texts[static_cast<std::size_t>(key)];
}

std::optional<Language> TextSet_Common::loaded_language() {
  return store().language;
}

void TextSet_Common::set_loaded_language(Language language) {
  store().language = language;
}

void TextSet_Common::Set(TextKey key, std::string text) {
  write_key(key, std::move(text), true);
}

// If a key occurs twice in the table, the later entry wins. The limit text must be formatted after
// the loop, which writes its raw form: a "{0}" in it becomes "0".
void TextSet_Common::Fill(std::span<const TextEntry> entries, Language language) {
  clear_keys(true);
  for (const TextEntry& entry : entries) Set(entry.key, std::string(entry.text));
  // The limit is shown as a fixed text, so it is filled in once here.
  Set(TextKey::PowerMode_LimitCount_Comment,
      Format(store().texts[static_cast<std::size_t>(TextKey::PowerMode_LimitCount_Comment)], 0));
  report_missing(true, language);
}

void TextSet_Common::Initialize_Text_CommonText_Korean() {
  Fill(CommonTexts_Korean(), Language::Korean);
}

void TextSet_Common::Initialize_CommonText_English() {
  Fill(CommonTexts_English(), Language::English);
}

void TextSet::Set(TextKey key, std::string text) {
  write_key(key, std::move(text), false);
}

// Empties and reports only the game's keys, so the common texts loaded just before stay in place.
void TextSet::Fill(std::span<const TextEntry> entries, Language language) {
  clear_keys(false);
  for (const TextEntry& entry : entries) Set(entry.key, std::string(entry.text));
  report_missing(false, language);
}

void TextSet::Initialize_Text_Korean() {
  Fill(GameTexts_Korean(), Language::Korean);
}

void TextSet::Initialize_Text_English() {
  Fill(GameTexts_English(), Language::English);
}

void TextSet::Initialize(Language language) {
  // The first load and a reload of the same language pass without this warning.
  if (const auto previous = loaded_language(); previous && *previous != language)
    spdlog::warn("===== texts: loaded again ({} after {}); labels already set up keep their texts",
                 language_name(language), language_name(*previous));
  if (language == Language::Korean) {
    Initialize_Text_CommonText_Korean();
    Initialize_Text_Korean();
  } else {
    Initialize_CommonText_English();
    Initialize_Text_English();
  }
  // Must follow the loaders, because a recorded language silences the early-read warning in Get.
  set_loaded_language(language);
  spdlog::info("===== texts: {} texts loaded", language_name(language));
}

}  // namespace zintara
