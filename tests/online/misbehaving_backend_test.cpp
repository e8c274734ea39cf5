// Every route the client uses, answered by a backend that misbehaves in
// each way a real one can: nothing crashes, nothing outlasts the time
// limit, and no operation reports success. The backend is a server in this
// process on the loopback (a stand-in at the network's edge); the clients
// are the real ones.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "data/preference_keys.h"
#include "online/cloud/dev_server_cloud.h"
#include "online/promo/shop_status.h"
#include "online/service_fixture.h"
#include "support/temp_dir.h"

namespace zintara::online {
namespace {

using namespace std::chrono_literals;
using testing::FakeBackend;

// A body every route would take for success were the status or the
// transport ignored.
constexpr const char* kReadsAsSuccess =
    R"({"result":true,"data":true,"message":"","reason":"success","force":false,"popup":[],)"
    R"("uid":"u1","session":"s1","providers":["google.com"],"IsReviveFeature":"True"})";

// The client's time limit: short where the backend stalls; elsewhere long
// enough that a connection waiting in the loopback server's short accept
// queue is still answered, so the misbehaviour, not the queue, is tested.
constexpr std::chrono::milliseconds kStallLimit = 400ms, kLimit = 3000ms;

class MisbehavingBackendTest : public ServiceTest {};

TEST_F(MisbehavingBackendTest, NoRouteReportsSuccessAndNoneOutlastsTheLimit) {
  const std::string huge = std::string(R"({"result":true,"data":true,"pad":")") +
                           std::string(platform::HttpClient::kMaxResponseBytes + 1024, 'x') +
                           R"("})";
  // `arrived`: a whole 2xx answer. The install-referrer report reads no
  // body, so for it such an answer is delivery, as designed.
  const struct {
    const char* what;
    FakeBackend::Reply reply;
    bool arrived = false;
  } kinds[] = {
      {"not JSON", {.body = "<html><body>Service Unavailable</body></html>"}, true},
      {"wrong types",
       {.body = R"({"result":"yes","data":[1],"reason":7,"force":"no","popup":{},"uid":5})"},
       true},
      {"empty body", {.body = ""}, true},
      {"500 reading as success", {.status = 500, .body = kReadsAsSuccess}},
      {"503 reading as success", {.status = 503, .body = kReadsAsSuccess}},
      {"stall past the limit", {.body = kReadsAsSuccess, .hold = true}},
      {"cut off", {.body = std::string(200, ' ') + kReadsAsSuccess, .cut = true}},
      {"oversized body", {.body = huge}},
      {"redirect to a file",
       {.status = 302, .body = kReadsAsSuccess, .location = "file:///etc/passwd"}},
      {"redirect to another host",
       {.status = 301, .body = kReadsAsSuccess, .location = "http://elsewhere.example/api"}},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    FakeBackend server;
    for (const char* path :
         {"/api/v1/inapp/user/check", "/api/v1/inapp/user/info/get", "/api/v1/inapp/user/info/set",
          "/api/v1/ranking/user/start", "/api/v1/ranking/user/end", "/api/v1/ranking/user/setPush",
          "/api/v1/ranking/user/main", "/api/v1/firebase/auth/user-1/user/data", "/api/v1/shop",
          "/api/v1/landing/install", "/cloud/v1/auth/signin", "/cloud/v1/remoteconfig"}) {
      server.reply(path, kind.reply);
    }
    const auto limit = kind.reply.hold ? kStallLimit : kLimit;
    ServiceSettings settings = SettingsFor(server.base());
    settings.requestTimeout = limit;
    auto& service = Make(settings);
    testing::TempDir dir;
    DevServerCloudOptions cloudOptions;
    cloudOptions.http = &http_;
    cloudOptions.baseUri = server.base();
    cloudOptions.clientSecret = TestSecret();
    cloudOptions.dataDir = dir.path();
    cloudOptions.requestTimeout = limit;
    DevServerCloud cloud(std::move(cloudOptions));
    log_.clear();
    alerts_.clear();

    std::string succeeded;  // the operations that reported success
    auto report = [&](const char* op, bool success) {
      if (success) succeeded += std::string(op) + " ";
    };
    service.CheckNewDBUser([&](const auto& r) { report("check", r.result && r.data); });
    service.GetUserBackUpData([&](const auto& r) { report("get", r.result); });
    service.SetUserBackUpData({}, [&](const auto& r) { report("set", r.result); });
    service.RankingScore([&](const auto& r) { report("ranking", r.reason == "success"); }, 10,
                         true);
    service.FCMtoken([&](const auto&) { report("token", true); }, "push-token");
    service.NoticeWeb([&](const auto&) { report("notice", true); });
    service.ShopStatus("ad-1",
                       [&](const auto& r) { report("shop", r.ok() && ReadShopStatus(r.body).ok); });
    service.InstallReferrer("utm_source=x", [&](const auto& r) {
      EXPECT_EQ(r.ok(), kind.arrived) << r.status << " " << r.error;
      report("referrer", r.ok() && !kind.arrived);
    });
    bool signedIn = false, fetched = false;
    cloud.SignInWithProvider("google.com", [&](bool ok, const std::string&) {
      signedIn = true;
      report("sign-in", ok);
    });
    cloud.FetchRemoteConfig(0s, [&](bool ok, const std::string&, const RemoteValues&) {
      fetched = true;
      report("remote config", ok);
    });

    const auto began = std::chrono::steady_clock::now();
    ASSERT_TRUE(testing::PumpUntil(http_, [&] {
      cloud.MoveNext();
      return http_.pending() == 0 && signedIn && fetched;
    }));
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_LT(took, limit + 2s) << "an answer outlasted the time limit";
    server.release();
    EXPECT_EQ(succeeded, "");
    EXPECT_FALSE(log_.contains("success =>")) << log_.text();

    // An account the backend does not know: the migration asks the older
    // service, whose misbehaving answer must carry nothing over.
    server.reply("/api/v1/inapp/user/check", R"({"result":true,"data":false,"message":""})");
    bool started = false;
    service.AppStart([&] { started = true; });
    ASSERT_TRUE(Settle());
    server.release();
    EXPECT_TRUE(started);
    EXPECT_EQ(server.seen("/api/v1/firebase/auth/user-1/user/data").size(), 1u);
    EXPECT_EQ(server.seen("/api/v1/inapp/user/info/set").size(), 1u) << "only the explicit write";

    EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::StartRankingScore_Success, 0), 0);
    EXPECT_FALSE(cloud.CurrentUser());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / DevServerCloud::kSessionFile));
    for (const auto& seen : server.seen()) EXPECT_NE(seen.path, "/etc/passwd");
  }
}

}  // namespace
}  // namespace zintara::online
