/*
 * Turns request records into JSON bodies and the backend's answers back into records, with dates
 * as fixed-width local text. The Encode overloads fill an ordered object and share one writer.
 * Each decoder passes a lambda to DecodeWith, which parses the body, lets the lambda pull its keys
 * through a Fields reader and hands the record out only if no problem was noted. The parsed tree
 * and the problem text live inside DecodeWith, and readers merely refer to them, so a reader must
 * not outlive that call.
 */
#include "online/backend_records.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

namespace zintara::online {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// "MM/dd/yyyy HH:mm:ss"
constexpr std::size_t kDateLength = 19;
// Answers nest four levels at most (answer, list, item, its fields); deeper
// input is refused while it is read, before it costs memory.
constexpr int kMaxDepth = 16;

// The parser's own DOM builder, refusing nesting beyond kMaxDepth.
class DepthLimitedSax {
 public:
  // False keeps the builder from throwing on bad syntax; the error comes back as a false result of
  // sax_parse instead.
  explicit DepthLimitedSax(Json& root) : dom_(root, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return dom_.number_float(v, s);
  }
  bool string(Json::string_t& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) { return Enter() && dom_.start_object(n); }
  bool key(Json::string_t& v) { return dom_.key(v); }
  // Closing lowers the count again, so it measures the containers open at this point and not how
  // many the answer holds: a long list of small objects stays shallow.
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return Enter() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t pos, const std::string& token,
                   const nlohmann::detail::exception& ex) {
    return dom_.parse_error(pos, token, ex);
  }

  // Tells a depth refusal from a syntax error, since both make sax_parse return false.
  bool too_deep() const { return tooDeep_; }

