/*
 * Turns the save records into CBOR bytes and back, and into JSON text for reading. Encoding builds
 * a JSON tree in which every object carries its class name beside its fields, then serialises that
 * tree. Decoding parses under a depth limit, checks the class names, and reads each field through
 * helpers that check type and often range. Most mismatches throw RecordError, so the caller gets
 * either a complete record or an exception; an unparsable date and one optional field fall back to
 * defaults instead.
 */
#include "data/record_codec.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/play_limits.h"

namespace zintara {
namespace {

using nlohmann::json;

// Records nest at most seven levels (record, fields, status, its fields, a
// list, a brick, its fields); deeper input is refused before it can recurse
// the parser into the ground.
constexpr int kMaxDepth = 16;
// A full field holds 54 cells; no list can sensibly hold more records.
constexpr std::size_t kMaxListRecords = 6 * 9;

// Passes the parser's events on to the library's own tree builder while counting how many objects
// and arrays are open. A handler that returns false stops the parse, which is how input that nests
// too deeply is cut off before more of it is read.
class DepthLimitedSax {
 public:
  // With false the builder reports errors through return values instead of throwing, so parse_cbor
  // can add its own wording.
  explicit DepthLimitedSax(json& root) : dom_(root, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return dom_.number_float(v, s);
  }
  bool string(json::string_t& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  // The depth test comes first, so the builder never sees a container beyond the limit.
  bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
  bool key(json::string_t& v) { return dom_.key(v); }
  bool end_object() {
    // Leaving a container gives its level back: the depth measures nesting, not size, and a list
    // of 54 bricks goes no deeper than a list of one.
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t pos, const std::string& token,
                   const nlohmann::detail::exception& ex) {
    // Kept because the builder does not throw it; parse_cbor appends it to its message.
    error_ = ex.what();
    return dom_.parse_error(pos, token, ex);
  }

  bool too_deep() const { return too_deep_; }
  const std::string& error() const { return error_; }

 private:
  bool enter() {
    // Sixteen open containers pass; the seventeenth raises the count to 17 and is refused. The
    // flag lets parse_cbor tell this stop from a syntax error.
    if (++depth_ > kMaxDepth) {
      too_deep_ = true;
      return false;
    }
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int depth_ = 0;
  bool too_deep_ = false;
  std::string error_;
};

json parse_cbor(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) throw RecordError("the file is empty");
  json root;
  DepthLimitedSax sax(root);
  bool ok = false;
  try {
    // Strict parsing also fails when bytes are left over after the first complete value.
    ok = json::sax_parse(bytes.begin(), bytes.end(), &sax, json::input_format_t::cbor,
                         /*strict=*/true);
  } catch (const json::exception& e) {  // sizes the parser refuses to hold
    throw RecordError(std::string("not a serialised record: ") + e.what());
  }
  // Tested before `ok`, since a depth stop makes the parse fail as well and would otherwise get
  // the general message.
  if (sax.too_deep()) throw RecordError("nested too deeply to be a record");
  if (!ok || root.is_discarded()) {
    throw RecordError("not a serialised record" +
                      (sax.error().empty() ? std::string() : ": " + sax.error()));
  }
  return root;
}

// The counterpart of unwrap: the class name and the two keys written here are what unwrap looks
// for.
json wrap(const char* class_name, json fields) {
  return json{{"class", class_name}, {"fields", std::move(fields)}};
}

// The fields of an object written as `class_name`.
const json& unwrap(const json& j, const char* class_name, const std::string& where) {
  // Each layer is checked before it is used, and `where` names the offending object in the
  // message. The class must match exactly, so the bytes of one record type cannot be read as
  // another.
  if (!j.is_object()) throw RecordError(where + " is not an object");
  auto c = j.find("class");
  if (c == j.end() || !c->is_string()) throw RecordError(where + " names no class");
  if (c->get_ref<const std::string&>() != class_name) {
    throw RecordError(where + " is a \"" + c->get<std::string>() + "\", not a \"" + class_name +
                      "\"");
  }
  auto f = j.find("fields");
  if (f == j.end() || !f->is_object()) throw RecordError(where + " has no fields");
  // This refers into `j`, which must outlive the result.
  return *f;
}

// An absent field is an error here; a field that may be absent has to be looked up with find
// instead, as `_showContactPoint_Selected` is.
const json& field(const json& fields, const char* name) {
  auto it = fields.find(name);
  if (it == fields.end()) throw RecordError(std::string("field ") + name + " is missing");
  return *it;
}

int get_int(const json& fields, const char* name) {
  const json& v = field(fields, name);
  // The unsigned test must come first, because is_number_integer is true for unsigned values too.
  // CBOR keeps non-negative and negative integers apart, so 5 arrives unsigned and -5 signed. A
  // value of 3000000000 enters the first branch, exceeds 2147483647 and falls through to the throw
  // instead of wrapping.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      return static_cast<int>(u);
    }
  } else if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
      return static_cast<int>(i);
    }
  }
  throw RecordError(std::string("field ") + name + " is not an integer");
}

