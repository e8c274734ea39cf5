/*
 * Builds ServiceSettings from JSON text, once with a lookup function in place of the real
 * environment, and checks the values that come out. Each test creates its LogCapture before
 * calling FromSettings, because a badly formed secret shows up as a log line while the value
 * itself is kept.
 */
#include <gtest/gtest.h>

#include "online/app_service_controller.h"
#include "online/service_fixture.h"
#include "platform/settings.h"
#include "support/log_capture.h"

namespace zintara::online {
namespace {

using testing::LogCapture;

TEST(ServiceSettings, DefaultsPointAtTheLocalDevelopmentServer) {
  LogCapture log;
  const auto s = ServiceSettings::FromSettings(platform::Settings::from_text("{}"));
  for (const auto* uri : {&s.serviceUriDev, &s.serviceUriRelease, &s.webUriDev, &s.webUriRelease}) {
    EXPECT_EQ(*uri, "http://127.0.0.1:8787");
  }
  EXPECT_EQ(s.clientSecret, "");
  EXPECT_FALSE(s.isDev);
  EXPECT_TRUE(log.contains("client_secret is not 125 letters and digits"));
}

TEST(ServiceSettings, ReadsEveryKeyAndTheSecretFromTheEnvironment) {
  LogCapture log;
  const std::string secret = TestSecret();
  const auto s = ServiceSettings::FromSettings(platform::Settings::from_text(
      R"({"service_uri_dev":"http://127.0.0.1:9000/","service_uri_release":"https://api.example",)"
      R"("web_uri_dev":"http://localhost:9001","web_uri_release":"https://web.example",)"
      R"("is_dev":true,"client_secret":"ignored"})",
      [&](const std::string& name) -> std::optional<std::string> {
        // Answers with a value other than the JSON's client_secret, so the equality check below
        // proves that the environment wins when both are set.
        if (name == "ZINTARA_CLIENT_SECRET") return secret;
        return std::nullopt;
      }));
  EXPECT_EQ(s.serviceUriDev, "http://127.0.0.1:9000/");
  EXPECT_EQ(s.serviceUriRelease, "https://api.example");
  EXPECT_EQ(s.webUriDev, "http://localhost:9001");
  EXPECT_EQ(s.webUriRelease, "https://web.example");
  EXPECT_TRUE(s.isDev);
  EXPECT_EQ(s.clientSecret, secret);
  EXPECT_FALSE(log.contains("client_secret"));
}

TEST(ServiceSettings, AMalformedSecretIsNamedNotShownAndStillUsed) {
  // One character short (124), one too long (126), then the right length with a hyphen, so length
  // and alphabet are tested separately.
  for (const std::string& bad :
       {TestSecret().substr(1), TestSecret() + "x", TestSecret().substr(0, 124) + "-"}) {
    LogCapture log;
    const auto s = ServiceSettings::FromSettings(
        platform::Settings::from_text(R"({"client_secret":")" + bad + R"("})"));
    EXPECT_EQ(s.clientSecret, bad);
    EXPECT_TRUE(log.contains("client_secret is not 125 letters and digits"));
    // Searching for the first 12 characters also catches a message that prints only the start of
    // the secret.
    EXPECT_FALSE(log.contains(bad.substr(0, 12))) << log.text();
  }
}

}  // namespace
}  // namespace zintara::online
