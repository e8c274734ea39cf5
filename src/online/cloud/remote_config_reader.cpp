/*
 * Copies fetched values into the shared ConfigData, one key at a time. Each key stands alone: a
 * missing or empty value leaves its field as it was, and a bad one does not stop the others. Flags
 * go through ParseRemoteFlag, while the game catalogue is decoded completely before it replaces
 * the old one.
 */
#include "online/cloud/remote_config_reader.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/preference_keys.h"
#include "data/remote_config_data.h"
#include "online/cloud/loggable.h"

namespace zintara::online {
namespace {

using nlohmann::json;

// Lowers only A to Z by hand, so the result does not depend on the process locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) {
             return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
           };
           return lower(x) == lower(y);
         });
}

// A missing key and an empty value look the same to the caller. The view points into the map, so
// it is good only while `values` lives unchanged.
std::string_view ValueOf(const RemoteValues& values, std::string_view key) {
  const auto it = values.find(std::string(key));
  return it == values.end() ? std::string_view() : std::string_view(it->second);
}

// Empty value: the error line. Otherwise the key and value are logged and
// the flag set; a value that is not a boolean text reads as false.
void ReadFlag(const RemoteValues& values, std::string_view key, const char* errorName,
              bool ConfigData::*field) {
  const std::string_view value = ValueOf(values, key);
  if (value.empty()) {
    spdlog::error(
        "error => FireBaseController.InitRemoteConfig() / configValue({}) is Null or Empty",
        errorName);
    return;
  }
  spdlog::info("FireBaseController.InitRemoteConfig() / key: {} value: {}", key, Loggable(value));
  const std::optional<bool> flag = ParseRemoteFlag(value);
  if (!flag) spdlog::warn("===== remote value {} is not \"true\" or \"false\": read as false", key);
  // Unlike an empty value, an unreadable one does overwrite the field: "yes" stores false.
  RemoteConfigData::Mutable().*field = flag.value_or(false);
}

void TakeText(const json& item, const char* key, std::string& out) {
  const auto it = item.find(key);
  // Leaves `out` untouched unless the key holds a string, so a number or null keeps the default.
  if (it != item.end() && it->is_string()) out = it->get<std::string>();
}

// The array is read as the "Items" of a wrapping object; unknown keys are
// ignored, missing or mistyped ones stay empty or false.
std::optional<std::vector<RemoteConfigData_MoreGames>> DecodeMoreGames(std::string_view text) {
  const json wrapped = json::parse("{\"Items\":" + std::string(text) + "}", nullptr, false);
  // The wrapper always supplies "Items", so once the parse has succeeded the lookup on the const
  // object finds its key.
  if (wrapped.is_discarded() || !wrapped["Items"].is_array()) return std::nullopt;
  std::vector<RemoteConfigData_MoreGames> games;
  for (const json& item : wrapped["Items"]) {
    RemoteConfigData_MoreGames game;
    // An element that is no object still adds an entry with default fields, so the list keeps the
    // array's length and order: [{}, 5] gives two entries.
    if (item.is_object()) {
      const auto active = item.find("IsActive");
      if (active != item.end() && active->is_boolean()) game.IsActive = active->get<bool>();
      TakeText(item, "Ko_ImageUrl", game.Ko_ImageUrl);
      TakeText(item, "En_ImageUrl", game.En_ImageUrl);
      TakeText(item, "TextureName", game.TextureName);
      TakeText(item, "AosClickUrl", game.AosClickUrl);
      TakeText(item, "IosClickUrl", game.IosClickUrl);
    }
    games.push_back(std::move(game));
  }
  return games;
}

}  // namespace

std::optional<bool> ParseRemoteFlag(std::string_view text) {
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

void ReadRemoteConfig(const RemoteValues& values) {
  ReadFlag(values, RemoteConfigKey::IsReviveFeature, "IsReviveFeature",
           &ConfigData::IsReviveFeature);
  ReadFlag(values, RemoteConfigKey::IsBackupFeature, "IsBackupFeature",
           &ConfigData::IsBackUpFeature);

  const std::string_view games = ValueOf(values, RemoteConfigKey::MoreGames);
  // An empty value keeps the present catalogue, whereas "[]" decodes to an empty list and clears
  // it.
  if (games.empty()) return;
  spdlog::info("FireBaseController.InitRemoteConfig() / key: {} value: {}",
               RemoteConfigKey::MoreGames, Loggable(games));
  ConfigData& data = RemoteConfigData::Mutable();
  auto decoded = DecodeMoreGames(games);
  if (!decoded) {
    spdlog::error("error => FireBaseController.InitRemoteConfig() / MoreGames is not a JSON array");
    return;
  }
  data.MoreGames = std::move(*decoded);
}

}  // namespace zintara::online
