#pragma once
// The shop status answer, read by path:
//   {"data": {"shop":   {"activated": 1 | "1"},
//             "reward": {"activated": 0 | "0", "expired_date": "...", "item": ...,
//                        "notice": {"urgency": 1, "title": "...", "msg": "..."} | {}}}}
// A missing "data", "shop", "reward" or either "activated", or a value of
// another type, makes the answer unreadable. "expired_date" and "notice"
// may be absent (none); "item" is not used.

#include <string>
#include <string_view>

namespace zintara::online {

struct ShopStatus {
  int shopActivated = 0;
  int rewardActivated = 0;
  std::string expiredDate;
  bool noticePresent = false;  // the notice object has at least one member
  int noticeUrgency = 0;
  std::string noticeTitle, noticeMsg;
};

struct ShopStatusRead {
  bool ok = false;
  ShopStatus status;
  std::string error;  // why it was not read
};

ShopStatusRead ReadShopStatus(std::string_view body);

}  // namespace zintara::online
