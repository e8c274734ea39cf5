#pragma once
// What the cloud facade needs from a cloud SDK: the dependency check,
// authentication, remote configuration, messaging and analytics. A phone
// build backs it with the real SDK; the desktop with the development
// server (dev_server_cloud.h); tests with a fake.
//
// Every callback runs on the main thread inside MoveNext, never inside the
// call that started the work, except the dependency check, which runs on a
// worker and only leaves its outcome for TakeDependencyCheck.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/cloud/push_message.h"

namespace zintara::online {

// How the asynchronous dependency check ended.
struct DependencyCheck {
  enum class Outcome { Cancelled, Faulted, NotCompleted, Completed };
  Outcome outcome = Outcome::Faulted;
  int status = 7;  // the SDK's status when Completed; 0: available
};

// The signed-in user as the service lists it.
struct CloudUser {
  std::string uid;
  std::vector<std::string> providerIds;  // in the service's order
};

// The fetched remote values, all texts; keys without a value are absent.
using RemoteValues = std::map<std::string, std::string>;

class CloudBackend {
 public:
  // isSuccess, the error's full text when not.
  using SignInDone = std::function<void(bool isSuccess, const std::string& error)>;
  using FetchDone =
      std::function<void(bool isSuccess, const std::string& error, const RemoteValues& values)>;

  virtual ~CloudBackend() = default;

  // Starts the check unless one is running.
  virtual void StartDependencyCheck() = 0;
  // The outcome of a finished check, once; none while it runs or when none
  // was started.
  virtual std::optional<DependencyCheck> TakeDependencyCheck() = 0;
  // A started check whose outcome is not there yet; headless runs that wait
  // for the network wait for it too. A backend that cannot tell says no.
  virtual bool DependencyCheckRunning() const { return false; }

  // Restores a stored sign-in and from then on calls `changed` after every
  // change of the current user, and once for the restore (with or without
  // a user).
  virtual void StartAuth(std::function<void()> changed) = 0;
  virtual std::optional<CloudUser> CurrentUser() const = 0;
  // A federated sign-in with the provider's id (the service's web flow).
  virtual void SignInWithProvider(const std::string& providerId, SignInDone done) = 0;
  // A sign-in with an OAuth credential made on the device.
  virtual void SignInWithCredential(const std::string& providerId, const std::string& idToken,
                                    const std::string& rawNonce, const std::string& authCode,
                                    SignInDone done) = 0;
  virtual void SignOut() = 0;

  // Fetches the values; a fetch within `cacheLifetime` of the last
  // successful one is answered from the cache.
  virtual void FetchRemoteConfig(std::chrono::seconds cacheLifetime, FetchDone done) = 0;

  // Token and message events; the message through whose notification the
  // app was opened arrives after this call.
  virtual void StartMessaging(std::function<void(const std::string& token)> onToken,
                              std::function<void(const PushMessage&)> onMessage) = 0;

  // Records an analytics event with no parameters.
  virtual void SendEvent(const std::string& name) = 0;

  // Once per frame on the main thread: delivers completions.
  virtual void MoveNext() = 0;
};

}  // namespace zintara::online
