// --push on the command line: every occurrence is kept, in order, and makes
// the launch's push message.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "online/cloud/push_message.h"

namespace zintara {
namespace {

// The parsed options and the push message are checked together, so the text given to --push is
// followed all the way to key and value pairs.
TEST(PushOption, RepeatedValuesMakeTheLaunchMessage) {
  const char* argv[] = {"zintara",         "--headless", "--push",
                        "SpeedAndPower=5", "--push",     "OpenURL=https://example.org/?a=b",
                        "--frames",        "3"};
  // The count must match the eight entries of argv, program name included. The closing --frames 3
  // shows that parsing goes on after the repeated --push.
  const auto parsed = parse_command_line(8, argv);
  // A result other than Options has to stop the test here, since std::get below would throw.
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  const Options& o = std::get<Options>(parsed);
  EXPECT_EQ(o.frames, 3u);
  const online::PushMessage m = online::ParsePushArguments(o.push);
  // A pair is split at its first '=' only, so the later '=' inside the address stays in the value.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"SpeedAndPower", "5"}, {"OpenURL", "https://example.org/?a=b"}};
  EXPECT_EQ(m.data, want);
  EXPECT_TRUE(m.openedFromNotification);

  const char* none[] = {"zintara", "--headless"};
  const auto plain = parse_command_line(2, none);
  ASSERT_TRUE(std::holds_alternative<Options>(plain));
  EXPECT_TRUE(std::get<Options>(plain).push.empty());
}

}  // namespace
}  // namespace zintara
