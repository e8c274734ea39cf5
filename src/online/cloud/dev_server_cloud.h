#pragma once
// The desktop's cloud backend: the development server's /cloud/v1 routes
// (docs/devserver.md) over the shared HttpClient, which the application
// pumps once per frame.
//
// - Dependency check: a worker thread asks /cloud/v1/health with its own
//   client and only stores the outcome; available (0) when it answers,
//   else status 7.
// - Sign-in: the server finds or makes the user of (account, provider);
//   the uid, session and providers are kept in "<data dir>/cloud_session"
//   (mode 0600) and restored at the next start. The session is never logged.
// - Remote config: /cloud/v1/remoteconfig behind a RemoteConfigCache.
// - Analytics: each event is appended as a JSON line to
//   "<data dir>/events.log" and posted to /cloud/v1/events.
// - Messaging: a per-run token; the launch message is delivered once.
//
//   DevServerCloudOptions o{.http = &http, .baseUri = uri, .clientSecret = secret,
//                           .dataDir = dir, .account = "player"};
//   FireBaseController::Install(std::make_unique<DevServerCloud>(std::move(o)), hooks, platform);

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/cloud/cloud_answers.h"
#include "online/cloud/cloud_backend.h"
#include "online/cloud/remote_config_cache.h"
#include "platform/http_client.h"

namespace zintara::online {

struct DevServerCloudOptions {
  platform::HttpClient* http = nullptr;  // outlives the backend
  std::string baseUri;                   // the development server
  std::string clientSecret;              // never logged
  std::filesystem::path dataDir;
  std::string account = "player";  // the dev account signed in as
  PushMessage launchMessage;       // from --push
  std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now;
  std::chrono::milliseconds requestTimeout{10'000};
};

class DevServerCloud : public CloudBackend {
 public:
  static constexpr const char* kSessionFile = "cloud_session";
  static constexpr const char* kEventsFile = "events.log";

  explicit DevServerCloud(DevServerCloudOptions options);
  // Waits for a running check (bounded by the request timeout) and drops
  // every request still running.
  ~DevServerCloud() override;

  void StartDependencyCheck() override;
  std::optional<DependencyCheck> TakeDependencyCheck() override;
  bool DependencyCheckRunning() const override { return checkStarted_ && !checkDone_; }
  void StartAuth(std::function<void()> changed) override;
  std::optional<CloudUser> CurrentUser() const override;
  void SignInWithProvider(const std::string& providerId, SignInDone done) override;
  void SignInWithCredential(const std::string& providerId, const std::string& idToken,
                            const std::string& rawNonce, const std::string& authCode,
                            SignInDone done) override;
  void SignOut() override;
  void FetchRemoteConfig(std::chrono::seconds cacheLifetime, FetchDone done) override;
  void StartMessaging(std::function<void(const std::string& token)> onToken,
                      std::function<void(const PushMessage&)> onMessage) override;
  void SendEvent(const std::string& name) override;
  void MoveNext() override;

 private:
  using Session = CloudSession;

  platform::HttpClient::Request Request(const std::string& method, const std::string& path,
                                        std::string body) const;
  // Refused requests (unsafe address) are answered on the next MoveNext.
  platform::HttpClient::RequestId Send(platform::HttpClient::Request request,
                                       platform::HttpClient::Callback callback);
  void Later(std::function<void()> work);
  void ChangeUser(std::optional<Session> session);
  void SaveSession() const;
  std::optional<Session> LoadSession() const;
  void ValidateSession();

  DevServerCloudOptions options_;
  bool secretSafe_ = false;
  RemoteConfigCache cache_;
  std::function<void()> changed_;
  std::optional<Session> session_;
  std::vector<std::function<void()>> later_;
  std::vector<platform::HttpClient::RequestId> running_;

  std::thread check_;
  std::atomic<bool> checkDone_{false};
  std::atomic<int> checkStatus_{7};
  bool checkStarted_ = false;
};

}  // namespace zintara::online
