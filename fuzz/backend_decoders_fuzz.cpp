// Feeds arbitrary bytes to every decoder of the backend's answers (the shop
// status and its received dates too), as a hostile or broken service could
// send them. Each must give a record or a reason (nothing for an empty body)
// and never throw or crash. A backup record that decodes must survive its
// own round trip, and a date text that parses must be written back exactly
// as it came.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/backend_records.h"
#include "online/promo/received_date.h"
#include "online/promo/shop_status.h"

namespace {

using namespace zintara::online;

bool IsBlank(std::string_view s) {
  return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

template <typename T>
void Check(const Decoded<T>& d, std::string_view body) {
  if (d.record && !d.error.empty()) std::abort();
  if (!d.record && d.error.empty() && !IsBlank(body)) std::abort();
  if (IsBlank(body) && (d.record || !d.error.empty())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  Check(DecodeCheckNewDBUser(body), body);
  Check(DecodeSetUserBackUpData(body), body);
  Check(DecodeRankingScore(body), body);
  Check(DecodeUserFCMToken(body), body);
  Check(DecodeNotice(body), body);
  Check(DecodeOldBackUpData(body), body);

  const auto get = DecodeGetUserBackUpData(body);
  Check(get, body);
  if (get.record && get.record->data) {
    const std::string again =
        std::string(R"({"result":true,"data":)") + Encode(*get.record->data) + "}";
    const auto back = DecodeGetUserBackUpData(again);
    if (!back.record || !back.record->data) std::abort();
    if (back.record->data->BestScore != get.record->data->BestScore ||
        back.record->data->LastBackupDate != get.record->data->LastBackupDate) {
      std::abort();
    }
  }

  // The shop status: read or a reason, never both; the reward date as received.
  const ShopStatusRead shop = ReadShopStatus(body);
  if (shop.ok == !shop.error.empty()) std::abort();
  (void)ParseReceivedDate(body);
  if (shop.ok) (void)ParseReceivedDate(shop.status.expiredDate);

  if (const auto date = ParseInvariant(body)) {
    if (FormatInvariant(*date) != body) std::abort();
  }
  return 0;
}
