/*
 * Calls from the facade are recorded in a state struct that the test keeps, while the backend
 * object itself can be handed over to the facade. The test plays the service by filling in the
 * check or the user and then calling a stored callback. A user must be set before the callback
 * runs, since neither the sign-in nor the change callback carries one.
 */
#pragma once
// A cloud backend the test drives by hand: it answers the dependency check,
// sign-ins and fetches only when told, and records what it was asked.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/cloud/cloud_backend.h"

namespace zintara::testing {

using online::CloudBackend;
using online::CloudUser;
using online::DependencyCheck;
using online::PushMessage;

struct FakeCloudState {
  int checksStarted = 0;
  std::optional<DependencyCheck> check;  // handed over by the next take
  std::function<void()> changed;
  std::optional<CloudUser> user;
  std::vector<std::string> signInProviders;
  CloudBackend::SignInDone pendingSignIn;
  int signOuts = 0;
  std::vector<std::chrono::seconds> fetches;
  CloudBackend::FetchDone pendingFetch;
  std::function<void(const std::string&)> onToken;
  std::function<void(const PushMessage&)> onMessage;
  std::vector<std::string> events;
};

class FakeCloud : public CloudBackend {
 public:
  explicit FakeCloud(FakeCloudState& s) : s_(s) {}

  void StartDependencyCheck() override { ++s_.checksStarted; }
  std::optional<DependencyCheck> TakeDependencyCheck() override {
    // The exchange empties the slot, so one answer is handed over once and later takes find
    // nothing until the test sets another.
    return std::exchange(s_.check, std::nullopt);
  }
  void StartAuth(std::function<void()> changed) override { s_.changed = std::move(changed); }
  std::optional<CloudUser> CurrentUser() const override { return s_.user; }
  void SignInWithProvider(const std::string& providerId, SignInDone done) override {
    s_.signInProviders.push_back(providerId);
    // Only the latest callback is kept; a second sign-in replaces the first.
    s_.pendingSignIn = std::move(done);
  }
  void SignInWithCredential(const std::string& providerId, const std::string&, const std::string&,
                            const std::string&, SignInDone done) override {
    s_.signInProviders.push_back(providerId);
    s_.pendingSignIn = std::move(done);
  }
  void SignOut() override {
    ++s_.signOuts;
    // Clears the user without calling changed, so a test that wants the state change must fire it
    // itself.
    s_.user.reset();
  }
  void FetchRemoteConfig(std::chrono::seconds lifetime, FetchDone done) override {
    s_.fetches.push_back(lifetime);
    s_.pendingFetch = std::move(done);
  }
  void StartMessaging(std::function<void(const std::string&)> onToken,
                      std::function<void(const PushMessage&)> onMessage) override {
    s_.onToken = std::move(onToken);
    s_.onMessage = std::move(onMessage);
  }
  void SendEvent(const std::string& name) override { s_.events.push_back(name); }
  void MoveNext() override {}

 private:
  // Not owned: the state must outlive the backend.
  FakeCloudState& s_;
};

}  // namespace zintara::testing
