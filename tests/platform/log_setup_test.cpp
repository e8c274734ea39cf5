// SPDLOG_LEVEL's global level: spdlog's list form, other loggers' entries
// left to them, a word that is no level reported rather than turning the
// log off.

#include "platform/log_setup.h"

#include <gtest/gtest.h>

#include <optional>

namespace zintara::platform {
namespace {

TEST(LogSetup, SpdlogLevelVariable) {
  using L = spdlog::level::level_enum;
  struct Case {
    const char* value;
    std::optional<L> level;
    bool bad;
  };
  const Case cases[] = {
      {"warn", L::warn, false},
      {"warning", L::warn, false},
      {"info,net=trace", L::info, false},
      {"net=trace,error", L::err, false},
      {"net=trace", std::nullopt, false},
      {"", std::nullopt, false},
      {"loud", std::nullopt, true},
      {"loud,debug", L::debug, true},
      {"off", L::off, false},
  };
  for (const auto& c : cases) {
    bool bad = false;
    EXPECT_EQ(SpdlogEnvLevel(c.value, bad), c.level) << c.value;
    EXPECT_EQ(bad, c.bad) << c.value;
  }
}

}  // namespace
}  // namespace zintara::platform
