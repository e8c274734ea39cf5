/*
 * Sends the game's JSON requests to its web service and turns the answers into typed records. The
 * public methods build a request and pass it with an operation to Send, which keeps at most one
 * request in flight per operation and refuses addresses the client secret must not travel to.
 * Answers are logged and, where a record is expected, decoded through Take before the callback
 * sees them. AppStart chains several of these steps: it checks the account and, if it is unknown,
 * Migrate fetches the old backup and stores it through SetUserBackUpData.
 */
#include "online/app_service_controller.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "online/secret_transport.h"
#include "platform/settings.h"

namespace zintara::online {
namespace {

using platform::HttpClient;

AppServiceController* g_instance = nullptr;

constexpr const char* kDefaultUri = "http://127.0.0.1:8787";
constexpr std::size_t kSecretLength = 125;
constexpr std::size_t kMaxLoggedText = 200;

// The request paths start with a slash, so a base must not end in one; "base//" becomes "base".
std::string WithoutTrailingSlash(std::string uri) {
  while (!uri.empty() && uri.back() == '/') uri.pop_back();
  return uri;
}

// Plain ranges keep this to ASCII whatever the locale, and a byte above 0x7F fails all three
// tests.
bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The user id becomes one path segment whatever it holds; dots too, so
// "." or ".." cannot climb out of it. The same escaping makes a query value.
std::string PathSegment(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (IsLetterOrDigit(c) || c == '-' || c == '_' || c == '~') {
      out += c;
    } else {
      // The cast keeps bytes above 0x7F from formatting as negative numbers: '/' becomes %2F, '.'
      // becomes %2E and the byte 0xE9 becomes %E9.
      out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return out;
}

// Texts from the service go into log lines: no line breaks, bounded.
std::string Printable(std::string_view text) {
  // The limit counts bytes, so a text of 250 bytes is logged as its first 200 followed by three
  // dots.
  std::string out(text.substr(0, kMaxLoggedText));
  std::replace_if(
      out.begin(), out.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
  if (text.size() > kMaxLoggedText) out += "...";
  return out;
}

// The error text of a failed request, for the lines that carry one.
std::string ErrorText(const HttpClient::Response& r) {
  // The client's own error text wins; the status is used only when there is none, as in "HTTP
  // status 503".
  if (!r.error.empty()) return r.error;
  return fmt::format("HTTP status {}", r.status);
}

// The decoded answer, or none with the problem logged under `name`.
template <typename T>
std::optional<T> Take(Decoded<T> decoded, const char* name) {
  // A missing record with an empty error text means an empty answer; either way the caller gets an
  // empty optional and has to test it.
  if (!decoded.record) {
    if (decoded.error.empty()) {
      spdlog::error("===== {}: the answer is empty", name);
    } else {
      spdlog::error("===== {}: the answer was not understood: {}", name, decoded.error);
    }
  }
  // A member of a parameter is not moved implicitly on return, so without std::move the record
  // would be copied.
  return std::move(decoded.record);
}

}  // namespace

ServiceSettings ServiceSettings::FromSettings(const platform::Settings& settings) {
  ServiceSettings s;
  s.serviceUriDev = settings.get_string("service_uri_dev", kDefaultUri);
  s.serviceUriRelease = settings.get_string("service_uri_release", kDefaultUri);
  s.webUriDev = settings.get_string("web_uri_dev", kDefaultUri);
  s.webUriRelease = settings.get_string("web_uri_release", kDefaultUri);
  s.clientSecret = settings.get_string("client_secret", "");
  s.isDev = settings.get_bool("is_dev", false);
  // A wrong length or character is only reported: the settings are returned with the secret as
  // read, and the secret itself is not logged.
  if (s.clientSecret.size() != kSecretLength ||
      !std::all_of(s.clientSecret.begin(), s.clientSecret.end(), IsLetterOrDigit)) {
    spdlog::warn("client_secret is not 125 letters and digits");
  }
  return s;
}

AppServiceController::AppServiceController(ServiceContext context, ServiceSettings settings)
    : context_(std::move(context)), settings_(std::move(settings)) {
  // The development switch picks the service and web addresses, but the release address is kept as
  // well, because the migration and cross-promotion requests use it in both modes.
  serverUri_ =
      WithoutTrailingSlash(settings_.isDev ? settings_.serviceUriDev : settings_.serviceUriRelease);
  webUri_ = WithoutTrailingSlash(settings_.isDev ? settings_.webUriDev : settings_.webUriRelease);
  releaseUri_ = WithoutTrailingSlash(settings_.serviceUriRelease);
  serverUriSafe_ = CarriesSecretSafely(serverUri_);
  releaseUriSafe_ = CarriesSecretSafely(releaseUri_);
  if (!serverUriSafe_) {
    spdlog::error(
        "===== AppServiceController: {} is neither https nor plain http to this machine; its "
        "requests are not sent",
        settings_.isDev ? "service_uri_dev" : "service_uri_release");
  }
  // Outside development mode both service addresses are the same, so the message above already
  // covers this one.
  if (!releaseUriSafe_ && settings_.isDev) {
    spdlog::error(
        "===== AppServiceController: service_uri_release is neither https nor plain http to this "
        "machine; the migration and cross-promotion requests are not sent");
  }
  if (context_.http == nullptr) {
    spdlog::error("===== AppServiceController: no HTTP client; no request is sent");
  }
  g_instance = this;
}

AppServiceController::~AppServiceController() {
  // The handlers of running requests capture this, so the requests are cancelled before the object
  // goes; an id of 0 marks a free slot.
  if (context_.http != nullptr) {
    for (auto id : running_) {
      if (id != 0) context_.http->cancel(id);
    }
  }
  if (g_instance == this) g_instance = nullptr;
}

AppServiceController* AppServiceController::Instance() {
  return g_instance;
}

std::size_t AppServiceController::running() const {
  return static_cast<std::size_t>(
      std::count_if(std::begin(running_), std::end(running_), [](auto id) { return id != 0; }));
}

std::string AppServiceController::UserId() const {
  return context_.userId ? context_.userId() : std::string();
}

// Builds on serverUri_, so it suits only operations for which UsesReleaseBase is false; otherwise
// Send would check a different address from the one used.
HttpClient::Request AppServiceController::Post(const std::string& path, std::string body) const {
  HttpClient::Request request;
  request.method = "POST";
  request.url = serverUri_ + path;
  request.headers = {{"Content-Type", "application/json"},
                     {kClientSecretHeader, settings_.clientSecret}};
  request.body = std::move(body);
  return request;
}

void AppServiceController::Send(Operation op, HttpClient::Request request, Done done) {
  // A newer request replaces the one in flight for the same operation. This comes before the
  // checks, so the old one is dropped even if the new one is refused.
  if (running_[op] != 0) {
    if (context_.http != nullptr) context_.http->cancel(running_[op]);
    running_[op] = 0;
  }
  const bool safe = UsesReleaseBase(op) ? releaseUriSafe_ : serverUriSafe_;
  if (context_.http == nullptr || !safe) {
    // A refusal takes the form of a failed response and reaches done before Send returns, so
    // callers need no separate path for it.
    HttpClient::Response refused;
    refused.error =
        context_.http == nullptr
            ? "no HTTP client"
            : "refused: the service address is neither https nor plain http to this machine";
    done(refused);
    return;
  }
  request.timeout = settings_.requestTimeout;
  auto finish = [this, op, done = std::move(done)](const HttpClient::Response& response) {
    running_[op] = 0;  // before `done`, which may start the next one
    done(response);
  };
  // The slot is filled from start's return value, which relies on finish not running before start
  // returns; otherwise the finished id would stay in the slot.
  running_[op] = context_.http->start(std::move(request), std::move(finish));
}

// The callback runs only for a decoded answer. A failed request or an unreadable answer is just
// logged, so a caller waiting on the callback hears nothing.
void AppServiceController::CheckNewDBUser(Callback<CheckNewDBUser_Response> callback) {
  const CheckNewDBUser_Request record{context_.package, UserId()};
  Send(kCheck, Post("/api/v1/inapp/user/check", Encode(record)),
       [callback = std::move(callback)](const HttpClient::Response& r) {
         if (!r.ok()) {
           spdlog::error("error => WebRequest.CheckNewDBUser_Request()");
           spdlog::error("===== CheckNewDBUser: {}", ErrorText(r));
           return;
         }
         auto answer = Take(DecodeCheckNewDBUser(r.body), "CheckNewDBUser");
         if (!answer) return;
         spdlog::info("success => WebRequest.CheckNewDBUser_Request()");
         if (callback) callback(*answer);
       });
}

void AppServiceController::GetUserBackUpData(Callback<GetUserBackUpData_Response> callback) {
  const GetUserBackUpData_Request record{context_.package, UserId()};
  Send(kGetBackup, Post("/api/v1/inapp/user/info/get", Encode(record)),
       [callback = std::move(callback)](const HttpClient::Response& r) {
         if (!r.ok()) {
           spdlog::error("error => WebRequest.GetUserBackUpData_Request()");
           spdlog::error("===== GetUserBackUpData: {}", ErrorText(r));
           return;
         }
         auto answer = Take(DecodeGetUserBackUpData(r.body), "GetUserBackUpData");
         if (!answer) return;
         spdlog::info("success => WebRequest.GetUserBackUpData_Request()");
         if (callback) callback(*answer);
       });
}

// The data is encoded into the request body before this returns, so the caller's object need not
// outlive the call.
void AppServiceController::SetUserBackUpData(const NewBackUpData& data,
                                             Callback<SetUserBackUpData_Response> callback) {
  const SetUserBackUpData_Request record{context_.package, UserId(), data};
  Send(kSetBackup, Post("/api/v1/inapp/user/info/set", Encode(record)),
       [callback = std::move(callback)](const HttpClient::Response& r) {
         if (!r.ok()) {
           spdlog::error("error => WebRequest.SetUserBackUpData_Request()");
           spdlog::error("===== SetUserBackUpData: {}", ErrorText(r));
           return;
         }
         auto answer = Take(DecodeSetUserBackUpData(r.body), "SetUserBackUpData");
         if (!answer) return;
         spdlog::info("success => AppServiceController.SetUserBackUpData_Request()");
         if (callback) callback(*answer);
       });
}

// A score is sent in two steps tied by a stored flag: a start clears it, a "success" answer to
// that start sets it, and an end is sent only while it is set. Start and end share the kRanking
// slot, so a newer one cancels the older.
void AppServiceController::RankingScore(Callback<RankingScore_Response> callback, int score,
                                        bool isStart) {
  using Key = PreferenceKey_Config;
  if (isStart) {
    Preferences::SetInt(Key::StartRankingScore_Success, 0);
  } else if (Preferences::GetInt(Key::StartRankingScore_Success, 0) == 0) {
    // The newer call still wins: a start request in flight is dropped.
    if (running_[kRanking] != 0 && context_.http != nullptr) {
      context_.http->cancel(running_[kRanking]);
    }
    running_[kRanking] = 0;
    spdlog::info("===== RankingScore: the start score was not accepted; the end score is not sent");
    // The caller's callback is not called on this path; the queued alert tells of the refusal.
    if (context_.queueAlert) context_.queueAlert(BackendAlert::Failed_RankingScore);
    return;
  }

  const RankingScore_Request record{UserId(), context_.package, score, context_.platformName,
                                    context_.appVersion};
  auto alert = [this](BackendAlert kind) {
    if (context_.queueAlert) context_.queueAlert(kind);
  };
  Send(kRanking,
       Post(isStart ? "/api/v1/ranking/user/start" : "/api/v1/ranking/user/end", Encode(record)),
       [callback = std::move(callback), isStart, alert](const HttpClient::Response& r) {
         if (!r.ok()) {
           spdlog::error("error => AppServiceController.RankingScore_Request() / message: {}",
                         ErrorText(r));
           alert(BackendAlert::Failed_RankingScore);
           return;
         }
         // The callers only log the reason, so an answer without one still
         // reaches them, as an empty reason.
         const RankingScore_Response answer =
             Take(DecodeRankingScore(r.body), "RankingScore").value_or(RankingScore_Response{});
         // The callback runs before the reason is acted on, so during a start's callback the
         // stored flag is still 0 and an end score sent from there would be held back.
         if (callback) callback(answer);
         if (answer.reason.empty()) {
           spdlog::error(
               "error => AppServiceController.RankingScore_Request() / result is null or "
               "result.reason is null");
           alert(BackendAlert::Failed_RankingScore);
         } else if (answer.reason == "success") {
           spdlog::info("success => AppServiceController.RankingScore_Request()");
           if (isStart) Preferences::SetInt(PreferenceKey_Config::StartRankingScore_Success, 1);
         } else if (answer.reason == "expired") {
           alert(BackendAlert::Expired_Ranking);
         } else {
           spdlog::error("error => AppServiceController.RankingScore_Request() / reason is {}",
                         Printable(answer.reason));
           alert(BackendAlert::Failed_RankingScore);
         }
       });
}

void AppServiceController::FCMtoken(Callback<UserFCMToken_Response> callback,
                                    const std::string& fcmToken) {
  const UserFCMToken_Request record{UserId(), context_.package, fcmToken};
  Send(kToken, Post("/api/v1/ranking/user/setPush", Encode(record)),
       [callback = std::move(callback)](const HttpClient::Response& r) {
         if (!r.ok()) {
           spdlog::error("error => AppServiceController.FCMtoken_Request()");
           spdlog::error("===== FCMtoken: {}", ErrorText(r));
           return;
         }
         auto answer = Take(DecodeUserFCMToken(r.body), "FCMtoken");
         if (!answer) return;
         spdlog::info("success => AppServiceController.FCMtoken_Request()");
         if (callback) callback(*answer);
       });
}

void AppServiceController::NoticeWeb(Callback<Notice_Response> callback) {
  DeviceInfo device;
  device.lang = "en";
  // With a deviceInfo source the whole record is replaced, the "en" default included.
  if (context_.deviceInfo) device = context_.deviceInfo();
  // The values are matched to fields by position, so their order must follow Notice_Request.
  const Notice_Request record{
      UserId(),        context_.package, context_.platformName, context_.appVersion,
      device.lang,     device.adid,      device.device,         device.ip,
      device.osVersion};
  Send(kNotice, Post("/api/v1/ranking/user/main", Encode(record)),
       [callback = std::move(callback)](const HttpClient::Response& r) {
         if (!r.ok()) {
           spdlog::error("error => AppServiceController.NoticeWeb_Request()");
           spdlog::error("===== NoticeWeb: {}", ErrorText(r));
           return;
         }
         auto answer = Take(DecodeNotice(r.body), "NoticeWeb");
         if (!answer) return;
         spdlog::info("===== NoticeWeb reason: {} / force: {}", Printable(answer->reason),
                      answer->force);
         for (const auto& n : answer->popup) {
           spdlog::info(
               "===== notice url: {} / popupType: {} / left: {} / top: {} / right: {} / bottom: {}",
               Printable(n.url), Printable(n.popupType), n.left, n.top, n.right, n.bottom);
         }
         spdlog::info("success => AppServiceController.NoticeWeb_Request()");
         if (callback) callback(*answer);
       });
}

// Calls back at once when there is no user id, and otherwise only after a check that succeeded; on
// a failed check the callback is not called.
void AppServiceController::AppStart(std::function<void()> callback) {
  const std::string userId = UserId();
  if (userId.empty()) {
    spdlog::error("error => AppserviceController.AppStart()");
    if (callback) callback();
    return;
  }
  CheckNewDBUser([this, userId, callback = std::move(callback)](const CheckNewDBUser_Response& r) {
    // Only an answer that the account is not known starts the migration: a
    // refused check (busy, error) says nothing about the account, and
    // migrating then would overwrite its backup with the older service's.
    if (!r.result) {
      spdlog::error("error => AppServiceController.AppStart() / the account check failed: {}",
                    Printable(r.message));
      return;
    }
    // Migrate only starts its request, so the callback does not wait for the old data to be
    // carried over.
    if (!r.data) Migrate(userId);
    if (callback) callback();
  });
}

// Fetches the old backup and, on any readable answer, stores the result through SetUserBackUpData:
// the old values if there are any, otherwise a default NewBackUpData.
void AppServiceController::Migrate(const std::string& userId) {
  HttpClient::Request request;
  request.method = "GET";
  request.url = releaseUri_ + "/api/v1/firebase/auth/" + PathSegment(userId) + "/user/data";
  request.headers = {{kClientSecretHeader, settings_.clientSecret}};
  Send(kMigration, std::move(request), [this](const HttpClient::Response& r) {
    if (!r.ok()) {
      spdlog::error("error => AppServiceController.GetBeforeData() / errormessage: {}",
                    ErrorText(r));
      return;
    }
    // An empty answer is a failed request like any other: the account stays
    // unknown, so the next sign-in tries again.
    const auto old = Take(DecodeOldBackUpData(r.body), "GetBeforeData");
    if (!old) return;
    NewBackUpData carried;
    // The tests run left to right, so each level is known to be there before the next is read.
    if (old->result == "success" && old->data && old->data->user_data) {
      carried.BestScore = old->data->user_data->BestScore;
      carried.LastBackupDate = old->data->user_data->LastBackupDate;
    }
    SetUserBackUpData(carried, {});
  });
}

// Hands done the raw response, failures and refusals included, without decoding it; done is called
// without a null test, so it must be set.
void AppServiceController::ShopStatus(const std::string& adid, Done done) {
  HttpClient::Request request;
  request.method = "GET";
  request.url = releaseUri_ + "/api/v1/shop?adid=" + PathSegment(adid);
  request.headers = {{kClientSecretHeader, settings_.clientSecret}};
  Send(kShop, std::move(request), std::move(done));
}

// Like ShopStatus, leaves the response to done. The record goes through the JSON library so that
// quotes and control characters in the referrer are escaped.
void AppServiceController::InstallReferrer(const std::string& referrer, Done done) {
  const nlohmann::json record = {{"referrer", referrer}};
  HttpClient::Request request;
  request.method = "POST";
  request.url = releaseUri_ + "/api/v1/landing/install";
  request.headers = {{"Content-Type", "application/json"},
                     {kClientSecretHeader, settings_.clientSecret}};
  // Broken UTF-8 from the SDK is replaced rather than refused.
  request.body = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Send(kReferrer, std::move(request), std::move(done));
}

}  // namespace zintara::online
