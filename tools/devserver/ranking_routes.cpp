// Ranking runs, push tokens and the start-up notice request.

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "devserver/api_routes.h"
#include "devserver/json_body.h"
#include "devserver/json_reply.h"
#include "devserver/notices.h"
#include "devserver/route_table.h"
#include "devserver/store.h"
#include "devserver/user_id.h"

namespace zintara::devserver {

using nlohmann::json;

namespace {

struct ScoreRequest {
  std::string token, package, platform, app_version;
  std::int32_t score = 0;
};

// The shared body check of run start and run end. Nullopt, which the handlers answer with 400,
// means the body is no object, a field could not be read, or the token is malformed.
std::optional<ScoreRequest> read_score_request(const httplib::Request& req) {
  const auto body = parse_object(req.body);
  ScoreRequest out;
  if (!body || !read_text(*body, "token", out.token) || !read_text(*body, "package", out.package) ||
      !read_text(*body, "RunTimePlatform", out.platform) ||
      !read_text(*body, "appVersion", out.app_version) || !read_int32(*body, "score", out.score)) {
    return std::nullopt;
  }
  // An empty token passes here, so the handlers can answer it with 200 and "failed" instead of
  // 400.
  if (!out.token.empty() && !valid_user_id(out.token)) return std::nullopt;
  return out;
}

json reason(const char* text) {
  return {{"reason", text}};
}

}  // namespace

// Each handler captures its own copy of the context, so changing the caller's struct after this
// call has no effect on the routes.
void add_ranking_routes(RouteTable& server, const ApiContext& context) {
  server.Post(
      "/api/v1/ranking/user/start", [context](const httplib::Request& req, httplib::Response& res) {
        const auto request = read_score_request(req);
        if (!request) return reply_json(res, 400, reason("failed"));
        if (request->token.empty()) return reply_json(res, 200, reason("failed"));
        // Replaces a run the user left open, so only the latest start counts.
        context.store->open_run(request->token, request->score, context.clock());
        spdlog::info("devserver: run started for {} at score {}", request->token, request->score);
        reply_json(res, 200, reason("success"));
      });

  server.Post(
      "/api/v1/ranking/user/end", [context](const httplib::Request& req, httplib::Response& res) {
        const auto request = read_score_request(req);
        if (!request) return reply_json(res, 400, reason("failed"));
        if (request->token.empty()) return reply_json(res, 200, reason("failed"));
        // Taking the run also deletes it, before the checks below. Whatever the answer, one start
        // serves one end: a repeated end request finds nothing and gets "failed".
        const auto open = context.store->take_open_run(request->token);
        if (!open) {
          spdlog::info("devserver: run end for {} without a start", request->token);
          return reply_json(res, 200, reason("failed"));
        }
        // The configured answer goes out in place of the real outcome, and the run is dropped
        // without being recorded.
        if (context.ranking_end_answer) {
          spdlog::info("devserver: run end of {} answered {} as told", request->token,
                       loggable(json(*context.ranking_end_answer)));
          return reply_json(res, 200, {{"reason", *context.ranking_end_answer}});
        }
        // Read once, so that the period check, the log and the recorded end all use the same
        // moment.
        const LocalSeconds now = context.clock();
        // A run counts only when its start and its end fall in the same ranking periods; otherwise
        // it is dropped and the client is told "expired".
        if (!same_ranking_periods(open->started_at, now)) {
          spdlog::info("devserver: run of {} started {} and ended {}: expired", request->token,
                       format_invariant(open->started_at), format_invariant(now));
          return reply_json(res, 200, reason("expired"));
        }
        // The start score and start time come from the stored open run. The end score, platform
        // and app version come from this request.
        context.store->record_run({request->token, open->start_score, request->score,
                                   open->started_at, now, request->platform, request->app_version});
        spdlog::info("devserver: run of {} recorded: {} to {}", request->token, open->start_score,
                     request->score);
        reply_json(res, 200, reason("success"));
      });

  server.Post("/api/v1/ranking/user/setPush", [context](const httplib::Request& req,
                                                        httplib::Response& res) {
    // Unlike the run routes, this one accepts an empty user token: the push token is then stored
    // under the empty string and logged as "(nobody)".
    const auto body = parse_object(req.body);
    std::string token, package, push_token;
    if (!body || !read_text(*body, "token", token) || !read_text(*body, "package", package) ||
        !read_text(*body, "push_token", push_token) || (!token.empty() && !valid_user_id(token))) {
      return reply_json(res, 400, reason("failed"));
    }
    if (push_token.empty()) return reply_json(res, 200, reason("failed"));
    context.store->set_push_token(token, package, push_token, context.clock());
    spdlog::info("devserver: push token stored for {}", token.empty() ? "(nobody)" : token);
    reply_json(res, 200, reason("success"));
  });

  server.Post("/api/v1/ranking/user/main",
              [context](const httplib::Request& req, httplib::Response& res) {
                const auto body = parse_object(req.body);
                if (!body) return reply_json(res, 400, reason("failed"));
                // Gathered for the log line only. Values are copied as sent, whatever their JSON
                // type, and absent keys are left out.
                json fields = json::object();
                for (const char* key : {"token", "package", "RuntimePlatform", "appVersion", "lang",
                                        "adid", "device", "ip", "osVersion"}) {
                  if (auto it = body->find(key); it != body->end()) fields[key] = *it;
                }
                spdlog::info("devserver: notice request {}", loggable(fields));
                std::string lang;
                // A lang that can't be read is no error here: it becomes empty, whatever read_text
                // left in it, and the request still gets a 200 with the notices' answer.
                if (!read_text(*body, "lang", lang)) lang.clear();
                reply_json(res, 200, context.notices->answer(lang));
              });
}

}  // namespace zintara::devserver
