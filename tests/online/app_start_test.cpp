/*
 * Follows the start-up sequence of the backend client: check the account, call back, and for an
 * unknown account copy the old record across in the background. Two fake servers stand for the
 * development and release services, so a request sent to the wrong one is noticed. The check
 * decides whether the callback runs at all; the migration has no say in it and reports only
 * through the log and the backup write.
 */
#include <gtest/gtest.h>

#include "online/service_fixture.h"

namespace zintara::online {
namespace {

using testing::FakeBackend;

constexpr const char* kCheckPath = "/api/v1/inapp/user/check";
constexpr const char* kSetPath = "/api/v1/inapp/user/info/set";
// A readable answer without data, which leads to an empty backup being written and not to an
// error.
constexpr const char* kUnknown =
    R"({"result":"fail","code":404,"message":"not found","data":null})";

// Expects an id that is already percent-encoded and only joins the parts.
std::string OldPath(const std::string& encodedUid) {
  return "/api/v1/firebase/auth/" + encodedUid + "/user/data";
}

// The development switch is on: the account check and the backup write go
// to the development service, the migration read to the release one.
class AppStartTest : public ServiceTest {
 protected:
  AppServiceController& MakeDev() {
    ServiceSettings s = SettingsFor(server_.base());
    // The added slash has to be stripped by the client, or the migration path would start with
    // two.
    s.serviceUriRelease = release_.base() + "/";
    s.isDev = true;
    return Make(s);
  }

