#pragma once
// A push message as the messaging service hands it over: its data entries
// in the service's order and whether the player opened the app through its
// notification. On the desktop such a message comes from the launch
// arguments: `--push KEY=VALUE`, repeatable.
//
//   const PushMessage m = ParsePushArguments({"SpeedAndPower=5"});

#include <string>
#include <utility>
#include <vector>

namespace zintara::online {

struct PushMessage {
  std::vector<std::pair<std::string, std::string>> data;
  bool openedFromNotification = false;

  bool Contains(const std::string& key) const;
};

// The values of the repeated --push option, each "KEY=VALUE" (the value may
// hold further '='), as a message that opened the app. An item without '='
// or with an empty key is logged and skipped. Empty data: no message.
PushMessage ParsePushArguments(const std::vector<std::string>& values);

}  // namespace zintara::online
