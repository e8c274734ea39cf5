// The development server's cloud stand-in under /cloud/v1: health, sign-in
// with account names, session restore and sign-out, remote values from the
// file, analytics events, all behind the client secret.

#include <gtest/gtest.h>

#include <fstream>

#include "devserver/store.h"
#include "support/dev_server_fixture.h"

namespace zintara::devserver {
namespace {

using testing::json;
using testing::RunningServer;
using testing::ThreadSafeLog;
using zintara::testing::TempDir;

constexpr const char* kSignIn = "/cloud/v1/auth/signin";
constexpr const char* kSession = "/cloud/v1/auth/session";
constexpr const char* kSignOut = "/cloud/v1/auth/signout";
constexpr const char* kRemote = "/cloud/v1/remoteconfig";

json signin(const std::string& provider, const std::string& account) {
  return {{"provider", provider}, {"account", account}};
}

// Calls that name no secret get the fixture's default, which the server accepts; the loop then
// overrides it.
TEST(DevServerCloud, EveryRouteNeedsTheSecret) {
  TempDir dir;
  RunningServer server(dir);
  EXPECT_EQ(server.get("/cloud/v1/health").status, 200);
  // The cast gives both list elements the type const char*; a bare nullptr has a type of its own,
  // and the list's element type could not be deduced.
  for (const char* secret : {static_cast<const char*>(nullptr), "wrong"}) {
    EXPECT_EQ(server.get("/cloud/v1/health", secret).status, 401);
    EXPECT_EQ(server.get(kRemote, secret).status, 401);
    EXPECT_EQ(server.post(kSignIn, signin("google.com", "player"), secret).status, 401);
    EXPECT_EQ(server.post("/cloud/v1/events", json{{"name", "x"}, {"time", ""}}, secret).status,
              401);
  }
  // The refused posts must leave no trace: the secret is checked before an event is stored.
  EXPECT_TRUE(server.server().store().cloud_events().empty());
}

TEST(DevServerCloud, OneUserPerAccountNameWithItsLinkedProviders) {
  TempDir dir;
  // Built before the server and so destroyed after it, which lets it cover the server's whole
  // life.
  ThreadSafeLog log;
  RunningServer server(dir);
  const json google = server.post(kSignIn, signin("google.com", "player")).parsed();
  ASSERT_TRUE(google.is_object()) << google;
  const std::string uid = google["uid"];
  EXPECT_FALSE(uid.empty());
  EXPECT_EQ(google["providers"], json::array({"google.com"}));
  // The account name alone decides the user. Signing in as "player" through a second provider
  // gives the same uid, adds that provider to the list and opens a new session.
  const json apple = server.post(kSignIn, signin("apple.com", "player")).parsed();
  EXPECT_EQ(apple["uid"], uid);
  EXPECT_NE(apple["session"], google["session"]);
  EXPECT_EQ(apple["providers"], json::array({"google.com", "apple.com"}));
  // Signing in again with a linked provider neither repeats it nor changes the order.
  const json again = server.post(kSignIn, signin("google.com", "player")).parsed();
  EXPECT_EQ(again["providers"], json::array({"google.com", "apple.com"}));
  const json other = server.post(kSignIn, signin("google.com", "other")).parsed();
  EXPECT_NE(other["uid"], uid);
  EXPECT_FALSE(log.contains(google["session"].get<std::string>())) << "a session was logged";

  // An unknown provider, an empty account, path characters in the account, a number in place of
  // text and a body that is no object are all answered with 400.
  for (const json& body : {signin("facebook.com", "player"), signin("google.com", ""),
                           signin("google.com", "../x"), json{{"provider", 5}}, json::array()}) {
    EXPECT_EQ(server.post(kSignIn, body).status, 400) << body;
  }
}

TEST(DevServerCloud, SessionsAreRestoredUntilSignedOut) {
  TempDir dir;
  RunningServer server(dir);
  const json first = server.post(kSignIn, signin("apple.com", "player")).parsed();
  // The same token is used for restore, sign-out and the second restore, so the 401 can only come
  // from the sign-out.
  const json session = {{"session", first["session"]}};
  const auto restored = server.post(kSession, session);
  ASSERT_EQ(restored.status, 200);
  EXPECT_EQ(restored.parsed()["uid"], first["uid"]);
  EXPECT_EQ(restored.parsed()["providers"], json::array({"apple.com"}));
  EXPECT_EQ(server.post(kSignOut, session).status, 200);
  EXPECT_EQ(server.post(kSession, session).status, 401);
  // An empty token has the right type but matches no session, hence 401; a number is a malformed
  // request, hence 400.
  EXPECT_EQ(server.post(kSession, json{{"session", ""}}).status, 401);
  EXPECT_EQ(server.post(kSession, json{{"session", 3}}).status, 400);
}

TEST(DevServerCloud, RemoteValuesComeFromTheFileReadPerRequest) {
  TempDir dir;
  const auto file = dir / "remote.json";
  // Only the path is set here; the file does not exist yet when the server starts.
  RunningServer server(dir, [&](DevServerOptions& o) { o.remote_config_file = file; });
  struct Case {
    const char* content;  // nullptr: no file
    json answer;
  };
  // All answers are strings, flags and lists included, and these stand in for a missing or
  // unusable file.
  const json defaults = {
      {"IsReviveFeature", "False"}, {"IsBackUpFeature", "False"}, {"MoreGames", "[]"}};
  // One server answers all five cases, so values kept from an earlier request would fail the later
  // ones. A JSON true becomes "True", while the string "true" passes unchanged. An array is turned
  // into its JSON text, and a key left out gets its default, as IsReviveFeature does in the last
  // case.
  for (const Case& c :
       {Case{nullptr, defaults}, Case{"{broken", defaults}, Case{"[1]", defaults},
        Case{R"({"IsReviveFeature":true,"IsBackUpFeature":"true","MoreGames":[{"IsActive":true}]})",
             {{"IsReviveFeature", "True"},
              {"IsBackUpFeature", "true"},
              {"MoreGames", R"([{"IsActive":true}])"}}},
        Case{R"({"IsBackUpFeature":false,"MoreGames":"raw text"})",
             {{"IsReviveFeature", "False"},
              {"IsBackUpFeature", "False"},
              {"MoreGames", "raw text"}}}}) {
    // Does nothing when the file is already gone, as in the first round.
    std::filesystem::remove(file);
    // The stream is a temporary, closed and flushed at the end of this statement, so the request
    // below reads the full content.
    if (c.content) std::ofstream(file) << c.content;
    const auto answer = server.get(kRemote);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.parsed(), c.answer) << (c.content ? c.content : "no file");
  }
}

TEST(DevServerCloud, EventsAreStored) {
  TempDir dir;
  RunningServer server(dir);
  EXPECT_EQ(server
                .post("/cloud/v1/events",
                      json{{"name", "TitleSceneBtn_Play"}, {"time", "2024-03-13T12:00:00Z"}})
                .status,
            200);
  EXPECT_EQ(server.post("/cloud/v1/events", json{{"name", ""}, {"time", ""}}).status, 400);
  // A name of 101 characters is refused just like an empty one.
  EXPECT_EQ(
      server.post("/cloud/v1/events", json{{"name", std::string(101, 'x')}, {"time", ""}}).status,
      400);
  const auto events = server.server().store().cloud_events();
  // Only the accepted event is in the store; the two refused ones were not added. Its time is kept
  // as the text that was sent.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "TitleSceneBtn_Play");
  EXPECT_EQ(events[0].time, "2024-03-13T12:00:00Z");
}

}  // namespace
}  // namespace zintara::devserver
