/*
 * Answers the cloud calls with HTTP requests to one configured address, and keeps the sign-in, the
 * remote values and an event log in the data directory. A call builds its request with Request and
 * hands it to Send; answers that need no network go through Later, and MoveNext runs them. The
 * health check stands apart: a worker thread with its own client leaves its result in two atomics,
 * which TakeDependencyCheck collects. The signed-in state lives in session_, which is updated
 * before the changed_ hook runs, so the hook reads the new user through CurrentUser.
 */
#include "online/cloud/dev_server_cloud.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "online/app_service_controller.h"
#include "online/cloud/cloud_answers.h"
#include "online/cloud/loggable.h"
#include "online/cloud/nonce.h"
#include "online/secret_transport.h"
#include "platform/atomic_file.h"
#include "platform/data_directory.h"

namespace zintara::online {
namespace {

using nlohmann::json;
using platform::HttpClient;

constexpr std::size_t kMaxSessionBytes = 16 * 1024;
// Octal: the owner may read and write, nobody else, because the session file holds a live token.
constexpr unsigned kPrivateMode = 0600;

// A transport error wins over the status, which means something only when the server answered: a
// plain 503 gives "HTTP status 503".
std::string ErrorText(const HttpClient::Response& r) {
  if (!r.error.empty()) return r.error;
  return fmt::format("HTTP status {}", r.status);
}

// Two lowercase digits per byte, zero-padded (10 gives "0a"), so the length is twice the byte
// count.
std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string out;
  for (const std::uint8_t b : bytes) out += fmt::format("{:02x}", b);
  return out;
}

std::string UtcText(std::chrono::system_clock::time_point t) {
  return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(std::chrono::system_clock::to_time_t(t)));
}

}  // namespace

// options_ is declared before secretSafe_ and cache_, so their initializers read the options after
// they were moved in. Trailing slashes are cut because the request paths bring their own leading
// one.
DevServerCloud::DevServerCloud(DevServerCloudOptions options)
    : options_(std::move(options)),
      secretSafe_(CarriesSecretSafely(options_.baseUri)),
      cache_(options_.dataDir / RemoteConfigCache::kFileName) {
  while (!options_.baseUri.empty() && options_.baseUri.back() == '/') options_.baseUri.pop_back();
  // Calling an empty std::function throws, so an unset clock falls back to the system's.
  if (!options_.now) options_.now = std::chrono::system_clock::now;
  if (!secretSafe_) {
    spdlog::error(
        "===== DevServerCloud: {} is neither https nor plain http to this machine; the cloud "
        "services stay unavailable",
        Loggable(options_.baseUri));
  }
}

DevServerCloud::~DevServerCloud() {
  // Destroying a joinable std::thread ends the program, and the worker still writes to members of
  // this object, so it is waited for first.
  if (check_.joinable()) check_.join();
  if (options_.http) {
    for (const auto id : running_) options_.http->cancel(id);
  }
}

// The client secret goes into the headers of each request built here, so a request may leave only
// after secretSafe_ was tested, as Send and StartDependencyCheck do.
HttpClient::Request DevServerCloud::Request(const std::string& method, const std::string& path,
                                            std::string body) const {
  HttpClient::Request r;
  r.method = method;
  r.url = options_.baseUri + path;
  r.headers = {{AppServiceController::kClientSecretHeader, options_.clientSecret},
               {"Content-Type", "application/json"}};
  r.body = std::move(body);
  r.timeout = options_.requestTimeout;
  return r;
}

HttpClient::RequestId DevServerCloud::Send(HttpClient::Request request,
                                           HttpClient::Callback callback) {
  // A refusal reaches the callback as an ordinary failed response, and through Later, so callers
  // never see their callback run inside their own call. The id 0 stands for a request that was not
  // started.
  if (!secretSafe_ || !options_.http) {
    Later([callback = std::move(callback)] {
      HttpClient::Response refused;
      refused.error = "refused: the cloud address may not carry the client secret";
      callback(refused);
    });
    return 0;
  }
  // The id is known only once start() returns; the callback runs later.
  auto id = std::make_shared<HttpClient::RequestId>(0);
  *id = options_.http->start(std::move(request),
                             [this, id, callback = std::move(callback)](const auto& r) {
                               // The id is dropped before the callback runs, so running_ lists
                               // just the requests the destructor still has to cancel.
                               std::erase(running_, *id);
                               callback(r);
                             });
  running_.push_back(*id);
  return *id;
}

void DevServerCloud::Later(std::function<void()> work) {
  later_.push_back(std::move(work));
}

void DevServerCloud::MoveNext() {
  // Work queued by this round runs in the next one.
  auto due = std::move(later_);
  later_.clear();
  // The list was moved out first because work may call Later again; appending to the vector being
  // walked would invalidate the iteration.
  for (auto& work : due) work();
}

// --- dependency check ---

