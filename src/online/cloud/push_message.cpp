/*
 * Turns launch arguments into a push message that counts as opened from its notification, and
 * looks keys up in it.
 */
#include "online/cloud/push_message.h"

#include <spdlog/spdlog.h>

#include "online/cloud/loggable.h"

#include <algorithm>

namespace zintara::online {

bool PushMessage::Contains(const std::string& key) const {
  return std::any_of(data.begin(), data.end(), [&](const auto& e) { return e.first == key; });
}

PushMessage ParsePushArguments(const std::vector<std::string>& values) {
  PushMessage message;
  message.openedFromNotification = true;
  for (const std::string& item : values) {
    const auto eq = item.find('=');
    if (eq == std::string::npos || eq == 0) {
      spdlog::warn("--push \"{}\": expected KEY=VALUE, skipped", Loggable(item));
      continue;
    }
    // Only the first '=' splits: "a=b=c" gives "a" and "b=c". Repeated keys stay separate entries.
    message.data.emplace_back(item.substr(0, eq), item.substr(eq + 1));
  }
  return message;
}

}  // namespace zintara::online
