/*
 * Reads the three promotion settings and keeps a value only when it has the expected form.
 * FromSettings passes each key through Checked with a matching validator, so later code sees
 * either a well-formed value or an empty string and needs to test only for emptiness.
 */
#include "online/promo/promo_settings.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/settings.h"

namespace zintara::online {
namespace {

constexpr std::size_t kPartnerCodeLength = 6;
constexpr std::size_t kMaxClassNameLength = 200;

// Plain ASCII ranges, so the locale plays no part and the bytes of a non-ASCII letter are refused.
bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsIdentifierChar(char c) {
  return IsLetterOrDigit(c) || c == '_' || c == '$';
}

// The value of `key` when `valid` accepts it; otherwise logged (by key,
// never by value) and empty.
std::string Checked(const platform::Settings& settings, const char* key, const char* form,
                    bool (*valid)(const std::string&)) {
  std::string value = settings.get_string(key, "");
  // An unset key is returned empty without a log line; the warning is for a value that is present
  // but malformed.
  if (value.empty() || valid(value)) return value;
  spdlog::warn("{} is not {}; left unset", key, form);
  return {};
}

bool IsPartnerCode(const std::string& text) {
  return text.size() == kPartnerCodeLength &&
         std::all_of(text.begin(), text.end(), IsLetterOrDigit);
}

}  // namespace

// Walks the text once; segmentStart is true while the next character would open a segment. "a.b"
// passes, "a..b" and ".a" fail at a dot, "a.1b" fails at the digit.
bool IsJavaClassName(const std::string& text) {
  if (text.empty() || text.size() > kMaxClassNameLength) return false;
  bool segmentStart = true;
  for (const char c : text) {
    if (c == '.') {
      if (segmentStart) return false;  // empty segment
      segmentStart = true;
      continue;
    }
    if (!IsIdentifierChar(c) || (segmentStart && c >= '0' && c <= '9')) return false;
    segmentStart = false;
  }
  // A trailing dot leaves segmentStart true, so "com.example." is refused here.
  return !segmentStart;
}

PromoSettings PromoSettings::FromSettings(const platform::Settings& settings) {
  PromoSettings s;
  s.smartShopPartnerCode =
      Checked(settings, "smart_shop_partner_code", "six letters and digits", IsPartnerCode);
  s.smartShopActivityClass =
      Checked(settings, "smart_shop_activity_class", "a Java class name", IsJavaClassName);
  s.makerSdkClass = Checked(settings, "maker_sdk_class", "a Java class name", IsJavaClassName);
  return s;
}

}  // namespace zintara::online
