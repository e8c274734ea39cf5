/*
 * Turns a name and a text value from the command line into one write to the record data or the
 * preference store, and reports the result as an exit code. A table maps each record property to a
 * parser paired with its setter, and names not found there are looked up among the preference
 * keys. Values are parsed in full before a setter runs, so a refused value changes nothing. After
 * the setter, the success flag of the last write is read, which decides between success and a
 * write failure.
 */
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <locale>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/record_codec.h"
#include "data/user_data.h"
#include "platform/date_time.h"
#include "platform/preference_store.h"
#include "zintara_data/data_commands.h"

namespace zintara::tools {
namespace {

// The whole text must be one integer: "12x" stops the parse at 'x', short of the end, and is
// refused. A leading '+' or space and a number too large for int fail as well.
std::optional<int> to_int(const std::string& s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> to_bool(const std::string& s) {
  if (s == "true") return true;
  if (s == "false") return false;
  return std::nullopt;
}

// A decimal number as std::from_chars reads one: an optional minus sign,
// digits with an optional point, an optional exponent; nothing else.
bool decimal_number(const std::string& s) {
  std::size_t i = 0;
  // Moves i past a run of digits and returns how many there were, so callers can tell an empty run
  // from a real one.
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    return i - start;
  };
  if (i < s.size() && s[i] == '-') ++i;
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on either side of the point are enough: "5." and ".5" each count one and pass, while
  // "-" and "." count none and fail.
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == s.size();
}

std::optional<float> to_float(const std::string& s) {
  // Checked by hand and read by a stream in the classic locale, not by
  // std::from_chars: libc++ (the phones' C++ library) has no floating-point
  // from_chars. The same texts are taken; the value must be finite.
  if (!decimal_number(s)) return std::nullopt;
  std::istringstream in(s);
  // Without this the stream would follow the global locale, where the decimal point may be a
  // comma.
  in.imbue(std::locale::classic());
  float v = 0;
  in >> v;
  // A text can have the right form and still not fit: "1e99" is beyond the range of float and is
  // refused here.
  if (in.fail() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The best score as the loader takes it: no negative value.
std::optional<int> to_best_score(const std::string& s) {
  const auto v = to_int(s);
  if (!v) return std::nullopt;
  SaveData_Progress candidate;
  // The value is tried on a scratch record, so the loader's own check decides and the live record
  // stays untouched.
  candidate._score_Best = *v;
  try {
    check_record(candidate);
  } catch (const RecordError&) {
    return std::nullopt;
  }
  return v;
}

// "none" clears the running game; otherwise a JSON object in the form
// `dump` prints for the "_status" field, checked by the record loader.
std::optional<std::shared_ptr<GameStatus>> to_status(const std::string& s, std::string& why) {
  // Two levels of empty: a null pointer inside the optional is a valid "no game", while nullopt
  // means the text was refused.
  if (s == "none" || s == "null") return std::shared_ptr<GameStatus>{};
  // With exceptions turned off, bad JSON comes back as a discarded value.
  auto j = nlohmann::json::parse(s, nullptr, false);
  if (j.is_discarded()) {
    why = "not JSON";
    return std::nullopt;
  }
  // The decoder takes a whole encoded record, so the status is wrapped in one, turned into CBOR
  // and decoded; whatever the decoder rejects is thrown and ends up in `why`.
  nlohmann::json record = {{"class", SaveData_GameStatus::kClassName},
                           {"fields", {{"_status", std::move(j)}}}};
  try {
    auto bytes = nlohmann::json::to_cbor(record);
    return decode_record<SaveData_GameStatus>(bytes)._status;
  } catch (const std::exception& e) {
    why = e.what();
    return std::nullopt;
  }
}

struct Property {
  const char* type;  // told when a value does not fit
  std::function<bool(const std::string&, std::string&)> apply;
};

// Joins a parser and a setter into one table entry. The setter runs only on a parsed value, and
// `why` stays empty, so the error message then rests on `type` alone.
template <class T, class Parse, class Set>
Property make(const char* type, Parse parse, Set set) {
  return {type, [parse, set](const std::string& v, std::string&) {
            std::optional<T> parsed = parse(v);
            if (!parsed) return false;
            set(*parsed);
            return true;
          }};
}

// Built on the first call and shared afterwards. Keys carry no leading underscore, since set_value
// strips it before the lookup.
const std::map<std::string, Property>& properties() {
  static const std::map<std::string, Property> table = [] {
    std::map<std::string, Property> t;
    t.emplace("Score_Best",
              make<int>("an integer of 0 or more", to_best_score, UserData::set_Score_Best));
    t.emplace("IsTutorialCleared",
              make<bool>("true or false", to_bool, UserData::set_IsTutorialCleared));
    t.emplace("OnSound", make<bool>("true or false", to_bool, UserData::set_OnSound));
    t.emplace("ShowContactPoint",
              make<bool>("true or false", to_bool, UserData::set_ShowContactPoint));
    t.emplace("ShowContactPoint_Selected",
              make<bool>("true or false", to_bool, UserData::set_ShowContactPoint_Selected));
    t.emplace("OnDarkMode", make<bool>("true or false", to_bool, UserData::set_OnDarkMode));
    t.emplace("PlayCount", make<int>("an integer", to_int, UserData::set_PlayCount));
    t.emplace("IsRated", make<bool>("true or false", to_bool, UserData::set_IsRated));
    t.emplace("IsFacebookVisited",
              make<bool>("true or false", to_bool, UserData::set_IsFacebookVisited));
    auto date = [](const std::string& s) { return platform::parse_date_time(s); };
    t.emplace("ExpiredTime_RequestRate",
              make<platform::DateTime>("a date such as 2024-05-01T21:30:00+09:00", date,
                                       UserData::set_ExpiredTime_RequestRate));
    t.emplace("ExpiredTime_RequestFacebookVisit",
              make<platform::DateTime>("a date such as 2024-05-01T21:30:00+09:00", date,
                                       UserData::set_ExpiredTime_RequestFacebookVisit));
    t.emplace("AC_ElapsedTime", make<float>("a number", to_float, UserData::set_AC_ElapsedTime));
    t.emplace("GameStatus", Property{"none or a game status in the form dump prints",
                                     [](const std::string& v, std::string& why) {
                                       auto s = to_status(v, why);
                                       // Tests the optional, not the pointer in it, so "none" goes
                                       // on to the setter as a null pointer.
                                       if (!s) return false;
                                       UserData::set_GameStatus(*s);
                                       return true;
                                     }});
    return t;
  }();
  return table;
}

int set_preference(const PreferenceKeyInfo& info, const std::string& value, std::ostream& err) {
  switch (info.kind) {
    case PreferenceKind::integer: {
      auto v = to_int(value);
      if (!v) {
        err << "\"" << info.key << "\" takes an integer, not \"" << value << "\"\n";
        return kExitBadInput;
      }
      Preferences::SetInt(info.key, *v);
      break;
    }
    case PreferenceKind::date_text:
      // An empty text skips the date check and is stored as it is, which clears the date.
      if (!value.empty() && !platform::parse_date_time(value)) {
        err << "\"" << info.key
            << "\" takes a date such as 2024-05-01T21:30:00+09:00 (or \"\" to clear)\n";
        return kExitBadInput;
      }
      Preferences::SetString(info.key, value);
      break;
    case PreferenceKind::text:
      Preferences::SetString(info.key, value);
      break;
  }
  // Reached only after a Set call above, because refused values have already returned; the flag
  // therefore speaks of this write.
  if (!Preferences::store().last_write_succeeded()) {
    err << "Writing \"" << info.key << "\" failed (see the log above)\n";
    return kExitWriteFailed;
  }
  return kExitOk;
}

}  // namespace

int set_value(const std::string& raw_name, const std::string& value, std::ostream& err) {
  // Properties may be named as the design writes them, "_Score_Best".
  const std::string name = raw_name.starts_with('_') ? raw_name.substr(1) : raw_name;
  // Record properties come first, so a name found in both places sets the property.
  if (auto it = properties().find(name); it != properties().end()) {
    std::string why;
    if (!it->second.apply(value, why)) {
      err << name << " takes " << it->second.type << ", not \"" << value << "\"";
      if (!why.empty()) err << " (" << why << ")";
      err << "\n";
      return kExitBadInput;
    }
    if (!UserData::last_save_succeeded()) {
      err << "Writing " << name << " failed (see the log above)\n";
      return kExitWriteFailed;
    }
    return kExitOk;
  }
  // Looked up by the name as typed, because the underscore is dropped for record properties only.
  if (const auto* info = find_preference_key(raw_name)) return set_preference(*info, value, err);
  err << "Unknown name \"" << raw_name << "\". Record properties:";
  for (const auto& [n, p] : properties()) err << " " << n;
  err << "\nPreference keys:";
  for (const auto& info : kPreferenceKeys) err << " " << info.key;
  err << "\n";
  return kExitBadInput;
}

}  // namespace zintara::tools
