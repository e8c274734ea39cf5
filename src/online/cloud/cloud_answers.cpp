/*
 * Turns JSON text from outside into a session or a set of remote values, or into nothing when the
 * text breaks the expected form.
 */
#include "online/cloud/cloud_answers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace zintara::online {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxUidLength = 128;

bool ValidUid(const std::string& uid) {
  return !uid.empty() && uid.size() <= kMaxUidLength &&
         std::all_of(uid.begin(), uid.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

// A missing key and a value of another type both read as empty, so callers need a single test.
std::string Text(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<CloudSession> ReadCloudSession(std::string_view text) {
  // With exceptions switched off, broken JSON yields a discarded value, which is not an object and
  // so fails the next test.
  const json doc = json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  CloudSession s;
  s.user.uid = Text(doc, "uid");
  s.token = Text(doc, "session");
  const auto providers = doc.find("providers");
  if (!ValidUid(s.user.uid) || s.token.empty() || providers == doc.end() ||
      !providers->is_array()) {
    return std::nullopt;
  }
  for (const json& p : *providers) {
    if (p.is_string()) s.user.providerIds.push_back(p.get<std::string>());
  }
  return s;
}

std::optional<RemoteValues> ReadRemoteValues(std::string_view text) {
  const json doc = json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  RemoteValues values;
  for (const auto& [key, value] : doc.items()) {
    // One value that is not a text refuses the whole answer, so no partial set gets out.
    if (!value.is_string()) return std::nullopt;
    values[key] = value.get<std::string>();
  }
  return values;
}

}  // namespace zintara::online
