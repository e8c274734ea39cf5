/*
 * Parses the shop status answer into a ShopStatus, or gives a reason why it could not be read.
 * ReadShopStatus walks down from "data" and the helpers check each value's type before taking it.
 * A mismatch throws Unreadable with the path of the value, which ReadShopStatus catches and turns
 * into the error text, so callers test ok instead of handling that exception.
 */
#include "online/promo/shop_status.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

namespace zintara::online {
namespace {

using nlohmann::json;

// Internal to this file: it carries the reason from a helper up to ReadShopStatus.
struct Unreadable {
  std::string why;
};

// Returns a reference into parent, so it is valid only as long as the parsed document lives.
const json& Object(const json& parent, const char* key, const char* path) {
  const auto it = parent.find(key);
  if (it == parent.end() || !it->is_object())
    throw Unreadable{std::string(path) + " is not an object"};
  return *it;
}

// An integer as a JSON number or as its text ("1").
int Integer(const json& value, const char* path) {
  // A number with a fraction part, even 1.0, is a float to the JSON library and ends in the throw
  // below.
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      return static_cast<int>(v);
    }
  } else if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "1" gives 1, while "1x" stops early and "+1", " 1" and "" do
    // not parse. A number too large for int sets ec and is refused too.
    if (ec == std::errc{} && end == text.data() + text.size() && !text.empty()) return v;
  }
  throw Unreadable{std::string(path) + " is not an integer"};
}

int RequiredInteger(const json& parent, const char* key, const char* path) {
  const auto it = parent.find(key);
  if (it == parent.end()) throw Unreadable{std::string(path) + " is missing"};
  return Integer(*it, path);
}

// Absent or null: empty.
std::string OptionalText(const json& parent, const char* key, const char* path) {
  // The key may be missing, but a value of another type, such as a number, still makes the whole
  // answer unreadable.
  const auto it = parent.find(key);
  if (it == parent.end() || it->is_null()) return {};
  if (!it->is_string()) throw Unreadable{std::string(path) + " is not a text"};
  return it->get<std::string>();
}

}  // namespace

ShopStatusRead ReadShopStatus(std::string_view body) {
  ShopStatusRead read;
  // With exceptions off, malformed text yields a discarded value, which is tested next.
  const json doc = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    read.error = "the answer is not JSON";
    return read;
  }
  if (!doc.is_object()) {
    read.error = "the answer is not a JSON object";
    return read;
  }
  try {
    const json& data = Object(doc, "data", "data");
    const json& shop = Object(data, "shop", "data.shop");
    const json& reward = Object(data, "reward", "data.reward");
    ShopStatus& s = read.status;
    s.shopActivated = RequiredInteger(shop, "activated", "data.shop.activated");
    s.rewardActivated = RequiredInteger(reward, "activated", "data.reward.activated");
    s.expiredDate = OptionalText(reward, "expired_date", "data.reward.expired_date");
    const auto notice = reward.find("notice");
    if (notice != reward.end() && !notice->is_null()) {
      if (!notice->is_object()) throw Unreadable{"data.reward.notice is not an object"};
      // An empty object {} counts as no notice, the same as null or an absent key.
      s.noticePresent = !notice->empty();
      if (s.noticePresent) {
        const auto urgency = notice->find("urgency");
        // A missing or null urgency keeps the default 0, which the caller treats as not new.
        if (urgency != notice->end() && !urgency->is_null()) {
          s.noticeUrgency = Integer(*urgency, "data.reward.notice.urgency");
        }
        s.noticeTitle = OptionalText(*notice, "title", "data.reward.notice.title");
        s.noticeMsg = OptionalText(*notice, "msg", "data.reward.notice.msg");
      }
    }
    // Set last, after every read has succeeded. When a helper throws, status may be partly filled,
    // so it must not be used unless ok is true.
    read.ok = true;
  } catch (const Unreadable& e) {
    read.error = e.why;
  }
  return read;
}

}  // namespace zintara::online
