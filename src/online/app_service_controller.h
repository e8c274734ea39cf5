#pragma once
// The client of the maker's backend service: ranking scores at the start
// and end of a game, the push token, the start-up notices, the account check
// and the account's backup record. Every operation is one POST of a small
// JSON record; its decoded answer reaches the callback inside a later frame
// (the shared HttpClient is pumped once per frame). One request per
// operation runs at a time: a newer call drops the running one, whose
// callback then never runs. Failures are logged and the callback is skipped,
// except where the ranking operation queues its alerts. The cross-promotion's
// shop status (a GET) and install-referrer report hand their raw answer to
// the caller instead. The secret travels only over https, or plain http to
// this machine (the development server); requests to any other address are
// refused as network errors.
//
//   AppServiceController service(context, ServiceSettings::FromSettings(settings));
//   AppServiceController::Instance()->RankingScore(on_reason, turn, true);

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "online/backend_records.h"
#include "platform/http_client.h"

namespace zintara::platform {
class Settings;
}

namespace zintara::online {

// Addresses, the client secret and the development switch (settings keys
// in docs/settings.md). The secret is never logged.
struct ServiceSettings {
  std::string serviceUriDev, serviceUriRelease;
  std::string webUriDev, webUriRelease;
  std::string clientSecret;
  bool isDev = false;
  // A request that has not finished by then counts as a network error.
  std::chrono::milliseconds requestTimeout = platform::HttpClient::kDefaultTimeout;

  static ServiceSettings FromSettings(const platform::Settings& settings);
};

// The alerts the ranking operation raises; the application queues them
// with pausing.
enum class BackendAlert { Failed_RankingScore, Expired_Ranking };

// What the device tells about itself for the notice request.
struct DeviceInfo {
  std::string lang;  // "ko" or "en"
  std::string adid, device, ip, osVersion;
};

struct ServiceContext {
  platform::HttpClient* http = nullptr;  // outlives the controller
  // The signed-in account's user id; empty when nobody is signed in.
  std::function<std::string()> userId;
  std::function<void(BackendAlert)> queueAlert;
  std::function<DeviceInfo()> deviceInfo;
  std::string package;       // the running app's identifier
  std::string platformName;  // the engine's platform name
  std::string appVersion;
};

class AppServiceController {
 public:
  template <typename T>
  using Callback = std::function<void(const T&)>;

  static constexpr const char* kClientSecretHeader = "x-tavrel-client-secret";

  // Becomes the instance; the addresses are fixed from here on.
  AppServiceController(ServiceContext context, ServiceSettings settings);
  ~AppServiceController();
  AppServiceController(const AppServiceController&) = delete;
  AppServiceController& operator=(const AppServiceController&) = delete;

  // The one instance, or null before it is made.
  static AppServiceController* Instance();

  bool isDev() const { return settings_.isDev; }
  const std::string& ServerUri() const { return serverUri_; }
  const std::string& WebUri() const { return webUri_; }
  // True once the start-up exchange with the backend has finished; set by
  // the sign-in layer, never cleared.
  bool IsNewDBInit() const { return isNewDBInit_; }
  void set_IsNewDBInit(bool value) { isNewDBInit_ = isNewDBInit_ || value; }

  void CheckNewDBUser(Callback<CheckNewDBUser_Response> callback);
  void GetUserBackUpData(Callback<GetUserBackUpData_Response> callback);
  void SetUserBackUpData(const NewBackUpData& data, Callback<SetUserBackUpData_Response> callback);
  // An end score is only sent after an accepted start score. Any answer
  // reaches the callback, before the alerts; one without a record arrives
  // with an empty reason. No answer at all queues Failed_RankingScore.
  void RankingScore(Callback<RankingScore_Response> callback, int score, bool isStart);
  void FCMtoken(Callback<UserFCMToken_Response> callback, const std::string& fcmToken);
  void NoticeWeb(Callback<Notice_Response> callback);
  // The account check at sign-in, with the migration of accounts the
  // backend says it does not know. A refused check (result false) is a
  // failed one: logged, no migration, no callback.
  void AppStart(std::function<void()> callback);

  // The cross-promotion's two requests, always to the release base. The
  // raw answer reaches `done`, failures too (a refused request at once, as
  // status 0 with an error); the caller reads and logs it.
  using Done = std::function<void(const platform::HttpClient::Response&)>;
  // GET "/api/v1/shop?adid=<id>" (the id URL-encoded).
  void ShopStatus(const std::string& adid, Done done);
  // POST "/api/v1/landing/install" with {"referrer": text}.
  void InstallReferrer(const std::string& referrer, Done done);

  // Requests still running (tests, shutdown).
  std::size_t running() const;

 private:
  enum Operation {
    kCheck,
    kGetBackup,
    kSetBackup,
    kRanking,
    kToken,
    kNotice,
    kMigration,
    kShop,
    kReferrer,
    kCount
  };
  // The migration and the cross-promotion go to the release base whatever
  // `isDev` says.
  static bool UsesReleaseBase(Operation op) {
    return op == kMigration || op == kShop || op == kReferrer;
  }

  // A POST of `body` to ServerUri + `path` with both headers.
  platform::HttpClient::Request Post(const std::string& path, std::string body) const;
  // Drops the operation's running request and starts this one. A request
  // that may not go out is answered at once as a network error.
  void Send(Operation op, platform::HttpClient::Request request, Done done);
  void Migrate(const std::string& userId);
  std::string UserId() const;

  ServiceContext context_;
  ServiceSettings settings_;
  std::string serverUri_, webUri_, releaseUri_;
  // Plain http to another machine would carry the secret in the clear.
  bool serverUriSafe_ = false, releaseUriSafe_ = false;
  bool isNewDBInit_ = false;
  platform::HttpClient::RequestId running_[kCount] = {};
};

}  // namespace zintara::online