  FakeBackend release_;
};

TEST_F(AppStartTest, NobodySignedInCallsBackAtOnce) {
  userId_.clear();
  int called = 0;
  MakeDev().AppStart([&] { ++called; });
  // Checked before any pumping, so the callback must run inside AppStart itself.
  EXPECT_EQ(called, 1);
  EXPECT_EQ(http_.pending(), 0u);
  EXPECT_TRUE(log_.contains("error => AppserviceController.AppStart()"));
}

TEST_F(AppStartTest, AKnownAccountCallsBackWithoutMigrating) {
  server_.reply(kCheckPath, R"({"result":true,"data":true,"message":""})");
  int called = 0;
  auto& service = MakeDev();
  service.AppStart([&] { ++called; });
  EXPECT_EQ(called, 0);
  ASSERT_TRUE(PumpUntil([&] { return called > 0; }));
  // Keeps going after the callback, so a second call or an unwanted migration would show in the
  // checks below.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(release_.seen().empty());
  EXPECT_TRUE(server_.seen(kSetPath).empty());
}

TEST_F(AppStartTest, AFailedCheckNeverCallsBack) {
  // An HTTP error, a body that is not JSON, and two readable answers with result false. The last
  // has data true, so data must not count as a known account unless result is true as well.
  for (const FakeBackend::Reply& reply :
       {FakeBackend::Reply{.status = 503, .body = "{}"}, FakeBackend::Reply{.body = "busy"},
        FakeBackend::Reply{.body = R"({"result":false,"data":false,"message":"busy"})"},
        FakeBackend::Reply{.body = R"({"result":false,"data":true,"message":""})"}}) {
    server_.reply(kCheckPath, reply);
    int called = 0;
    MakeDev().AppStart([&] { ++called; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(release_.seen().empty());
  }
}

TEST_F(AppStartTest, AnUnknownAccountIsMigratedWithoutWaiting) {
  server_.reply(kCheckPath, R"({"result":true,"data":false,"message":""})");
  server_.reply(kSetPath, R"({"result":true})");
  // The held answer stops the migration halfway, which lets the test see that the callback does
  // not wait for it.
  release_.reply(OldPath("user-1"), {.body = kUnknown, .hold = true});
  int called = 0;
  auto& service = MakeDev();
  service.AppStart([&] { ++called; });
  ASSERT_TRUE(PumpUntil([&] { return called > 0; }));
  EXPECT_EQ(service.running(), 1u);  // the migration is still out

  release_.release();
  ASSERT_TRUE(PumpUntil([&] { return !server_.seen(kSetPath).empty(); }));
  ASSERT_TRUE(Settle());
  // Still one: finishing the migration does not call back again.
  EXPECT_EQ(called, 1);

  const auto old = release_.seen();
  ASSERT_EQ(old.size(), 1u);
  EXPECT_EQ(old[0].method, "GET");
  EXPECT_EQ(old[0].path, OldPath("user-1"));
  // The old service is read with a plain GET: no body and no content type, but the same secret as
  // the posts.
  EXPECT_EQ(old[0].body, "");
  EXPECT_EQ(old[0].secret, TestSecret());
  EXPECT_FALSE(old[0].contentType.has_value());

  const auto set = server_.seen(kSetPath);
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].body,
            R"({"package":"com.Brellin36.Zintara","token":"user-1","user_data":{"BestScore":0,)"
            R"("LastBackupDate":"01/01/0001 00:00:00"}})");
  EXPECT_EQ(set[0].secret, TestSecret());
}

TEST_F(AppStartTest, TheOldRecordDecidesWhatIsCarriedOver) {
  struct Case {
    const char* what;
    FakeBackend::Reply old;
    std::optional<std::string> userData;  // none: nothing is written
  };
  // ProviderId and Gems belong to the old record only. The write must leave them out and keep the
  // score and the date.
  const std::string found =
      R"({"result":"success","code":200,"message":"","data":{"token":"user-1","user_data":)"
      R"({"BestScore":321,"ProviderId":"google.com","LastBackupDate":"03/04/2021 05:06:07",)"
      R"("Gems":9}}})";
  // A readable answer leads to a write, with zero and the earliest date when there is no user data
  // or the result is not "success"; the score of 5 is dropped for that reason. An answer that
  // fails or cannot be decoded writes nothing. The 500 case reuses the good body, so the status
  // alone decides.
  const Case cases[] = {
      {"found", {.body = found}, R"({"BestScore":321,"LastBackupDate":"03/04/2021 05:06:07"})"},
      {"no user data",
       {.body = R"({"result":"success","code":200,"message":"","data":{"token":"user-1",)"
                R"("user_data":null}})"},
       R"({"BestScore":0,"LastBackupDate":"01/01/0001 00:00:00"})"},
      {"not success",
       {.body = R"({"result":"fail","code":500,"message":"","data":{"token":"user-1",)"
                R"("user_data":{"BestScore":5,"ProviderId":"","LastBackupDate":)"
                R"("01/01/2020 00:00:00"}}})"},
       R"({"BestScore":0,"LastBackupDate":"01/01/0001 00:00:00"})"},
      {"server error", {.status = 500, .body = found}, std::nullopt},
      {"not JSON", {.body = "<h1>moved</h1>"}, std::nullopt},
      {"empty", {.body = ""}, std::nullopt},
  };
  server_.reply(kCheckPath, R"({"result":true,"data":false,"message":""})");
  server_.reply(kSetPath, R"({"result":true})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeBackend release;
    release.reply(OldPath("user-1"), c.old);
    ServiceSettings s = SettingsFor(server_.base());
    s.serviceUriRelease = release.base();
    s.isDev = true;
    auto& service = Make(s);
    // server_ is shared by the cases and its requests add up, so each case is measured against the
    // count before it.
    const std::size_t before = server_.seen(kSetPath).size();
    log_.clear();
    bool called = false;
    service.AppStart([&] { called = true; });
    // Waits for the old record to be read and for nothing to be left pending, so a write that
    // follows the read has finished too.
    ASSERT_TRUE(PumpUntil([&] { return release.seen().size() == 1 && http_.pending() == 0; }));
    EXPECT_TRUE(called);
    const auto set = server_.seen(kSetPath);
    if (!c.userData) {
      EXPECT_EQ(set.size(), before);
      continue;
    }
    ASSERT_EQ(set.size(), before + 1);
    EXPECT_NE(set.back().body.find(R"("user_data":)" + *c.userData), std::string::npos)
        << set.back().body;
  }
  // The log is cleared in each round, so this line comes from the last case, the empty body.
  EXPECT_TRUE(log_.contains("GetBeforeData"));
}

TEST_F(AppStartTest, MigrationErrorsAreLoggedWithTheirText) {
  server_.reply(kCheckPath, R"({"result":true,"data":false})");
  release_.reply(OldPath("user-1"), {.status = 500, .body = "{}"});
  MakeDev().AppStart([] {});
  ASSERT_TRUE(PumpUntil([&] { return !release_.seen().empty() && http_.pending() == 0; }));
  EXPECT_TRUE(log_.contains(
      "error => AppServiceController.GetBeforeData() / errormessage: HTTP status 500"))
      << log_.text();
  EXPECT_TRUE(server_.seen(kSetPath).empty());
}

TEST_F(AppStartTest, TheUserIdStaysOnePathSegment) {
  // Every reserved character must be encoded, the dots included: ".." becomes "%2E%2E" and "/"
  // becomes "%2F". Left as they are, they could climb out of the path, add segments, or start a
  // query or fragment.
  userId_ = "../a/b?c#d";
  server_.reply(kCheckPath, R"({"result":true,"data":false})");
  MakeDev().AppStart([] {});
  ASSERT_TRUE(PumpUntil([&] { return !release_.seen().empty(); }));
  EXPECT_EQ(release_.seen()[0].target, OldPath("%2E%2E%2Fa%2Fb%3Fc%23d"));
}

}  // namespace
}  // namespace zintara::online
