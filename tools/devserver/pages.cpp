/*
 * Builds the HTML pages and registers their GET routes. On the user pages a handler takes the user
 * id from the path, turns away an overlong one, reads the query into a PageRequest and passes it
 * to a page builder, whose finished document goes to send_page. The builders join fragments from
 * small helpers: text from a request, the store or the text table goes through escape_html as it
 * enters the body, while a helper's result is already HTML and must not be escaped again. Nothing
 * is kept between requests.
 */
#include "devserver/pages.h"

#include <httplib.h>

#include <optional>
#include <string>

#include "devserver/html.h"
#include "devserver/page_texts.h"
#include "devserver/store.h"
#include "devserver/user_id.h"

namespace zintara::devserver {

namespace {

constexpr int kRankingRows = 50;
constexpr int kRecentRuns = 10;
// Longest user id accepted from an address, in bytes: 256 pass, 257 are answered with status 400.
constexpr std::size_t kMaxPathUserId = 256;

// What every page reads from its address.
struct PageRequest {
  std::string uid;  // empty when nobody is signed in
  bool korean = false;
  std::string platform, app_version;
  // Empty unless the query's "auto" text passed valid_auto_message.
  std::string auto_message;
  bool auto_history = false;
  std::string tab;

  const PageTexts& texts() const { return page_texts(korean); }
  // The query of this page again, with another tab and without the
  // one-off test switches.
  std::string query_with_tab(const std::string& other_tab) const {
    // The result starts with "?", so a browser resolves it against the current path and the user
    // id in that path is kept.
    std::vector<std::pair<std::string, std::string>> params{{"lang", korean ? "ko" : "en"}};
    if (!platform.empty()) params.emplace_back("RuntimePlatform", platform);
    if (!app_version.empty()) params.emplace_back("appVersion", app_version);
    params.emplace_back("tab", other_tab);
    return "?" + query_string(params);
  }
};

// Turns the query into known values: a missing parameter reads as empty, a language other than
// "ko" means English, and a tab other than "monthly" means weekly.
PageRequest read_page_request(const httplib::Request& req, std::string uid) {
  PageRequest page;
  page.uid = std::move(uid);
  page.korean = req.get_param_value("lang") == "ko";
  page.platform = req.get_param_value("RuntimePlatform");
  page.app_version = req.get_param_value("appVersion");
  const std::string auto_message = req.get_param_value("auto");
  // A text that fails the check is dropped without an error, and the page is served as if it had
  // not been sent.
  if (valid_auto_message(auto_message)) page.auto_message = auto_message;
  page.auto_history = req.get_param_value("auto_history") == "1";
  page.tab = req.get_param_value("tab") == "monthly" ? "monthly" : "weekly";
  return page;
}

void send_page(httplib::Response& res, int status, const std::string& html) {
  res.status = status;
  // Keeps browsers from storing the page, so a reload shows the current scores.
  res.set_header("Cache-Control", "no-store");
  res.set_content(html, "text/html; charset=utf-8");
}

// Shortens other players' ids for the table: 10 bytes are shown whole, while 11 become the first 8
// and an ellipsis.
std::string player_label(const std::string& token) {
  return token.size() <= 10 ? token : token.substr(0, 8) + "…";
}

std::string header_bar(const std::string& title, const PageTexts& t) {
  // The page script sends the data-message text to the game when the button is clicked, so these
  // values are part of the interface with the game.
  return "<header class=\"bar\"><h1>" + escape_html(title) +
         "</h1><button type=\"button\" class=\"close\" data-message=\"close\">" +
         escape_html(t.close) + "</button></header>\n";
}

std::string sign_in_card(const char* prompt, const PageTexts& t) {
  return std::string("<section class=\"card signin\"><p>") + escape_html(prompt) +
         "</p><button type=\"button\" class=\"cta\" data-message=\"clicklogin\">" +
         escape_html(t.sign_in) + "</button></section>\n";
}

std::string footer(const PageRequest& page) {
  std::string line;
  if (!page.uid.empty()) line += escape_html(page.texts().account) + " " + escape_html(page.uid);
  // Empty parts are skipped, and the separator is added only when something already stands on the
  // line, so it never leads or trails.
  for (const std::string* part : {&page.platform, &page.app_version}) {
    if (part->empty()) continue;
    if (!line.empty()) line += " · ";
    line += escape_html(*part);
  }
  return line.empty() ? std::string() : "<footer class=\"meta\">" + line + "</footer>\n";
}

// A uid the store can hold; other texts are shown but never match a row.
bool can_look_up(const PageRequest& page) {
  return valid_user_id(page.uid);
}

// Renders one period's table. Both panels are always in the page and the one not chosen is only
// hidden, which lets the script switch tabs without a request. The name must match the data-tab of
// its link.
std::string ranking_panel(const char* name, const std::string& heading, const Period& period,
                          const PageRequest& page, Store& store) {
  const PageTexts& t = page.texts();
  std::string html = std::string("<section class=\"card") + (page.tab == name ? "" : " hidden") +
                     "\" data-panel=\"" + name + "\"><h2>" + escape_html(heading) + "</h2>\n";
  const auto rows = store.best_runs(period, kRankingRows);
  // Tells the block after the table whether the player's own row has already been shown.
  bool me_listed = false;
  if (rows.empty()) {
    html += "<p class=\"empty\">" + escape_html(t.no_runs) + "</p>\n";
  } else {
    html += "<table><thead><tr><th>" + escape_html(t.rank) + "</th><th>" + escape_html(t.player) +
            "</th><th class=\"num\">" + escape_html(t.score) + "</th></tr></thead><tbody>\n";
    int rank = 0;
    for (const auto& row : rows) {
      // The rank is just the position in the store's result, so equal scores still get different
      // ranks.
      ++rank;
      // The player's own row is marked and labelled with the word for "you" instead of the id.
      const bool me = can_look_up(page) && row.token == page.uid;
      me_listed = me_listed || me;
      html += me ? "<tr class=\"me\">" : "<tr>";
      html += "<td><span class=\"rank rank-" + std::to_string(rank) + "\">" + std::to_string(rank) +
              "</span></td><td class=\"player\">" +
              escape_html(me ? std::string(t.you) : player_label(row.token)) +
              "</td><td class=\"num score\">" + std::to_string(row.score) + "</td></tr>\n";
    }
    html += "</tbody></table>\n";
  }
  // A player outside the listed rows, say in 51st place, still sees their best score of the
  // period, in a table of its own and without a rank. Someone with no run in the period gets
  // nothing extra.
  if (can_look_up(page) && !me_listed) {
    if (const auto mine = store.best_run_of(page.uid, period)) {
      html += "<table><tbody><tr class=\"me\"><td>" + escape_html(t.your_best) +
              "</td><td class=\"num score\">" + std::to_string(mine->score) +
              "</td></tr></tbody></table>\n";
    }
  }
  return html + "</section>\n";
}

// Takes the time as an argument so that the week and the month are derived from the same instant,
// even when a request falls on midnight.
std::string ranking_page(const PageRequest& page, Store& store, LocalSeconds now) {
  const PageTexts& t = page.texts();
  const Period week = week_of(now);
  const Period month = month_of(now);
  std::string body = "<main class=\"page\">\n" + header_bar(t.ranking_title, t);
  body += "<nav class=\"tabs\">";
  for (const auto& [name, label] :
       {std::pair{"weekly", t.weekly}, std::pair{"monthly", t.monthly}}) {
    body += std::string("<a class=\"tab") + (page.tab == name ? " is-active" : "") +
            "\" data-tab=\"" + name + "\" href=\"" + escape_html(page.query_with_tab(name)) +
            "\">" + escape_html(label) + "</a>";
  }
  body += "</nav>\n";
  // The period's end is exclusive, so one day is taken off to show the Sunday: 2024-05-13 to
  // 2024-05-19 rather than the 20th. The first 10 characters of the display text are the date, and
  // the first 7, used for the month, are the year and month.
  const std::string week_heading = format_display(week.begin).substr(0, 10) + " – " +
                                   format_display(week.end - std::chrono::days{1}).substr(0, 10);
  body += ranking_panel("weekly", week_heading, week, page, store);
  body += ranking_panel("monthly", format_display(month.begin).substr(0, 7), month, page, store);
  if (page.uid.empty()) body += sign_in_card(t.ranking_sign_in_prompt, t);
  body += footer(page) + "</main>";

  PageFrame frame{t.ranking_title, page.korean, page.auto_message, {}};
  // Only this page uses the auto_history switch, since it is the only one with tabs.
  if (page.auto_history) frame.history_url = page.query_with_tab("monthly");
  return render_page(frame, body);
}

// One tile of the statistics grid. The extra text is added to the class attribute unescaped and
// needs its own leading space, as in " wide".
std::string stat(const char* label, const std::string& value, const char* extra = "") {
  return std::string("<div class=\"stat") + extra + "\"><div class=\"label\">" +
         escape_html(label) + "</div><div class=\"value\">" + escape_html(value) + "</div></div>";
}

std::string my_page(const PageRequest& page, Store& store, LocalSeconds now) {
  const PageTexts& t = page.texts();
  std::string body = "<main class=\"page\">\n" + header_bar(t.my_page_title, t);
  if (page.uid.empty()) {
    body += sign_in_card(t.my_page_sign_in_prompt, t);
  } else {
    // These stay empty for an id the store cannot hold. The page then shows dashes and the "no
    // backup" text rather than an error or the sign-in card, which is kept for an empty id.
    std::optional<Backup> backup;
    std::optional<RankedRun> week_best, month_best;
    std::vector<Run> runs;
    if (can_look_up(page)) {
      backup = store.backup_of(page.uid);
      week_best = store.best_run_of(page.uid, week_of(now));
      month_best = store.best_run_of(page.uid, month_of(now));
      runs = store.recent_runs(page.uid, kRecentRuns);
    }
    // A best score of 0 is shown as "0"; the dash means that there was no run at all.
    auto score_or_dash = [](const std::optional<RankedRun>& r) {
      return r ? std::to_string(r->score) : std::string("–");
    };
    body += "<section class=\"card\"><div class=\"stats\">";
    body += stat(t.best_score, backup ? std::to_string(backup->best_score) : "–", " wide");
    body += stat(t.week_best, score_or_dash(week_best));
    body += stat(t.month_best, score_or_dash(month_best));
    // Written out instead of using stat, because the value needs the additional "small" class.
    body += "<div class=\"stat wide\"><div class=\"label\">" + escape_html(t.last_backup) +
            "</div><div class=\"value small\">" +
            escape_html(backup ? backup->last_backup_date : std::string(t.no_backup)) +
            "</div></div>";
    body += "</div></section>\n";
    body += "<section class=\"card\"><h2>" + escape_html(t.recent_runs) + "</h2>\n";
    if (runs.empty()) {
      body += "<p class=\"empty\">" + escape_html(t.no_runs) + "</p>\n";
    } else {
      body += "<table><thead><tr><th>" + escape_html(t.date) + "</th><th class=\"num\">" +
              escape_html(t.score) + "</th></tr></thead><tbody>\n";
      for (const auto& run : runs) {
        // A run is dated by its end, not its start.
        body += "<tr><td>" + escape_html(format_display(run.ended_at)) +
                "</td><td class=\"num\"><span class=\"score\">" + std::to_string(run.end_score) +
                "</span> <span class=\"empty\">(" + escape_html(t.started_at_turn) + " " +
                std::to_string(run.start_score) + ")</span></td></tr>\n";
      }
      body += "</tbody></table>\n";
    }
    body += "</section>\n";
  }
  body += footer(page) + "</main>";
  return render_page({t.my_page_title, page.korean, page.auto_message, {}}, body);
}

// The id only appears in the title; any number the route accepts gets the same page.
std::string notice_page(const std::string& id, const PageRequest& page) {
  const PageTexts& t = page.texts();
  const std::string title = std::string(t.notice_title) + " " + id;
  std::string body = "<main class=\"notice\">\n" + header_bar(title, t);
  body +=
      "<section class=\"card\"><div class=\"bricks\">"
      "<span style=\"background:#f39e74\">3</span><span style=\"background:#fa6f62\">7</span>"
      "<span style=\"background:#ff4052\">12</span><span class=\"ball\"></span></div>";
  body += "<p>" + escape_html(t.notice_body) + "</p></section>\n";
  body += "<div class=\"actions\">";
  body += "<button type=\"button\" class=\"cta\" data-message=\"open_url\">" +
          escape_html(t.open_link) + "</button>";
  body += "<button type=\"button\" data-message=\"today_close\">" + escape_html(t.today_close) +
          "</button>";
  body += "<button type=\"button\" data-message=\"today_open\">" + escape_html(t.today_open) +
          "</button>";
  body += "</div>\n</main>";
  return render_page({title, page.korean, page.auto_message, {}}, body);
}

std::string index_page(const PageRequest& page) {
  const PageTexts& t = page.texts();
  // The links carry only the language. Their paths end without a user id, so they open the
  // signed-out views.
  const std::string q = "?" + query_string({{"lang", page.korean ? "ko" : "en"}});
  std::string body = "<main class=\"page\">\n<header class=\"bar\"><h1>" +
                     escape_html(t.index_title) + "</h1></header>\n<section class=\"card\">";
  body += "<p><a class=\"tab\" href=\"/rankingList/com.Brellin36.Zintara/" + escape_html(q) +
          "\">" + escape_html(t.ranking_title) + "</a></p>";
  body += "<p><a class=\"tab\" href=\"/myPageForm/com.Brellin36.Zintara/" + escape_html(q) + "\">" +
          escape_html(t.my_page_title) + "</a></p>";
  body += "<p><a class=\"tab\" href=\"/notice/1" + escape_html(q) + "\">" +
          escape_html(t.notice_title) + "</a></p>";
  body += "</section>\n</main>";
  return render_page({t.index_title, page.korean, page.auto_message, {}}, body);
}

// Returns true when it has already sent the 400 page, in which case the handler must return
// without writing another answer. The page does not repeat the id.
bool uid_too_long(const std::string& uid, httplib::Response& res) {
  if (uid.size() <= kMaxPathUserId) return false;
  send_page(res, 400,
            render_page({"400", false, {}, {}}, "<main class=\"page\"><h1>400</h1></main>"));
  return true;
}

}  // namespace

// The handlers copy the context, but the store is reached through a pointer, so it must outlive
// the server's use of these routes. The clock is asked once per request.
void add_page_routes(httplib::Server& server, const PageContext& context) {
  server.Get(R"(/rankingList/com\.Brellin36\.Zintara/(.*))",
             [context](const httplib::Request& req, httplib::Response& res) {
               // The group may match nothing; an empty id is how a signed-out player's request
               // looks.
               const std::string uid = req.matches[1];
               if (uid_too_long(uid, res)) return;
               const PageRequest page = read_page_request(req, uid);
               send_page(res, 200, ranking_page(page, *context.store, context.clock()));
             });
  server.Get(R"(/myPageForm/com\.Brellin36\.Zintara/(.*))",
             [context](const httplib::Request& req, httplib::Response& res) {
               const std::string uid = req.matches[1];
               if (uid_too_long(uid, res)) return;
               const PageRequest page = read_page_request(req, uid);
               send_page(res, 200, my_page(page, *context.store, context.clock()));
             });
  // The pattern admits one to nine digits, so the id in the title is always a plain number. There
  // is no user on this page, hence the empty id.
  server.Get(R"(/notice/([0-9]{1,9}))", [](const httplib::Request& req, httplib::Response& res) {
    send_page(res, 200, notice_page(req.matches[1], read_page_request(req, {})));
  });
  server.Get("/", [](const httplib::Request& req, httplib::Response& res) {
    send_page(res, 200, index_page(read_page_request(req, {})));
  });
}

}  // namespace zintara::devserver