// Values the game cannot reach mark the record as damaged, as a wrong type
// does: a stored game at a turn it never plays would run on broken numbers.
int get_int_in(const json& fields, const char* name, int low, int high) {
  const int v = get_int(fields, name);
  // Both ends are allowed values.
  if (v < low || v > high) {
    throw RecordError(std::string("field ") + name + " holds " + std::to_string(v) + ", outside " +
                      std::to_string(low) + "…" + std::to_string(high));
  }
  return v;
}

bool bool_value(const json& v, const char* name) {
  // No conversion is made: a stored 0 or 1 is refused.
  if (!v.is_boolean()) throw RecordError(std::string("field ") + name + " is not a boolean");
  return v.get<bool>();
}

bool get_bool(const json& fields, const char* name) {
  return bool_value(field(fields, name), name);
}

float get_float(const json& fields, const char* name) {
  const json& v = field(fields, name);
  // Whole numbers are accepted as well as fractions.
  if (v.is_number()) {
    const double d = v.get<double>();
    const float f = static_cast<float>(d);
    // Checked after narrowing, because a double such as 1e39 is finite yet too large for a float.
    // Stored NaN and infinities are refused here too.
    if (std::isfinite(f)) return f;
  }
  throw RecordError(std::string("field ") + name + " is not a finite number");
}

// A date that is text but does not parse reads as absent: the field keeps
// `fallback`, logged; a non-text fails the record.
platform::DateTime get_date(const json& fields, const char* name, platform::DateTime fallback) {
  const json& v = field(fields, name);
  if (!v.is_string()) throw RecordError(std::string("field ") + name + " is not a date text");
  if (auto t = platform::parse_date_time(v.get_ref<const std::string&>())) return *t;
  spdlog::warn("Stored date {} does not parse; using its default", name);
  return fallback;
}

int get_location(const json& fields, const char* name, int limit) {
  const int v = get_int(fields, name);
  // `limit` itself is outside: with 6 columns, 5 is the last valid index and 6 is refused.
  if (v < 0 || v >= limit) throw RecordError(std::string("field ") + name + " is off the grid");
  return v;
}

const json& get_list(const json& fields, const char* name) {
  const json& v = field(fields, name);
  if (!v.is_array()) throw RecordError(std::string("field ") + name + " is not a list");
  // The limit holds for each list separately, and is applied before any entry is converted.
  if (v.size() > kMaxListRecords) throw RecordError(std::string("field ") + name + " is too long");
  return v;
}

// --- GameStatus ---------------------------------------------------------

json status_json(const GameStatus& s) {
  // Made explicitly as an array so that an empty or null list is stored as an empty list; a
  // default json value would be null, which get_list refuses.
  json bricks = json::array();
  if (s._brickData_List) {
    for (const auto& b : *s._brickData_List) {
      // Null entries are dropped, so the stored list can be shorter than the one in memory.
      if (!b) continue;
      bricks.push_back(
          wrap("BrickData",
               {{"_locationX", b->_locationX}, {"_locationY", b->_locationY}, {"_hp", b->_hp}}));
    }
  }
  json pickups = json::array();
  if (s._pickUpData_List) {
    for (const auto& p : *s._pickUpData_List) {
      if (!p) continue;
      pickups.push_back(
          wrap("PickUpData", {{"_locationX", p->_locationX}, {"_locationY", p->_locationY}}));
    }
  }
  return wrap("GameStatus", {{"_ballCount", s._ballCount},
                             {"_ballPositionX", s._ballPositionX},
                             {"_ballPositionY", s._ballPositionY},
                             {"_shootStarted", s._shootStarted},
                             {"_shootAngle", s._shootAngle},
                             {"_currentTurn", s._currentTurn},
                             {"_currentScore", s._currentScore},
                             {"_isGameOver", s._isGameOver},
                             {"_brickData_List", std::move(bricks)},
                             {"_pickUpData_List", std::move(pickups)}});
}

