// The development server's cross-promotion routes: the shop status and the
// install-referrer report.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "devserver/store.h"
#include "support/dev_server_fixture.h"

namespace zintara::devserver {
namespace {

using testing::json;
using testing::RunningServer;
using testing::ThreadSafeLog;
using zintara::testing::TempDir;

constexpr const char* kInstall = "/api/v1/landing/install";

// A shop file that is absent or damaged gives the built-in answer, and a readable one is passed on
// unchanged.
TEST(DevServerPromo, ShopStatusComesFromItsFileOrTheDefault) {
  TempDir dir;
  const auto file = dir / "shop.json";
  ThreadSafeLog log;
  // The option names a file that does not exist yet, so the first request has to fall back.
  RunningServer server(dir, [&](DevServerOptions& o) { o.shop_status_file = file; });

  // No file yet: no button, no reward, no notice.
  auto answer = server.get("/api/v1/shop?adid=abc");
  ASSERT_EQ(answer.status, 200);
  const json fallback = answer.parsed();
  EXPECT_EQ(fallback["data"]["shop"]["activated"], 0);
  EXPECT_EQ(fallback["data"]["reward"]["activated"], 0);
  EXPECT_EQ(fallback["data"]["reward"]["notice"], json::object());
  EXPECT_TRUE(log.contains("missing or not a JSON object"));

  // Read again on every request, served as it stands.
  const json served = {{"data", {{"shop", {{"activated", "1"}}}, {"odd", true}}}};
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next request reads it.
  std::ofstream(file) << served.dump();
  EXPECT_EQ(server.get("/api/v1/shop?adid=abc").parsed(), served);
  // An unfinished array fails to parse, and the answer goes back to the default instead of
  // repeating the last good file.
  std::ofstream(file) << "[1, 2";
  EXPECT_EQ(server.get("/api/v1/shop?adid=abc").parsed(), fallback);
}

TEST(DevServerPromo, RefusesBadRequests) {
  TempDir dir;
  RunningServer server(dir);
  struct Case {
    const char* name;
    testing::Answer answer;
    int status;
  };
  // The requests run while this array is being built, in the order written, so all the answers are
  // in before the loop checks them.
  const Case cases[] = {
      {"shop without adid", server.get("/api/v1/shop"), 400},
      {"shop with empty adid", server.get("/api/v1/shop?adid="), 400},
      {"shop with long adid", server.get("/api/v1/shop?adid=" + std::string(129, 'a')), 400},
      {"shop without secret", server.get("/api/v1/shop?adid=abc", nullptr), 401},
      {"referrer not JSON", server.post(kInstall, std::string("referrer=x")), 400},
      {"referrer missing", server.post(kInstall, json::object()), 400},
      {"referrer empty", server.post(kInstall, json{{"referrer", ""}}), 400},
      {"referrer not text", server.post(kInstall, json{{"referrer", 5}}), 400},
      {"referrer too long", server.post(kInstall, json{{"referrer", std::string(2049, 'r')}}), 400},
      {"referrer without secret", server.post(kInstall, json{{"referrer", "x"}}, nullptr), 401},
      {"list without secret", server.get(kInstall, "wrong"), 401},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.answer.status, c.status) << c.name;
    // A refusal has a JSON body with a false result whichever status it carries.
    EXPECT_EQ(c.answer.parsed()["result"], false) << c.name;
  }
  EXPECT_TRUE(server.server().store().install_referrers().empty());
}

TEST(DevServerPromo, StoresAndListsReferrers) {
  TempDir dir;
  RunningServer server(dir);
  // The server's clock is set by the test, so the stored time can be compared exactly.
  server.clock().set(testing::at(2024, 5, 1, 9, 30));
  // The second value holds an ampersand and quotes, which must come through JSON and the store
  // unchanged.
  for (const char* r : {"utm_source=a", "utm_source=b&x=\"1\""}) {
    const auto answer = server.post(kInstall, json{{"referrer", r}});
    ASSERT_EQ(answer.status, 200) << r;
    EXPECT_EQ(answer.parsed(), json({{"result", true}}));
  }
  const auto stored = server.server().store().install_referrers();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1].referrer, "utm_source=b&x=\"1\"");
  EXPECT_EQ(stored[1].received_at, testing::at(2024, 5, 1, 9, 30));
  const json listed = server.get(kInstall).parsed();
  ASSERT_EQ(listed["data"].size(), 2u);
  // Entry 0 is the referrer posted first: the list runs from oldest to newest.
  EXPECT_EQ(listed["data"][0]["referrer"], "utm_source=a");
  // Times are listed month first, so 1 May 2024 at 9:30 reads 05/01/2024 09:30:00.
  EXPECT_EQ(listed["data"][0]["received_at"], "05/01/2024 09:30:00");
}

}  // namespace
}  // namespace zintara::devserver