void DevServerCloud::StartDependencyCheck() {
  // The flag stays set until TakeDependencyCheck has collected the outcome, so a second call
  // neither starts another worker nor assigns over a joinable thread.
  if (checkStarted_) return;
  checkStarted_ = true;
  checkDone_ = false;
  if (!secretSafe_) {
    // No request may carry the secret to this address, so the outcome is stored at once, without a
    // thread.
    checkStatus_ = 7;
    checkDone_ = true;
    return;
  }
  HttpClient::Request request = Request("GET", "/cloud/v1/health", "");
  // One second more than the request's own timeout, 11 seconds by default, so the client can
  // report its timeout before the loop below gives up.
  const auto limit = request.timeout + std::chrono::seconds(1);
  check_ = std::thread([this, request = std::move(request), limit]() mutable {
    // Its own client: the shared one belongs to the main thread.
    HttpClient client;
    bool answered = false, ok = false;
    client.start(std::move(request), [&](const HttpClient::Response& r) {
      answered = true;
      ok = r.ok();
    });
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!answered && std::chrono::steady_clock::now() < deadline) {
      client.pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The status is stored before the done flag; a main thread that sees the flag set therefore
    // also sees the matching status.
    checkStatus_ = ok ? 0 : 7;
    checkDone_ = true;
  });
}

// An unreachable server is still a Completed check, with status 7. The join comes before
// checkStarted_ is cleared, which leaves check_ free for the next start.
std::optional<DependencyCheck> DevServerCloud::TakeDependencyCheck() {
  if (!checkStarted_ || !checkDone_) return std::nullopt;
  if (check_.joinable()) check_.join();
  checkStarted_ = false;
  return DependencyCheck{DependencyCheck::Outcome::Completed, checkStatus_.load()};
}

// --- authentication ---