// The grid's size bounds the stored locations. Its product, 54, equals kMaxListRecords, which is
// written out separately and has to change along with it.
constexpr int kColumns = 6;
constexpr int kRows = 9;

std::shared_ptr<GameStatus> status_from(const json& j) {
  const json& f = unwrap(j, "GameStatus", "the game status");
  // The lists are appended to without a null check, so a new GameStatus must already own both. If
  // a later field throws, this half-built status is simply released.
  auto s = std::make_shared<GameStatus>();
  s->_ballCount = get_int(f, "_ballCount");
  s->_ballPositionX = get_float(f, "_ballPositionX");
  s->_ballPositionY = get_float(f, "_ballPositionY");
  s->_shootStarted = get_bool(f, "_shootStarted");
  s->_shootAngle = get_float(f, "_shootAngle");
  // Turn and score start at 1, so a stored 0 marks the record as damaged.
  s->_currentTurn = get_int_in(f, "_currentTurn", 1, kLastTurn);
  s->_currentScore = get_int_in(f, "_currentScore", 1, kLastTurn);
  s->_isGameOver = get_bool(f, "_isGameOver");
  for (const json& b : get_list(f, "_brickData_List")) {
    const json& bf = unwrap(b, "BrickData", "a brick");
    auto brick = std::make_shared<BrickData>();
    brick->_locationX = get_location(bf, "_locationX", kColumns);
    brick->_locationY = get_location(bf, "_locationY", kRows);
    // A broken brick leaves the list at once, so a stored one has hit points.
    brick->_hp = get_int_in(bf, "_hp", 1, kLastTurn);
    s->_brickData_List->push_back(std::move(brick));
  }
  for (const json& p : get_list(f, "_pickUpData_List")) {
    const json& pf = unwrap(p, "PickUpData", "a pick-up");
    auto pickup = std::make_shared<PickUpData>();
    pickup->_locationX = get_location(pf, "_locationX", kColumns);
    pickup->_locationY = get_location(pf, "_locationY", kRows);
    s->_pickUpData_List->push_back(std::move(pickup));
  }
  return s;
}

// --- the five records ---------------------------------------------------

json to_json(const SaveData_Progress& r) {
  // A braced list whose entries are all pairs beginning with a string becomes a JSON object, even
  // with a single pair as here. The names are the stored format: from_json looks up the same
  // strings, so a change on one side alone makes records unreadable.
  return wrap(SaveData_Progress::kClassName, {{"_score_Best", r._score_Best}});
}

json to_json(const SaveData_Setting& r) {
  return wrap(SaveData_Setting::kClassName,
              {{"_tutorialPlayed", r._tutorialPlayed},
               {"_onSound", r._onSound},
               {"_showRequestRating", r._showRequestRating},
               {"_showContactPoint", r._showContactPoint},
               {"_showContactPoint_Selected", r._showContactPoint_Selected},
               {"_onDarkMode", r._onDarkMode}});
}

json to_json(const SaveData_PromoCondition& r) {
  return wrap(SaveData_PromoCondition::kClassName,
              {{"_playCount", r._playCount},
               {"_isRated", r._isRated},
               {"_isFacebookVisited", r._isFacebookVisited},
               {"_expiredTime_RequestRate", platform::format_date_time(r._expiredTime_RequestRate)},
               {"_expiredTime_RequestFacebookVisit",
                platform::format_date_time(r._expiredTime_RequestFacebookVisit)}});
}

json to_json(const SaveData_GameStatus& r) {
  // Without a status the field is still written, as null, because from_json requires it to be
  // present.
  return wrap(SaveData_GameStatus::kClassName,
              {{"_status", r._status ? status_json(*r._status) : json(nullptr)}});
}

json to_json(const SaveData_AC& r) {
  return wrap(SaveData_AC::kClassName, {{"_elapsedTime", r._elapsedTime}});
}

// Only the specialisations below have a body; decode_record selects one by its record type.
template <class T>
T from_json(const json& f);

template <>
SaveData_Progress from_json(const json& f) {
  SaveData_Progress r;
  // Unlike the score of a running game, the best score may be 0.
  r._score_Best = get_int_in(f, "_score_Best", 0, std::numeric_limits<int>::max());
  return r;
}

