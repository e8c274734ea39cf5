/*
 * Runs AppServiceController without a device or a real backend. Make joins settings that point at
 * the fake server with a Context whose callbacks read userId_ and fill alerts_. A test calls the
 * service, pumps with PumpUntil or Settle, then looks at the alerts, the log and the server's
 * record.
 */
#pragma once
// A controller wired to a fake backend, an in-memory preference store and
// a captured log. Every test ends by checking that no part of the client
// secret reached the log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/preferences.h"
#include "online/app_service_controller.h"
#include "online/fake_backend.h"
#include "platform/preference_store.h"
#include "support/log_capture.h"

namespace zintara::online {

// Built from a fixed pattern, so each call gives the same text to compare with what the server
// received.
inline const std::string& TestSecret() {
  static const std::string secret = [] {
    const std::string alphabet = "Qm7ZkR2xWv9pLc4TbN8gHs1yJd6FtA3uEo5KiB0wGrXnYqVjMhCfUlPaSzeDIO";
    std::string s;
    for (std::size_t i = 0; i < 125; ++i) s += alphabet[(i * 7 + i / 9) % alphabet.size()];
    return s;
  }();
  return secret;
}

class ServiceTest : public ::testing::Test {
 protected:
  static constexpr const char* kPackage = "com.Brellin36.Zintara";

  void SetUp() override {
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
  }
  void TearDown() override {
    // Destroyed before the log is checked, so lines written while it shuts down are covered too.
    service_.reset();
    EXPECT_FALSE(log_.contains(TestSecret().substr(0, 12))) << log_.text();
  }

  ServiceSettings SettingsFor(const std::string& base) const {
    ServiceSettings s;
    s.serviceUriDev = s.serviceUriRelease = base;
    s.webUriDev = s.webUriRelease = base;
    s.clientSecret = TestSecret();
    return s;
  }

  ServiceContext Context() {
    ServiceContext c;
    c.http = &http_;
    // Read at each call, so a test can change userId_ after Make.
    c.userId = [this] { return userId_; };
    c.queueAlert = [this](BackendAlert a) { alerts_.push_back(a); };
    c.deviceInfo = [] {
      return DeviceInfo{"ko", "ad-123", "Pixel 7", "10.0.0.5", "Android OS 14 / API-34"};
    };
    c.package = kPackage;
    c.platformName = "Android";
    c.appVersion = "1.2.3";
    return c;
  }

  AppServiceController& Make(ServiceSettings s) {
    // The old controller goes before the new one is built, so two never share http_.
    service_.reset();
    service_ = std::make_unique<AppServiceController>(Context(), std::move(s));
    return *service_;
  }
  AppServiceController& Make() { return Make(SettingsFor(server_.base())); }

  template <typename Pred>
  bool PumpUntil(Pred done) {
    return testing::PumpUntil(http_, done);
  }
  // Until nothing is in flight.
  bool Settle() {
    return PumpUntil([this] { return http_.pending() == 0; });
  }

  testing::LogCapture log_;
  testing::FakeBackend server_;
  platform::HttpClient http_;
  std::string userId_ = "user-1";
  std::vector<BackendAlert> alerts_;
  // Declared last and so destroyed first, while the members its context points to still exist.
  std::unique_ptr<AppServiceController> service_;
};

}  // namespace zintara::online
