// The cloud stand-in under /cloud/v1: the dependency check's health route,
// sign-in with development accounts, the remote configuration and the
// analytics events. The client secret is checked before any of them runs
// (dev_server.cpp). Session texts are never logged.

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "devserver/api_routes.h"
#include "devserver/json_body.h"
#include "devserver/json_reply.h"
#include "devserver/route_table.h"
#include "devserver/store.h"
#include "devserver/text_replace.h"

namespace zintara::devserver {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxAccountLength = 64;
constexpr std::size_t kMaxEventNameLength = 100;
constexpr std::size_t kUidLength = 28;
// Written as two hex digits a byte, so a session text has 64 characters.
constexpr std::size_t kSessionBytes = 32;

// The empty check is needed because all_of() holds for an empty range. The ranges are spelled out
// so that the locale has no say, and they leave out spaces and control characters, which lets the
// sign-in log line print the account as it is.
bool valid_account(std::string_view account) {
  return !account.empty() && account.size() <= kMaxAccountLength &&
         std::all_of(account.begin(), account.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.';
         });
}

bool known_provider(std::string_view provider) {
  return provider == "google.com" || provider == "apple.com";
}

// Letters and digits, like the ids the real service hands out.
std::string new_uid() {
  static constexpr std::string_view kChars =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  // Both bounds are inclusive, hence the - 1.
  std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
  std::string uid;
  for (std::size_t i = 0; i < kUidLength; ++i) uid += kChars[pick(random)];
  return uid;
}

std::string new_session() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device random;
  std::uniform_int_distribution<int> byte(0, 255);
  std::string session;
  for (std::size_t i = 0; i < kSessionBytes; ++i) {
    const int b = byte(random);
    // High half first: the byte 0xa7 becomes "a7". Bytes below 16 keep their leading zero, so the
    // length is constant.
    session += kHex[b >> 4];
    session += kHex[b & 0x0f];
  }
  return session;
}

// Used by both sign-in and session lookup, so the client reads one shape from either.
json session_json(const CloudSession& s) {
  return {{"uid", s.uid}, {"session", s.session}, {"providers", s.providers}};
}

json error(const char* message) {
  return {{"result", false}, {"message", message}};
}

// A flag of the file as the text the cloud console would hold.
std::string flag_text(const json& value) {
  // A string is passed on unchanged, whatever its case; numbers, null, lists and objects count as
  // "False".
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_string()) return value.get<std::string>();
  return "False";
}

// The answer from the --remote-config file, read on every request; without
// it, or when it is unusable (logged), every flag is "False" and the list
// empty. "{server}" in the list stands for this server's address, so the
// catalogue's pictures can come from here.
json remote_config(const std::optional<std::filesystem::path>& file, const std::string& base) {
  // Both the fallback and the base that the file's values are laid over, so the three keys are in
  // every answer.
  json answer = {{"IsReviveFeature", "False"}, {"IsBackUpFeature", "False"}, {"MoreGames", "[]"}};
  if (!file) return answer;
  std::ifstream in(*file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad text gives a discarded value, for which is_object() is false; an
  // empty file ends up there too.
  const json doc = json::parse(text.str(), nullptr, false);
  if (!in || !doc.is_object()) {
    spdlog::warn("devserver: remote config {} is missing or not a JSON object; sending defaults",
                 file->string());
    return answer;
  }
  for (const char* key : {"IsReviveFeature", "IsBackUpFeature"}) {
    // The object is const, and operator[] on a const object requires the key to exist, so
    // contains() has to come first.
    if (doc.contains(key)) answer[key] = flag_text(doc[key]);
  }
  if (doc.contains("MoreGames")) {
    const json& games = doc["MoreGames"];
    // "MoreGames" is sent as text that holds JSON. A list written as real JSON in the file is
    // dumped to text, and one already written as a string is taken as it is; the placeholder is
    // replaced afterwards so that both forms get it.
    std::string list = games.is_string() ? games.get<std::string>() : games.dump();
    replace_all(list, "{server}", base);
    answer["MoreGames"] = list;
  }
  return answer;
}

}  // namespace

// The handlers run long after this call returns, so they capture `context` by value. What its
// pointers lead to must outlive the server's routes.
void add_cloud_routes(RouteTable& server, const ApiContext& context) {
  server.Get("/cloud/v1/health", [](const httplib::Request&, httplib::Response& res) {
    reply_json(res, 200, {{"result", true}, {"status", "available"}});
  });

  server.Post("/cloud/v1/auth/signin", [context](const httplib::Request& req,
                                                 httplib::Response& res) {
    const auto body = parse_object(req.body);
    std::string provider, account;
    // read_text() accepts a missing or null field as empty, so only a field of another type is
    // "malformed"; a missing provider or account is refused by the checks below.
    if (!body || !read_text(*body, "provider", provider) || !read_text(*body, "account", account)) {
      return reply_json(res, 400, error("malformed request"));
    }
    if (!known_provider(provider)) return reply_json(res, 400, error("unknown provider"));
    if (!valid_account(account)) return reply_json(res, 400, error("bad account"));
    // A fresh uid and session are offered on each sign-in, but the reply and the log use what the
    // store returns.
    const CloudSession s =
        context.store->cloud_sign_in(account, provider, new_uid(), new_session(), context.clock());
    spdlog::info("devserver: cloud sign-in of {} with {} as {}", account, provider, s.uid);
    reply_json(res, 200, session_json(s));
  });

  server.Post(
      "/cloud/v1/auth/session", [context](const httplib::Request& req, httplib::Response& res) {
        const auto body = parse_object(req.body);
        std::string session;
        if (!body || !read_text(*body, "session", session))
          return reply_json(res, 400, error("malformed request"));
        // An empty session, which is also what a missing field reads as, is answered 401 without
        // asking the store.
        const auto found = session.empty() ? std::nullopt : context.store->cloud_session(session);
        if (!found) return reply_json(res, 401, error("unknown session"));
        reply_json(res, 200, session_json(*found));
      });

  server.Post("/cloud/v1/auth/signout",
              [context](const httplib::Request& req, httplib::Response& res) {
                const auto body = parse_object(req.body);
                std::string session;
                if (!body || !read_text(*body, "session", session))
                  return reply_json(res, 400, error("malformed request"));
                // The client gets success even for an empty session, so signing out with nothing
                // to end is no error.
                if (!session.empty()) context.store->cloud_sign_out(session);
                reply_json(res, 200, {{"result", true}});
              });

  server.Get("/cloud/v1/remoteconfig", [context](const httplib::Request&, httplib::Response& res) {
    // `base_url` is asked per request because the port is known only after binding. Calling an
    // unset std::function would throw, hence the empty string instead.
    reply_json(res, 200,
               remote_config(context.remote_config_file,
                             context.base_url ? context.base_url() : std::string()));
  });

  server.Post("/cloud/v1/events", [context](const httplib::Request& req, httplib::Response& res) {
    const auto body = parse_object(req.body);
    std::string name, time;
    // A missing "time" passes as empty text; an empty name is refused below.
    if (!body || !read_text(*body, "name", name) || !read_text(*body, "time", time))
      return reply_json(res, 400, error("malformed request"));
    if (name.empty() || name.size() > kMaxEventNameLength)
      return reply_json(res, 400, error("bad event name"));
    context.store->add_cloud_event(name, time, context.clock());
    // Dumping the name as JSON quotes it and escapes line breaks, so a name sent by a client
    // cannot start a log line of its own.
    spdlog::info("devserver: analytics event {}", loggable(json(name)));
    reply_json(res, 200, {{"result", true}});
  });
}

}  // namespace zintara::devserver
