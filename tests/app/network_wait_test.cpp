// A headless script's wait line holds its frames until the network has
// answered: with the real HTTP client, the engine's frame loop and the
// online services, an answer that takes longer than many frames still
// lands in the frame after its request.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/online_services.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "platform/http_client.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

using namespace std::chrono_literals;

// Answers /slow after 150 ms: dozens of headless frames.
class SlowServer {
 public:
  SlowServer() {
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(150ms);
      res.set_content("late", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~SlowServer() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/slow"; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

struct Case {
  const char* script;
  std::optional<std::uint64_t> answeredIn;  // the frame, when it is sure
};

class NetworkWait : public ::testing::TestWithParam<Case> {};

TEST_P(NetworkWait, HoldsTheNamedFramesUntilTheAnswerIsIn) {
  SlowServer server;
  testing::TempDir dir;
  engine::HeadlessConfig config;
  config.width = 90;
  config.height = 160;
  config.input = engine::InputScript::parse(GetParam().script);
  auto made = std::make_unique<engine::HeadlessBackend>(std::move(config));
  engine::HeadlessBackend& headless = *made;
  engine::Engine engine(std::move(made), 1);
  OnlineServices::Options options;
  options.dataDir = dir.path();
  OnlineServices online(engine, std::move(options));
  headless.set_network_wait([&online] { online.WaitForNetwork(); });

  std::optional<std::uint64_t> answered;
  platform::HttpClient::Request request;
  request.url = server.url();
  online.http().start(request, [&](const platform::HttpClient::Response& r) {
    EXPECT_EQ(r.body, "late");
    answered = headless.frame();
  });
  engine.run(3);
  if (GetParam().answeredIn) {
    EXPECT_EQ(answered, GetParam().answeredIn);
  } else {
    EXPECT_FALSE(answered.has_value()) << "answered in frame " << *answered;
  }
  headless.set_network_wait({});
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NetworkWait,
    ::testing::Values(
        // The request was started before frame 1: its answer is there at 1.
        Case{R"({"frame": 1, "type": "wait", "until": "network"})", 1},
        Case{R"({"frame": 2, "type": "wait", "until": "network", "frames": 2})", 2},
        // Three headless frames take far less than the server's 150 ms.
        Case{R"({"frame": 9, "type": "wait", "until": "network"})", std::nullopt}));

}  // namespace
}  // namespace zintara
