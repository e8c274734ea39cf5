// On the Linux desktop libcurl is opened with the first request: a client
// that has sent nothing has not loaded it (nor OpenSSL through it).

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/http_client.h"

namespace zintara::platform {
namespace {

using namespace std::chrono_literals;

bool Mapped(const std::string& part) {
  std::ifstream maps("/proc/self/maps");
  const std::string text{std::istreambuf_iterator<char>(maps), {}};
  return text.find(part) != std::string::npos;
}

// One process: the first request is the moment it loads.
TEST(CurlLoading, LibcurlComesWithTheFirstRequest) {
  ASSERT_FALSE(Mapped("libcurl")) << "this test program must not link libcurl";
  HttpClient client;
  for (int frame = 0; frame < 3; ++frame) client.pump();
  EXPECT_TRUE(client.wait_for_answers(10ms));
  EXPECT_FALSE(Mapped("libcurl"));
  EXPECT_FALSE(Mapped("libssl"));

  // Nothing listens on port 1 of this machine: the answer is an error.
  std::optional<HttpClient::Response> answer;
  HttpClient::Request request;
  request.url = "http://127.0.0.1:1/";
  request.timeout = 2000ms;
  client.start(request, [&](const HttpClient::Response& r) { answer = r; });
  EXPECT_TRUE(Mapped("libcurl"));
  EXPECT_TRUE(client.wait_for_answers(5s));
  client.pump();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->status, 0);
  EXPECT_FALSE(answer->error.empty());
}

}  // namespace
}  // namespace zintara::platform