template <>
SaveData_Setting from_json(const json& f) {
  SaveData_Setting r;
  r._tutorialPlayed = get_bool(f, "_tutorialPlayed");
  r._onSound = get_bool(f, "_onSound");
  r._showRequestRating = get_bool(f, "_showRequestRating");
  r._showContactPoint = get_bool(f, "_showContactPoint");
  // This field may be missing, which reads as false; if it is present with another type, the
  // record still fails.
  auto selected = f.find("_showContactPoint_Selected");
  r._showContactPoint_Selected =
      selected == f.end() ? false : bool_value(*selected, "_showContactPoint_Selected");
  r._onDarkMode = get_bool(f, "_onDarkMode");
  return r;
}

template <>
SaveData_PromoCondition from_json(const json& f) {
  SaveData_PromoCondition r;
  r._playCount = get_int(f, "_playCount");
  r._isRated = get_bool(f, "_isRated");
  r._isFacebookVisited = get_bool(f, "_isFacebookVisited");
  // The fallback is the value the new record was constructed with, so one unreadable date does not
  // cost the player the counters and flags beside it.
  r._expiredTime_RequestRate = get_date(f, "_expiredTime_RequestRate", r._expiredTime_RequestRate);
  r._expiredTime_RequestFacebookVisit =
      get_date(f, "_expiredTime_RequestFacebookVisit", r._expiredTime_RequestFacebookVisit);
  return r;
}

template <>
SaveData_GameStatus from_json(const json& f) {
  SaveData_GameStatus r;
  const json& s = field(f, "_status");
  // A null leaves `_status` as the constructor set it.
  if (!s.is_null()) r._status = status_from(s);
  return r;
}

template <>
SaveData_AC from_json(const json& f) {
  SaveData_AC r;
  r._elapsedTime = get_float(f, "_elapsedTime");
  return r;
}

template <class T>
std::vector<std::uint8_t> encode(const T& r) {
  // The overload of to_json for T fixes the layout. Objects in nlohmann's json keep their keys
  // sorted, so the order in which fields are listed above does not affect the bytes.
  return json::to_cbor(to_json(r));
}

}  // namespace

// The encode template is local to this source, so each record type gets a plain overload that
// callers can link to.
std::vector<std::uint8_t> encode_record(const SaveData_Progress& r) {
  return encode(r);
}
std::vector<std::uint8_t> encode_record(const SaveData_Setting& r) {
  return encode(r);
}
std::vector<std::uint8_t> encode_record(const SaveData_PromoCondition& r) {
  return encode(r);
}
std::vector<std::uint8_t> encode_record(const SaveData_GameStatus& r) {
  return encode(r);
}
std::vector<std::uint8_t> encode_record(const SaveData_AC& r) {
  return encode(r);
}

template <class T>
T decode_record(std::span<const std::uint8_t> bytes) {
  // Held in a named variable because unwrap returns a reference into it; the finished record is
  // returned by value and no longer depends on the tree.
  const json root = parse_cbor(bytes);
  return from_json<T>(unwrap(root, T::kClassName, "the record"));
}

// The template's body is visible only in this source, so each type is instantiated here. A new
// record type needs a line here, a from_json specialisation, a to_json overload and its
// encode_record.
template SaveData_Progress decode_record<SaveData_Progress>(std::span<const std::uint8_t>);
template SaveData_Setting decode_record<SaveData_Setting>(std::span<const std::uint8_t>);
template SaveData_PromoCondition decode_record<SaveData_PromoCondition>(
    std::span<const std::uint8_t>);
template SaveData_GameStatus decode_record<SaveData_GameStatus>(std::span<const std::uint8_t>);
template SaveData_AC decode_record<SaveData_AC>(std::span<const std::uint8_t>);

// The text shows the same class and fields structure as the bytes, but a non-finite float is
// printed as null.
std::string record_json(const SaveData_Progress& r) {
  return to_json(r).dump();
}
std::string record_json(const SaveData_Setting& r) {
  return to_json(r).dump();
}
std::string record_json(const SaveData_PromoCondition& r) {
  return to_json(r).dump();
}
std::string record_json(const SaveData_GameStatus& r) {
  return to_json(r).dump();
}
std::string record_json(const SaveData_AC& r) {
  return to_json(r).dump();
}

}  // namespace zintara