std::optional<DevServerCloud::Session> DevServerCloud::LoadSession() const {
  const auto file = options_.dataDir / kSessionFile;
  const platform::FileRead read = platform::read_file(file, kMaxSessionBytes);
  // No file is the normal signed-out case and passes without a log line; other failures below are
  // logged and the file is removed, so they do not recur at each start.
  if (read.status == platform::FileRead::Status::missing) return std::nullopt;
  std::optional<Session> session;
  if (read.status == platform::FileRead::Status::ok) {
    session = ReadCloudSession(
        std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  }
  if (!session) {
    spdlog::error("===== {} is unreadable or not in its form: signed out", kSessionFile);
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
  return session;
}

void DevServerCloud::SaveSession() const {
  const auto file = options_.dataDir / kSessionFile;
  // Being signed out is stored as the absence of the file.
  if (!session_) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (ec) spdlog::error("===== cannot remove {}: {}", kSessionFile, ec.message());
    return;
  }
  const json doc = {{"uid", session_->user.uid},
                    {"session", session_->token},
                    {"providers", session_->user.providerIds}};
  // By default dump throws on invalid UTF-8; the replace handler writes a substitute character
  // instead.
  const std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
  if (!platform::ensure_directory(options_.dataDir) ||
      !platform::write_file_atomic(
          file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
          kPrivateMode)) {
    spdlog::error("===== the sign-in is not kept for the next start");
  }
}

void DevServerCloud::ChangeUser(std::optional<Session> session) {
  session_ = std::move(session);
  SaveSession();
  if (changed_) changed_();
}

void DevServerCloud::StartAuth(std::function<void()> changed) {
  changed_ = std::move(changed);
  session_ = LoadSession();
  // The service tells the restored state once, after this call.
  Later([this] {
    if (changed_) changed_();
  });
  // The restored user counts as signed in straight away; the server's verdict comes later and can
  // only withdraw or refresh it.
  if (session_) ValidateSession();
}

// The stored session is asked about in the background: a session the
// server no longer knows signs the user out; no answer keeps it.
void DevServerCloud::ValidateSession() {
  // The token is copied to recognise the session when the answer arrives: after a sign-out or a
  // new sign-in meanwhile, the answer concerns a session no longer held and is ignored.
  const std::string token = session_->token;
  Send(Request("POST", "/cloud/v1/auth/session", json{{"session", token}}.dump()),
       [this, token](const HttpClient::Response& r) {
         if (!session_ || session_->token != token) return;  // changed meanwhile
         // Only 401 signs the user out. A timeout or a 500 falls to the next test and keeps the
         // session, so playing offline does not lose the sign-in.
         if (r.status == 401) {
           spdlog::info("===== the stored sign-in has expired: signed out");
           return ChangeUser(std::nullopt);
         }
         if (!r.ok()) {
           spdlog::warn("===== the stored sign-in could not be checked: {}", ErrorText(r));
           return;
         }
         auto fresh = ReadCloudSession(r.body);
         if (!fresh || fresh->user.uid != session_->user.uid) {
           spdlog::error("===== the session answer was not understood: kept as it was");
           return;
         }
         // The uid is unchanged, so the token and providers are replaced without calling changed_.
         session_ = std::move(fresh);
         SaveSession();
       });
}

std::optional<CloudUser> DevServerCloud::CurrentUser() const {
  if (!session_) return std::nullopt;
  return session_->user;
}

void DevServerCloud::SignInWithProvider(const std::string& providerId, SignInDone done) {
  const json body = {{"provider", providerId}, {"account", options_.account}};
  Send(Request("POST", "/cloud/v1/auth/signin", body.dump()),
       [this, done = std::move(done)](const HttpClient::Response& r) {
         if (!r.ok()) {
           std::string error = ErrorText(r);
           // A body is added only when the server itself answered, giving for example "HTTP status
           // 403: " and the server's text.
           if (r.error.empty() && !r.body.empty()) error += ": " + Loggable(r.body, 200);
           return done(false, error);
         }
         auto session = ReadCloudSession(r.body);
         // The session held before stays untouched when the answer cannot be read.
         if (!session) return done(false, "the sign-in answer was not understood");
         session_ = std::move(session);
         SaveSession();
         // The state change first, as the phone SDKs raise it: the caller's
         // answer reads the signed-in state.
         if (changed_) changed_();
         done(true, "");
       });
}

void DevServerCloud::SignInWithCredential(const std::string& providerId, const std::string&,
                                          const std::string&, const std::string&, SignInDone done) {
  // Device credentials (Sign in with Apple on iOS) have no desktop issuer
  // the development server could verify.
  Later([providerId, done = std::move(done)] {
    done(false, "credential sign-in with " + providerId + " is not available on this machine");
  });
}

void DevServerCloud::SignOut() {
  // Without a session nothing changes, so no request is sent and changed_ is not called.
  if (!session_) return;
  // Copied before the reset, because the server must be told which session ends. The local
  // sign-out does not wait for that answer and stands even if the request fails.
  const std::string token = session_->token;
  session_.reset();
  SaveSession();
  Send(Request("POST", "/cloud/v1/auth/signout", json{{"session", token}}.dump()),
       [](const HttpClient::Response& r) {
         if (!r.ok())
           spdlog::warn("===== the server was not told of the sign-out: {}", ErrorText(r));
       });
  Later([this] {
    if (changed_) changed_();
  });
}

// --- remote configuration ---

void DevServerCloud::FetchRemoteConfig(std::chrono::seconds cacheLifetime, FetchDone done) {
  // A fresh cache answers without a request, yet still on a later MoveNext, so callers meet the
  // same timing either way.
  if (auto cached = cache_.Fresh(options_.now(), cacheLifetime)) {
    Later([done = std::move(done), values = std::move(*cached)] { done(true, "", values); });
    return;
  }
  Send(Request("GET", "/cloud/v1/remoteconfig", ""),
       [this, done = std::move(done)](const HttpClient::Response& r) {
         if (!r.ok()) return done(false, ErrorText(r), {});
         auto values = ReadRemoteValues(r.body);
         if (!values) return done(false, "the remote config answer is not an object of texts", {});
         // Stored only after the answer was parsed, and stamped with the time of arrival, from
         // which the cache lifetime counts.
         cache_.Store(options_.now(), *values);
         done(true, "", *values);
       });
}

// --- messaging ---

void DevServerCloud::StartMessaging(std::function<void(const std::string& token)> onToken,
                                    std::function<void(const PushMessage&)> onMessage) {
  std::array<std::uint8_t, 16> bytes{};
  // 16 bytes make 32 hex digits, so the token has 40 characters with its prefix. If no random
  // bytes can be had it stays empty and onToken is not called.
  const std::string token = SecureRandomBytes(bytes) ? "desktop-" + Hex(bytes) : std::string();
  // The exchange empties the stored message, so a second StartMessaging does not deliver it again.
  PushMessage launch = std::exchange(options_.launchMessage, PushMessage{});
  Later([token, launch = std::move(launch), onToken = std::move(onToken),
         onMessage = std::move(onMessage)] {
    if (!token.empty() && onToken) onToken(token);
    if (!launch.data.empty() && onMessage) onMessage(launch);
  });
}

// --- analytics ---

void DevServerCloud::SendEvent(const std::string& name) {
  const std::string time = UtcText(options_.now());
  // One compact object per line; line breaks inside a name are escaped by JSON, so a record cannot
  // spread over two lines. The same text is appended to the file and posted.
  const std::string line =
      json{{"name", name}, {"time", time}}.dump(-1, ' ', false, json::error_handler_t::replace) +
      "\n";
  if (platform::ensure_directory(options_.dataDir)) {
    std::ofstream out(options_.dataDir / kEventsFile, std::ios::app | std::ios::binary);
    out << line;
    if (!out) spdlog::warn("===== cannot append to {}", kEventsFile);
  }
  // Posted whether or not the file could be written; a failed delivery is logged and not retried.
  Send(Request("POST", "/cloud/v1/events", line), [](const HttpClient::Response& r) {
    if (!r.ok()) spdlog::warn("===== analytics event not delivered: {}", ErrorText(r));
  });
}

}  // namespace zintara::online
