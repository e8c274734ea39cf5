// Feeds arbitrary bytes to the record loader as each of the five record
// files. Refusing them (RecordError) is fine; any other exception, a crash,
// a sanitizer report or a record that does not survive its own round trip
// is a finding.

#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/record_codec.h"

namespace {

template <class T>
void load_as(std::span<const std::uint8_t> bytes) {
  T record;
  try {
    record = zintara::decode_record<T>(bytes);
  } catch (const zintara::RecordError&) {
    return;
  }
  const auto again = zintara::encode_record(record);
  const T back = zintara::decode_record<T>(again);
  if (zintara::encode_record(back) != again) std::abort();
  if constexpr (std::is_same_v<T, zintara::SaveData_GameStatus>) {
    if (static_cast<bool>(back._status) != static_cast<bool>(record._status)) std::abort();
    if (back._status && !(*back._status == *record._status)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  const std::span<const std::uint8_t> bytes(data, size);
  load_as<zintara::SaveData_Progress>(bytes);
  load_as<zintara::SaveData_Setting>(bytes);
  load_as<zintara::SaveData_PromoCondition>(bytes);
  load_as<zintara::SaveData_GameStatus>(bytes);
  load_as<zintara::SaveData_AC>(bytes);
  return 0;
}
