// The web pages the game's web views show.

#include <gtest/gtest.h>

#include "devserver/html.h"
#include "support/dev_server_fixture.h"

namespace zintara::devserver {
namespace {

using testing::Answer;
using testing::at;
using testing::json;
using testing::RunningServer;
using zintara::testing::TempDir;

// Both paths end in a slash so that a user id can be appended; with nothing appended the page is
// the signed-out one.
constexpr const char* kRanking = "/rankingList/com.Brellin36.Zintara/";
constexpr const char* kMyPage = "/myPageForm/com.Brellin36.Zintara/";

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}
int count(const std::string& text, const std::string& part) {
  int n = 0;
  // Goes on one character after each hit, so overlapping matches would count separately: "aa" is
  // found twice in "aaa".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The HTML of one data-panel section of the ranking page.
std::string panel(const std::string& page, const std::string& name) {
  const auto begin = page.find("data-panel=\"" + name + "\"");
  // An empty result means that the page has no such section, which the ranking test checks before
  // it looks inside.
  if (begin == std::string::npos) return {};
  return page.substr(begin, page.find("</section>", begin) - begin);
}

// Records one finished run: it starts at the given time and ends five minutes later. The server's
// clock is moved before each request. A failed check ends only this helper, not the test that
// called it.
void play(RunningServer& server, const std::string& token, int start, int end, LocalSeconds when) {
  const json run{{"token", token},
                 {"package", "p"},
                 {"score", start},
                 {"RunTimePlatform", "Android"},
                 {"appVersion", "1"}};
  server.clock().set(when);
  ASSERT_EQ(server.post("/api/v1/ranking/user/start", run).parsed()["reason"], "success");
  // The end request repeats the start request's fields; only the score differs.
  json finish = run;
  finish["score"] = end;
  server.clock().set(when + std::chrono::minutes{5});
  ASSERT_EQ(server.post("/api/v1/ranking/user/end", finish).parsed()["reason"], "success");
}

TEST(DevServerHtml, EscapesMarkupAndQuotes) {
  // Each character is escaped once: the & of a new entity must not be escaped again, or the first
  // one would come out as &amp;lt;.
  EXPECT_EQ(escape_html("<a href=\"x\">Tom & 'Jo'</a>"),
            "&lt;a href=&quot;x&quot;&gt;Tom &amp; &#39;Jo&#39;&lt;/a&gt;");
  // The & inside the value has to be encoded, or it would begin another parameter. The é takes two
  // bytes in UTF-8, so it gives two escapes, %C3%A9.
  EXPECT_EQ(query_string({{"lang", "ko"}, {"v", "1.0 &<\"é"}}), "lang=ko&v=1.0%20%26%3C%22%C3%A9");
}

TEST(DevServerPages, SignInButtonOnlyWithoutAUserId) {
  TempDir dir;
  RunningServer server(dir);
  for (const char* base : {kRanking, kMyPage}) {
    for (const std::string uid : {"", "u1"}) {
      // The nullptr means that no secret is sent: these pages answer without one.
      const Answer page = server.get(
          std::string(base) + uid + "?lang=en&RuntimePlatform=Android&appVersion=1.0", nullptr);
      ASSERT_EQ(page.status, 200) << base << uid;
      EXPECT_TRUE(has(page.body, "data-message=\"close\"")) << base << uid;
      // Compares two truth values, so one line checks that the button is there without a uid and
      // absent with one.
      EXPECT_EQ(has(page.body, "data-message=\"clicklogin\""), uid.empty()) << base << uid;
      EXPECT_TRUE(has(page.body, "window.webkit.messageHandlers")) << base;
    }
  }
}

TEST(DevServerPages, KoreanOnlyForKo) {
  TempDir dir;
  RunningServer server(dir);
  // Each path comes with a text that must appear in its own language only.
  struct Case {
    std::string path;
    const char* korean;
    const char* english;
  };
  const std::vector<Case> cases = {{kRanking, "랭킹", "Ranking"},
                                   {std::string(kMyPage) + "u1", "최고 점수", "Best score"},
                                   {"/notice/4", "오늘 하루 보지 않기", "show today"}};
  for (const auto& c : cases) {
    const std::string ko = server.get(c.path + "?lang=ko", nullptr).body;
    const std::string en = server.get(c.path + "?lang=en", nullptr).body;
    // French stands for a language without its own texts and gets the English ones.
    const std::string other = server.get(c.path + "?lang=fr", nullptr).body;
    EXPECT_TRUE(has(ko, c.korean) && !has(ko, c.english)) << c.path;
    EXPECT_TRUE(has(en, c.english) && !has(en, c.korean)) << c.path;
    EXPECT_TRUE(has(other, c.english)) << c.path;
  }
}

TEST(DevServerPages, HostileValuesAreEscaped) {
  TempDir dir;
  RunningServer server(dir);
  // Decodes to a script element followed by an ampersand and a single quote, so all five
  // characters that need escaping in HTML occur.
  const std::string hostile_path = "%3Cscript%3Ealert(%22x%22)%3C%2Fscript%3E%26%27";
  const std::string escaped = "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&amp;&#39;";
  for (const char* base : {kRanking, kMyPage}) {
    // Each parameter aims at another spot: lang would close an attribute and open a tag,
    // appVersion brings a whole element, and auto would end a quoted script string and call a
    // function.
    const Answer page = server.get(std::string(base) + hostile_path +
                                       "?lang=%22%3E%3Cb%3E&appVersion=%3Cimg%20src%3Dx%3E"
                                       "&auto=%27);alert(1)//",
                                   nullptr);
    ASSERT_EQ(page.status, 200) << base;
    EXPECT_FALSE(has(page.body, "<script>alert")) << base;
    EXPECT_FALSE(has(page.body, "<img src=x>")) << base;
    EXPECT_FALSE(has(page.body, "\"><b>")) << base;
    // Escaping leaves this text as it is, since it has none of the special characters. The page
    // passes only if the unknown auto value is left out altogether. The script from the path does
    // not match, because its argument is a quoted x.
    EXPECT_FALSE(has(page.body, "alert(1)")) << base;
    EXPECT_TRUE(has(page.body, escaped)) << base;
    EXPECT_TRUE(has(page.body, "&lt;img src=x&gt;")) << base;
    // A uid, even a strange one, means someone is signed in.
    EXPECT_FALSE(has(page.body, "data-message=\"clicklogin\"")) << base;
  }
}

TEST(DevServerPages, RankingHighlightsThePlayersOwnBestRun) {
  TempDir dir;
  RunningServer server(dir);
  play(server, "alice", 1, 40, at(2024, 3, 12, 10));
  play(server, "alice", 1, 25, at(2024, 3, 12, 11));
  play(server, "bob", 1, 90, at(2024, 3, 13, 10));
  // Last week, same month: only in the monthly table.
  play(server, "carol", 100, 150, at(2024, 3, 5, 10));
  // The last run left the clock on 5 March, in the week before; it has to be moved to 14 March for
  // the weekly table to cover the runs of the 12th and 13th.
  server.clock().set(at(2024, 3, 14, 12));

  const std::string page = server.get(std::string(kRanking) + "alice?lang=en", nullptr).body;
  const std::string weekly = panel(page, "weekly");
  const std::string monthly = panel(page, "monthly");
  ASSERT_FALSE(weekly.empty());
  ASSERT_FALSE(monthly.empty());
  // Alice has two runs in this week, but only one row may be marked as hers.
  EXPECT_EQ(count(weekly, "<tr class=\"me\">"), 1);
  EXPECT_EQ(count(monthly, "<tr class=\"me\">"), 1);
  // One row per player, best score first; the player's row holds their best.
  EXPECT_TRUE(has(weekly, ">90<") && has(weekly, ">40<") && !has(weekly, ">25<"));
  // The position in the HTML stands for the order of the rows, so 90 must be found before 40.
  EXPECT_LT(weekly.find(">90<"), weekly.find(">40<"));
  const auto me = weekly.find("<tr class=\"me\">");
  // Cuts out the marked row up to its end tag, so the 40 has to be in that row and not just
  // somewhere in the table.
  EXPECT_TRUE(has(weekly.substr(me, weekly.find("</tr>", me) - me), ">40<"));
  EXPECT_FALSE(has(weekly, ">150<"));
  EXPECT_LT(monthly.find(">150<"), monthly.find(">90<"));

  // Without a uid the table is still filled, but no row is marked.
  const std::string anonymous = server.get(kRanking, nullptr).body;
  EXPECT_EQ(count(anonymous, "<tr class=\"me\">"), 0);
  EXPECT_TRUE(has(panel(anonymous, "weekly"), ">90<"));
}

TEST(DevServerPages, MyPageShowsBackupAndRecentRuns) {
  TempDir dir;
  RunningServer server(dir);
  // The backed-up best of 321 is not the score of any run below, so the page can only have it from
  // this stored data.
  server.post("/api/v1/inapp/user/info/set",
              json{{"package", "p"},
                   {"token", "alice"},
                   {"user_data", {{"BestScore", 321}, {"LastBackupDate", "03/01/2024 08:00:00"}}}});
  play(server, "alice", 1, 44, at(2024, 3, 12, 10));
  play(server, "alice", 100, 133, at(2024, 3, 12, 11));
  play(server, "bob", 1, 99, at(2024, 3, 12, 12));

  const std::string page = server.get(std::string(kMyPage) + "alice?lang=en", nullptr).body;
  EXPECT_TRUE(has(page, ">321<"));
  EXPECT_TRUE(has(page, "03/01/2024 08:00:00"));
  EXPECT_TRUE(has(page, ">44<") && has(page, ">133<"));
  EXPECT_LT(page.find(">133<"), page.find(">44<"));  // newest first
  // Bob's run has the same package, so the list must be filtered by user as well.
  EXPECT_FALSE(has(page, ">99<"));

  // A user the server has never seen gets a page that says there is no backup.
  const std::string fresh = server.get(std::string(kMyPage) + "nobody?lang=en", nullptr).body;
  EXPECT_TRUE(has(fresh, "No backup yet"));
}

TEST(DevServerPages, NoticePageSendsEveryNoticeMessage) {
  TempDir dir;
  RunningServer server(dir);
  const Answer page = server.get("/notice/15", nullptr);
  ASSERT_EQ(page.status, 200);
  // The page must offer a control for each of these messages.
  for (const char* message : {"close", "today_close", "today_open", "open_url"}) {
    EXPECT_TRUE(has(page.body, std::string("data-message=\"") + message + "\"")) << message;
  }
  EXPECT_EQ(server.get("/notice/abc", nullptr).status, 404);
  // Ten digits are refused although this number would still fit a 32-bit int.
  EXPECT_EQ(server.get("/notice/1234567890", nullptr).status, 404);
}

TEST(DevServerPages, TestSwitchesForTheWebView) {
  TempDir dir;
  RunningServer server(dir);
  for (const std::string& path :
       {std::string(kRanking), std::string(kMyPage) + "u1", std::string("/notice/2")}) {
    EXPECT_TRUE(
        has(server.get(path + "?auto=today_close", nullptr).body, "data-auto=\"today_close\""))
        << path;
    // Without the parameter the attribute is missing entirely, not merely empty.
    EXPECT_FALSE(has(server.get(path, nullptr).body, "data-auto=\"")) << path;
  }
  const std::string history =
      server.get(std::string(kRanking) + "u1?lang=ko&auto_history=1&auto=close", nullptr).body;
  // The address keeps lang, drops both auto parameters and adds the tab. Its & appears as &amp;
  // because it stands inside an HTML attribute.
  EXPECT_TRUE(has(history, "data-history-url=\"?lang=ko&amp;tab=monthly\""));
  EXPECT_TRUE(has(history, "data-auto=\"close\""));
  EXPECT_FALSE(has(server.get(kRanking, nullptr).body, "data-history-url=\""));
}

}  // namespace
}  // namespace zintara::devserver
