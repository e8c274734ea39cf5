// Account check, backup read and write, the older service's records, and
// the helper that registers an account for desktop sign-in.

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "devserver/api_routes.h"
#include "devserver/json_body.h"
#include "devserver/json_reply.h"
#include "devserver/route_table.h"
#include "devserver/store.h"
#include "devserver/user_id.h"

namespace zintara::devserver {

using nlohmann::json;

namespace {

// What every account request carries: the package and the account id.
struct AccountRequest {
  // Kept whole because the backup route still has to read user_data from it.
  json body;
  std::string package, token;
};

// Nothing when the body is malformed: not an object, a field of the wrong
// type, or a token that is not an account id.
std::optional<AccountRequest> read_account_request(const httplib::Request& req) {
  auto body = parse_object(req.body);
  AccountRequest out;
  if (!body || !read_text(*body, "package", out.package) || !read_text(*body, "token", out.token))
    return std::nullopt;
  // An empty token passes on purpose: the routes answer it with HTTP 200 and "empty token", while
  // a malformed one ends here and becomes a 400.
  if (!out.token.empty() && !valid_user_id(out.token)) return std::nullopt;
  // Moved only after the fields have been read from it.
  out.body = std::move(*body);
  return out;
}

// The answer's data is null here; routes with something to return build their own body or replace
// the field.
json result(bool ok, const std::string& message) {
  return {{"result", ok}, {"data", nullptr}, {"message", message}};
}

// Gives nothing when user_data is missing or not an object, when a field cannot be read, or when
// the date does not parse; the route turns each of these into a 400.
std::optional<Backup> read_backup(const json& body) {
  const auto data = body.find("user_data");
  if (data == body.end() || !data->is_object()) return std::nullopt;
  Backup backup;
  std::string date;
  if (!read_int32(*data, "BestScore", backup.best_score) ||
      !read_text(*data, "LastBackupDate", date)) {
    return std::nullopt;
  }
  const auto when = parse_invariant(date);
  if (!when) return std::nullopt;
  // The stored text is written anew from the parsed time instead of being copied from the request,
  // so backups share the one format.
  backup.last_backup_date = format_invariant(*when);
  return backup;
}

// The service's answer when it cannot handle the request now; `data` as
// the route's answers carry it.
bool answered_busy(const ApiContext& context, const httplib::Request& req, httplib::Response& res,
                   json data = nullptr) {
  // With no busy function set, no route is busy. True means the reply has already been written, so
  // the caller must return without writing another.
  if (!context.busy || !context.busy(req.path)) return false;
  json body = result(false, "busy");
  // Replaces the null that result() puts there. The check route passes false, because its data is
  // a boolean in its normal answers too.
  body["data"] = std::move(data);
  reply_json(res, 200, body);
  return true;
}

}  // namespace

// Each handler keeps its own copy of the context, since it runs long after this call has returned.
// The copy holds the store as a plain pointer, so the store must outlive the routes.
void add_account_routes(RouteTable& server, const ApiContext& context) {
  server.Post("/api/v1/inapp/user/check",
              [context](const httplib::Request& req, httplib::Response& res) {
                // Asked before the body is read, so a busy route answers "busy" even to a
                // malformed request.
                if (answered_busy(context, req, res, false)) return;
                const auto request = read_account_request(req);
                if (!request) return reply_json(res, 400, result(false, "malformed request"));
                if (request->token.empty())
                  return reply_json(res, 200, result(false, "empty token"));
                const bool known = context.store->is_known(request->token);
                // Here result says that the question was answered, and data holds the answer: an
                // unknown account gives true with data false.
                reply_json(res, 200, {{"result", true}, {"data", known}, {"message", ""}});
              });

  server.Post("/api/v1/inapp/user/info/get", [context](const httplib::Request& req,
                                                       httplib::Response& res) {
    if (answered_busy(context, req, res)) return;
    const auto request = read_account_request(req);
    if (!request) return reply_json(res, 400, result(false, "malformed request"));
    if (request->token.empty()) return reply_json(res, 200, result(false, "empty token"));
    // Stays null for an account without a backup, which is still a successful answer and not an
    // error.
    json data = nullptr;
    if (const auto backup = context.store->backup_of(request->token)) {
      data = {{"BestScore", backup->best_score}, {"LastBackupDate", backup->last_backup_date}};
    }
    reply_json(res, 200, {{"result", true}, {"data", data}, {"message", ""}});
  });

  server.Post("/api/v1/inapp/user/info/set", [context](const httplib::Request& req,
                                                       httplib::Response& res) {
    if (answered_busy(context, req, res)) return;
    const auto request = read_account_request(req);
    if (!request) return reply_json(res, 400, result(false, "malformed request"));
    // Read before the token is checked for emptiness, so a request with an empty token and a bad
    // user_data gets the 400, not "empty token".
    const auto backup = read_backup(request->body);
    if (!backup) return reply_json(res, 400, result(false, "malformed user_data"));
    if (request->token.empty()) return reply_json(res, 200, result(false, "empty token"));
    // The clock's time goes in beside the backup's own date, which came from the client.
    context.store->set_backup(request->token, request->package, *backup, context.clock());
    spdlog::info("devserver: backup stored for {}: BestScore {} at {}", request->token,
                 backup->best_score, backup->last_backup_date);
    reply_json(res, 200, result(true, ""));
  });

  // Desktop sign-in registers its accounts here so the check knows them.
  server.Post("/api/v1/dev/account",
              [context](const httplib::Request& req, httplib::Response& res) {
                // This route does not ask whether it is busy, so accounts can be registered while
                // others answer "busy".
                const auto request = read_account_request(req);
                if (!request) return reply_json(res, 400, result(false, "malformed request"));
                if (request->token.empty())
                  return reply_json(res, 200, result(false, "empty token"));
                context.store->add_account(request->token, context.clock());
                spdlog::info("devserver: account {} registered", request->token);
                reply_json(res, 200, result(true, ""));
              });

  // The older service, read once per account by the migration. An unknown
  // account is still HTTP 200: the client only reads the body's code.
  server.Get(R"(/api/v1/firebase/auth/([^/]*)/user/data)", [context](const httplib::Request& req,
                                                                     httplib::Response& res) {
    // The pattern also matches an empty id, as in auth//user/data, so the check below decides
    // about that case too.
    const std::string uid = req.matches[1];
    if (!valid_user_id(uid)) {
      // These answers have a shape of their own: result is a word, not a boolean, and code repeats
      // or refines the HTTP status.
      return reply_json(
          res, 400,
          {{"result", "fail"}, {"code", 400}, {"message", "bad user id"}, {"data", nullptr}});
    }
    const auto record = context.store->legacy_of(uid);
    if (!record) {
      return reply_json(
          res, 200,
          {{"result", "fail"}, {"code", 404}, {"message", "not found"}, {"data", nullptr}});
    }
    // The id from the path is returned as token, next to the record's three fields.
    reply_json(res, 200,
               {{"result", "success"},
                {"code", 200},
                {"message", ""},
                {"data",
                 {{"token", uid},
                  {"user_data",
                   {{"BestScore", record->best_score},
                    {"ProviderId", record->provider_id},
                    {"LastBackupDate", record->last_backup_date}}}}}});
  });
}

}  // namespace zintara::devserver
