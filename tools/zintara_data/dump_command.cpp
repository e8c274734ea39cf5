#include <nlohmann/json.hpp>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/record_codec.h"
#include "data/user_data.h"
#include "platform/preference_store.h"
#include "zintara_data/data_commands.h"

namespace zintara::tools {

std::string dump_json() {
  using nlohmann::json;
  json records = json::object();
  records[SaveData_Progress::kFileName] = json::parse(record_json(UserData::progress()));
  records[SaveData_Setting::kFileName] = json::parse(record_json(UserData::setting()));
  records[SaveData_PromoCondition::kFileName] =
      json::parse(record_json(UserData::promoCondition()));
  records[SaveData_GameStatus::kFileName] = json::parse(record_json(UserData::gameStatus()));
  records[SaveData_AC::kFileName] = json::parse(record_json(UserData::ac()));

  // Every key the game uses (null when never written), then any other key
  // the store holds.
  const auto stored = Preferences::store().entries();
  json prefs = json::object();
  for (const auto& info : kPreferenceKeys) prefs[std::string(info.key)] = nullptr;
  for (const auto& [key, value] : stored) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
      prefs[key] = *i;
    } else {
      prefs[key] = std::get<std::string>(value);
    }
  }
  json out = {{"data_dir", UserData::save_data_path()},
              {"records", std::move(records)},
              {"preferences", std::move(prefs)}};
  // Stored texts may hold bytes that are not UTF-8; show them replaced.
  return out.dump(2, ' ', false, json::error_handler_t::replace);
}

}  // namespace zintara::tools