 private:
  // Counts the container about to open: the 16th nested one still passes, the 17th is refused, and
  // the false return makes the parser stop there.
  bool Enter() {
    if (++depth_ > kMaxDepth) {
      tooDeep_ = true;
      return false;
    }
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int depth_ = 0;
  bool tooDeep_ = false;
};

// Reads exactly `n` decimal digits from `at`; signs and spaces fail. The caller must have checked
// the length, as the index is not tested here. "07" goes 0, then 0 * 10 + 7 = 7. After a failure
// `out` may hold a partial value.
bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// Invalid UTF-8 in a text (a device name, say) is replaced rather than
// thrown: a request is always written.
std::string Dump(const OrderedJson& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The one place that lays out the backup record, used both nested in the upload request and on its
// own, so the two forms cannot drift apart.
OrderedJson ToJson(const NewBackUpData& r) {
  OrderedJson j = OrderedJson::object();
  j["BestScore"] = r.BestScore;
  j["LastBackupDate"] = FormatInvariant(r.LastBackupDate);
  return j;
}

// These four are the whitespace characters JSON itself allows; an empty body counts as blank too.
bool IsBlank(std::string_view body) {
  return body.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Reads the keys of one JSON object. The first problem is kept and every
// later read does nothing (nested readers share it), so a decoder reads
// straight through and checks once at the end.
//
// Every key of a record is required, except those the callers never read
// ("message", the token answer's "reason"). Null stands for an absent text
// (read as empty), an absent nested record and an empty list; numbers and
// booleans must be of their JSON type. Unknown keys are tolerated: the
// service may grow its answers without breaking older clients.
class Fields {
 public:
  // `path` is the prefix put before a key in problem texts and ends in a dot when nested; the
  // top-level reader passes an empty one.
  Fields(const Json& object, std::string path, std::string& error)
      : object_(object), path_(std::move(path)), error_(error) {}

  bool ok() const { return error_.empty(); }

  void Bool(std::string_view key, bool& out) {
    const Json* v = Find(key, true);
    if (v == nullptr) return;
    if (!v->is_boolean()) return Problem(key, "is not a boolean");
    out = v->get<bool>();
  }

  void Int(std::string_view key, int& out) {
    const Json* v = Find(key, true);
    if (v == nullptr) return;
    if (!v->is_number_integer()) return Problem(key, "is not an integer");
    constexpr auto kMax = static_cast<std::int64_t>(std::numeric_limits<int>::max());
    constexpr auto kMin = static_cast<std::int64_t>(std::numeric_limits<int>::min());
    if (v->is_number_unsigned()) {
      // The parser stores non-negative integers as unsigned. They are compared before any signed
      // conversion, so a huge value cannot wrap to a negative one and slip through: 2147483647
      // passes, 2147483648 is refused.
      const auto n = v->get<std::uint64_t>();
      if (n > static_cast<std::uint64_t>(kMax)) return Problem(key, "does not fit 32 bits");
      out = static_cast<int>(n);
      return;
    }
    const auto n = v->get<std::int64_t>();
    if (n < kMin || n > kMax) return Problem(key, "does not fit 32 bits");
    out = static_cast<int>(n);
  }

  void Number(std::string_view key, double& out) {
    const Json* v = Find(key, true);
    if (v == nullptr) return;
    // Whole numbers pass as well, so both 0 and 0.5 are accepted for a coordinate.
    if (!v->is_number()) return Problem(key, "is not a number");
    const double d = v->get<double>();
    if (!std::isfinite(d)) return Problem(key, "is not a finite number");
    out = d;
  }

  void Text(std::string_view key, std::string& out, bool required = true) {
    const Json* v = Find(key, required);
    if (v == nullptr || v->is_null()) return;
    // `required` only excuses a missing key; a value of the wrong type is a problem even for an
    // optional one.
    if (!v->is_string()) return Problem(key, "is not a text");
    out = v->get<std::string>();
  }

  void Date(std::string_view key, LocalDateTime& out) {
    const Json* v = Find(key, true);
    if (v == nullptr) return;
    // Null fails here, unlike in Text: there is no empty date to stand for it.
    if (!v->is_string()) return Problem(key, "is not a date text");
    const auto parsed = ParseInvariant(v->get_ref<const std::string&>());
    if (!parsed) return Problem(key, "is not a date of the form MM/dd/yyyy HH:mm:ss");
    out = *parsed;
  }

  // The nested object; null for a JSON null or after a problem.
  const Json* Object(std::string_view key) {
    // A missing key is noted as a problem, while a null value is not; both give the caller a null
    // pointer, and the shared problem text alone tells them apart.
    const Json* v = Find(key, true);
    if (v == nullptr || v->is_null()) return nullptr;
    if (!v->is_object()) {
      Problem(key, "is not an object");
      return nullptr;
    }
    return v;
  }

  // The list; null for a JSON null or after a problem.
  const Json* Array(std::string_view key) {
    const Json* v = Find(key, true);
    if (v == nullptr || v->is_null()) return nullptr;
    if (!v->is_array()) {
      Problem(key, "is not a list");
      return nullptr;
    }
    return v;
  }

  // A reader of a nested object, sharing this one's problem.
  Fields Nested(const Json& object, std::string_view key) const {
    // Prefixes add up: "data" and then "user_data" give "data.user_data.", so a missing score is
    // reported as "data.user_data.BestScore" is missing.
    return Fields(object, fmt::format("{}{}.", path_, key), error_);
  }

  // The item of a list that must be an object, or null (problem noted).
  std::optional<Fields> Item(const Json& list, std::string_view key, std::size_t index) {
    const std::string name = fmt::format("{}[{}]", key, index);
    // Comes before the element access so that a problem in an earlier item ends the caller's loop.
    // `index` must be below the list's size, since the access does not check it.
    if (!ok()) return std::nullopt;
    if (!list[index].is_object()) {
      Problem(name, "is not an object");
      return std::nullopt;
    }
    return Nested(list[index], name);
  }

  // The value of a required key, or null (problem noted).
  const Json* Value(std::string_view key) { return Find(key, true); }

  // An empty text means no problem, so `what` makes every later ok() false, in nested readers too.
  // Returning void lets the readers above write `return Problem(...)`.
  void Problem(std::string_view key, std::string_view what) {
    if (ok()) error_ = fmt::format("\"{}{}\" {}", path_, key, what);
  }

 private:
  // The readers all fetch their value through here, and the ok() test is what turns the reads
  // after a first problem into no-ops. The returned pointer leads into the parsed tree and lives
  // only as long as it does.
  const Json* Find(std::string_view key, bool required) {
    if (!ok()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) {
      if (required) Problem(key, "is missing");
      return nullptr;
    }
    return &*it;
  }

  const Json& object_;
  std::string path_;
  std::string& error_;
};

// Both keys must be there once a backup record is present; a null date fails the whole answer.
void ReadBackUp(Fields& f, NewBackUpData& r) {
  f.Int("BestScore", r.BestScore);
  f.Date("LastBackupDate", r.LastBackupDate);
}

// Parses the body and hands its top-level object to `fill`.
template <typename T, typename Fill>
Decoded<T> DecodeWith(std::string_view body, Fill fill) {
  Decoded<T> out;
  // A blank body is not an error: the result comes back with neither a record nor an error text,
  // which callers can tell from a bad answer.
  if (IsBlank(body)) return out;
  try {
    Json j;
    DepthLimitedSax sax(j);
    const bool parsed = Json::sax_parse(body.begin(), body.end(), &sax, Json::input_format_t::json,
                                        /*strict=*/true);
    // Must be asked before `parsed`, which is false in this case too and would give the less exact
    // message.
    if (sax.too_deep()) {
      out.error = "the answer is nested too deeply";
      return out;
    }
    if (!parsed || j.is_discarded()) {
      out.error = "the answer is not JSON";
      return out;
    }
    if (!j.is_object()) {
      out.error = "the answer is not a JSON object";
      return out;
    }
    // Filled on the side and moved out only after the error check, so a half-read record never
    // reaches the caller.
    T record;
    std::string error;
    Fields fields(j, "", error);
    fill(fields, record);
    if (!error.empty()) {
      out.error = std::move(error);
      return out;
    }
    out.record = std::move(record);
  } catch (const std::exception& e) {
    // Keeps a record and an error from being returned together.
    out.record.reset();
    out.error = std::string("the answer could not be read: ") + e.what();
  }
  return out;
}

// Folds only the ASCII letters A to Z, whatever the locale; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// Midnight of 01/01/0001, the earliest date ParseInvariant accepts, so it survives being written
// and read back.
LocalDateTime MinLocalDateTime() {
  using namespace std::chrono;
  return local_days{year{1} / January / 1};
}

// Adds the zone's offset in force at that very moment, daylight saving included: at +9 hours,
// 15:30 UTC becomes 00:30 of the next day. If the system cannot convert the moment, it is kept as
// UTC.
LocalDateTime ToLocal(std::chrono::sys_seconds moment) {
  const std::chrono::seconds since_epoch = moment.time_since_epoch();
  const auto tt = static_cast<std::time_t>(since_epoch.count());
  std::tm local{};
  if (::localtime_r(&tt, &local) == nullptr) return LocalDateTime{since_epoch};
  return LocalDateTime{since_epoch + std::chrono::seconds{local.tm_gmtoff}};
}

std::string FormatInvariant(LocalDateTime t) {
  using namespace std::chrono;
  // Rounds down rather than towards zero, so times before 1970 work too: one second before the
  // epoch gives 12/31/1969 and 23:59:59, not a negative time. Years above 9999 would need a fifth
  // digit, which ParseInvariant refuses.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss hms{t - day};
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", unsigned(ymd.month()),
                     unsigned(ymd.day()), int(ymd.year()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count());
}

std::optional<LocalDateTime> ParseInvariant(std::string_view s) {
  using namespace std::chrono;
  // The exact length is tested first, which keeps this line's separator checks and the digit reads
  // below within the text.
  if (s.size() != kDateLength || s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' ||
      s[16] != ':') {
    return std::nullopt;
  }
  int mo, d, y, h, mi, se;
  if (!Digits(s, 0, 2, mo) || !Digits(s, 3, 2, d) || !Digits(s, 6, 4, y) || !Digits(s, 11, 2, h) ||
      !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se)) {
    return std::nullopt;
  }
  // Month and day are left to ymd.ok(), which knows month lengths and leap years: 02/29/2024
  // passes, 02/29/2023 does not. A leap second written as 60 is refused.
  if (y < 1 || h > 23 || mi > 59 || se > 59) return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                           day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return std::nullopt;
  return local_days{ymd} + hours{h} + minutes{mi} + seconds{se};
}

std::string Encode(const CheckNewDBUser_Request& r) {
  OrderedJson j = OrderedJson::object();
  j["package"] = r.package;
  j["token"] = r.token;
  return Dump(j);
}

std::string Encode(const GetUserBackUpData_Request& r) {
  OrderedJson j = OrderedJson::object();
  j["package"] = r.package;
  j["token"] = r.token;
  return Dump(j);
}

std::string Encode(const SetUserBackUpData_Request& r) {
  OrderedJson j = OrderedJson::object();
  j["package"] = r.package;
  j["token"] = r.token;
  // Nested as an object; using the text from the Encode overload for this record would send a
  // quoted string instead.
  j["user_data"] = ToJson(r.user_data);
  return Dump(j);
}

std::string Encode(const RankingScore_Request& r) {
  OrderedJson j = OrderedJson::object();
  j["token"] = r.token;
  j["package"] = r.package;
  j["score"] = r.score;
  // Spelled with a capital T, unlike "RuntimePlatform" in the notice request. JSON keys are
  // case-sensitive, so the two names are not interchangeable.
  j["RunTimePlatform"] = r.RunTimePlatform;
  j["appVersion"] = r.appVersion;
  return Dump(j);
}

std::string Encode(const UserFCMToken_Request& r) {
  OrderedJson j = OrderedJson::object();
  j["token"] = r.token;
  j["package"] = r.package;
  j["push_token"] = r.push_token;
  return Dump(j);
}

std::string Encode(const Notice_Request& r) {
  OrderedJson j = OrderedJson::object();
  j["token"] = r.token;
  j["package"] = r.package;
  j["RuntimePlatform"] = r.RuntimePlatform;
  j["appVersion"] = r.appVersion;
  j["lang"] = r.lang;
  j["adid"] = r.adid;
  j["device"] = r.device;
  j["ip"] = r.ip;
  j["osVersion"] = r.osVersion;
  return Dump(j);
}

std::string Encode(const NewBackUpData& r) {
  return Dump(ToJson(r));
}

// "data" is a plain boolean here, not a record as in the backup answer; the automatic backup goes
// on only if both flags are true.
Decoded<CheckNewDBUser_Response> DecodeCheckNewDBUser(std::string_view body) {
  return DecodeWith<CheckNewDBUser_Response>(body, [](Fields& f, CheckNewDBUser_Response& r) {
    f.Bool("result", r.result);
    f.Bool("data", r.data);
    f.Text("message", r.message, false);
  });
}

Decoded<GetUserBackUpData_Response> DecodeGetUserBackUpData(std::string_view body) {
  return DecodeWith<GetUserBackUpData_Response>(body, [](Fields& f, GetUserBackUpData_Response& r) {
    f.Bool("result", r.result);
    if (const Json* data = f.Object("data")) {
      Fields inner = f.Nested(*data, "data");
      // The record is created before its fields are read, which is harmless because a bad field
      // discards the whole answer. With a null "data" it stays empty and the answer is still good.
      ReadBackUp(inner, r.data.emplace());
    }
    f.Text("message", r.message, false);
  });
}

// Only the top-level "result" counts, read as text: a JSON boolean is
// "True"/"False", a string is itself; either must then read as a boolean
// in any letter case.
Decoded<SetUserBackUpData_Response> DecodeSetUserBackUpData(std::string_view body) {
  return DecodeWith<SetUserBackUpData_Response>(body, [](Fields& f, SetUserBackUpData_Response& r) {
    const Json* v = f.Value("result");
    if (v == nullptr) return;
    std::string text;
    if (v->is_boolean()) {
      text = v->get<bool>() ? "True" : "False";
    } else if (v->is_string()) {
      text = v->get<std::string>();
    } else {
      // A JSON null ends up here as well: the key exists, so the pointer above is not null, but
      // the value is of neither type.
      return f.Problem("result", "is neither a boolean nor a text");
    }
    // "TRUE" and "True" pass; "1" or " true" do not, as nothing is trimmed or converted.
    if (EqualsIgnoringCase(text, "true")) {
      r.result = true;
    } else if (EqualsIgnoringCase(text, "false")) {
      r.result = false;
    } else {
      f.Problem("result", "does not read as true or false");
    }
  });
}

// The key must be present but may be null, which reads as an empty reason.
Decoded<RankingScore_Response> DecodeRankingScore(std::string_view body) {
  return DecodeWith<RankingScore_Response>(
      body, [](Fields& f, RankingScore_Response& r) { f.Text("reason", r.reason); });
}

// With the only key optional, even {} decodes to a record, its reason left as a new record has it.
Decoded<UserFCMToken_Response> DecodeUserFCMToken(std::string_view body) {
  return DecodeWith<UserFCMToken_Response>(
      body, [](Fields& f, UserFCMToken_Response& r) { f.Text("reason", r.reason, false); });
}

Decoded<Notice_Response> DecodeNotice(std::string_view body) {
  return DecodeWith<Notice_Response>(body, [](Fields& f, Notice_Response& r) {
    f.Text("reason", r.reason);
    f.Bool("force", r.force);
    const Json* list = f.Array("popup");
    // Enough for both cases: a null list leaves the popups as they are, and a wrong type has
    // already noted its problem.
    if (list == nullptr) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
      auto item = f.Item(*list, "popup", i);
      // Also ends the loop one pass after a bad field: if the third popup's id is a text,
      // "popup[2].id" is noted and the next Item call returns nothing.
      if (!item) return;
      // The reference holds only until the next emplace_back, so it must not be kept beyond this
      // pass.
      Notice_Response_Item& n = r.popup.emplace_back();
      item->Int("id", n.id);
      item->Text("url", n.url);
      item->Text("link", n.link);
      item->Text("popupType", n.popupType);
      item->Number("left", n.left);
      item->Number("top", n.top);
      item->Number("right", n.right);
      item->Number("bottom", n.bottom);
    }
  });
}

// Here "result" is a text and "message" is required, unlike in the newer backup answer. Null at
// "data" or "user_data" ends the reading early and leaves that level empty, while what was read
// before it is kept.
Decoded<ResponseAppServiceBackUpData> DecodeOldBackUpData(std::string_view body) {
  return DecodeWith<ResponseAppServiceBackUpData>(
      body, [](Fields& f, ResponseAppServiceBackUpData& r) {
        f.Text("result", r.result);
        f.Int("code", r.code);
        f.Text("message", r.message);
        const Json* data = f.Object("data");
        if (data == nullptr) return;
        Fields d = f.Nested(*data, "data");
        BackUpData& backup = r.data.emplace();
        d.Text("token", backup.token);
        const Json* user = d.Object("user_data");
        if (user == nullptr) return;
        Fields u = d.Nested(*user, "user_data");
        BackupUserData& old = backup.user_data.emplace();
        u.Int("BestScore", old.BestScore);
        u.Text("ProviderId", old.ProviderId);
        u.Date("LastBackupDate", old.LastBackupDate);
      });
}

}  // namespace zintara::online
