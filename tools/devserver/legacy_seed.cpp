/*
 * Loads a JSON array from disk and hands its well-formed entries to the store. The whole file is
 * read and parsed first; then each element goes through read_entry, which checks one field after
 * another and stops at the first bad one. A bad entry costs only itself, while a bad file ends the
 * call before anything is written.
 */
#include "devserver/legacy_seed.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "devserver/json_body.h"
#include "devserver/local_time.h"
#include "devserver/store.h"
#include "devserver/user_id.h"

namespace zintara::devserver {

using nlohmann::json;

namespace {

// The record, or nothing with `why` set.
std::optional<LegacyRecord> read_entry(const json& entry, std::string& why) {
  if (!entry.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  LegacyRecord record;
  const auto token = entry.find("token");
  // The is_string test must come before get<std::string>(), which throws on a value of another
  // type.
  if (token == entry.end() || !token->is_string() || !valid_user_id(token->get<std::string>())) {
    why = "token is not a user id";
    return std::nullopt;
  }
  record.token = token->get<std::string>();
  std::int32_t best = 0;
  if (!read_int32(entry, "BestScore", best)) {
    why = "BestScore is not a 32-bit integer";
    return std::nullopt;
  }
  record.best_score = best;
  // This field is optional: absent or null leaves provider_id untouched, while a number or an
  // object rejects the entry.
  const auto provider = entry.find("ProviderId");
  if (provider != entry.end() && provider->is_string()) {
    record.provider_id = provider->get<std::string>();
  } else if (provider != entry.end() && !provider->is_null()) {
    why = "ProviderId is not a text";
    return std::nullopt;
  }
  const auto date = entry.find("LastBackupDate");
  // Parsing serves only as a check here; the record keeps the original text, not the parsed time.
  if (date == entry.end() || !date->is_string() || !parse_invariant(date->get<std::string>())) {
    why = "LastBackupDate is not MM/dd/yyyy HH:mm:ss";
    return std::nullopt;
  }
  record.last_backup_date = date->get<std::string>();
  return record;
}

}  // namespace

int seed_legacy_records(Store& store, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    spdlog::error("devserver: legacy file {} cannot be read; no legacy records seeded",
                  file.string());
    return 0;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions off, a syntax error yields a discarded value, which is not an array and so
  // ends in the error branch below.
  const json entries = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!entries.is_array()) {
    spdlog::error("devserver: legacy file {} is not a JSON array; no legacy records seeded",
                  file.string());
    return 0;
  }
  int written = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string why;
    if (auto record = read_entry(entries[i], why)) {
      store.put_legacy(*record);
      ++written;
    } else {
      spdlog::warn("devserver: legacy entry {} skipped: {}", i, why);
    }
  }
  spdlog::info("devserver: {} legacy records seeded from {}", written, file.string());
  return written;
}

}  // namespace zintara::devserver
