// The automatic backup against a fake backend: the higher best score wins on
// both sides, the stored upload writes its date, and a failed step stops
// the chain.

#include "online/auto_backup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/fake_backend.h"
#include "online/app_service_controller.h"
#include "online/backend_records.h"
#include "platform/date_time.h"
#include "platform/http_client.h"

namespace zintara {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::FakeBackend;

// The three requests of the chain in the order they are made: is the account known, what is stored
// for it, store the merged record.
constexpr const char* kCheck = "/api/v1/inapp/user/check";
constexpr const char* kGet = "/api/v1/inapp/user/info/get";
constexpr const char* kSet = "/api/v1/inapp/user/info/set";

// One row scripts the backend's three replies and the local score, then lists what must be true
// afterwards. Only the check has a status of its own; the other steps fail through their body.
struct BackupCase {
  const char* name;
  json check;
  int checkStatus;
  json got;  // null: the read is not reached
  json set;
  int localBest;
  std::optional<int> uploaded;  // the best score sent up; none: no upload
  int localAfter;
  // Separate from the upload, because a refused upload sends a score but must not leave a date
  // behind.
  bool dateWritten;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const BackupCase& c, std::ostream* os) {
  *os << c.name;
}

class AutoBackup : public ::testing::TestWithParam<BackupCase> {};

TEST_P(AutoBackup, MergesTheBestScoreAndStopsAtAFailedStep) {
  const BackupCase c = GetParam();
  FakeBackend backend;
  // All replies are in place before the chain starts, even those a row expects never to be asked
  // for; whether a step was reached is judged from the recorded requests.
  backend.Answer(kCheck, c.check, c.checkStatus);
  backend.Answer(kGet, c.got);
  backend.Answer(kSet, c.set);

  // Declared before the service, which gets a pointer to it through the context, so it is
  // destroyed after the service.
  platform::HttpClient http;
  online::ServiceContext context;
  context.http = &http;
  context.userId = [] { return std::string("player-1"); };
  context.package = "com.example.test";
  online::ServiceSettings settings;
  // Both variants point at the fake backend, so the test doesn't depend on which one the service
  // picks.
  settings.serviceUriDev = settings.serviceUriRelease = backend.url();
  settings.webUriDev = settings.webUriRelease = backend.url();
  settings.clientSecret = "test-secret";
  online::AppServiceController service(context, settings);

  int best = c.localBest;
  std::optional<std::string> written;
  // One fixed instant serves as the chain's clock, so that the date sent and the date written can
  // be compared exactly.
  const platform::DateTime now = platform::now();
  // The callbacks stand in for the stored score and date and write to locals by reference, so
  // these must live until the last request is done.
  online::StartAutoBackup(service,
                          {[&] { return best; }, [&](int v) { best = v; }, [now] { return now; },
                           [&](const std::string& text) { written = text; }});
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  do {
    // Requests progress only while this is pumped. The loop leaves as soon as none is pending, so
    // the chain has to queue its next request before the finished one stops counting.
    http.pump();
    std::this_thread::sleep_for(1ms);
  } while (http.pending() > 0 && std::chrono::steady_clock::now() < deadline);
  // A chain that hangs past the ten seconds ends here, instead of showing up as a misleading score
  // mismatch below.
  ASSERT_EQ(http.pending(), 0u);

  // A null reply in the row doubles as the expectation that the read was never requested.
  EXPECT_EQ(backend.Requests(kGet).empty(), c.got.is_null());
  const json sent = backend.LastBody(kSet);
  if (c.uploaded) {
    ASSERT_TRUE(sent.is_object());
    // The defaults -1 and an empty date can't match an expected value, so a missing field fails
    // the comparison.
    EXPECT_EQ(sent["user_data"].value("BestScore", -1), *c.uploaded);
    EXPECT_EQ(sent["user_data"].value("LastBackupDate", ""),
              online::FormatInvariant(online::ToLocal(now)));
  } else {
    EXPECT_TRUE(sent.is_null());
  }
  EXPECT_EQ(best, c.localAfter);
  // Compared in both directions: a missing date fails, and so does one written after a failed
  // step.
  EXPECT_EQ(written.has_value(), c.dateWritten);
  if (written) {
    // The locally kept date has its own format, apart from the one inside the uploaded record.
    EXPECT_EQ(*written, platform::format_date_time(now));
  }
}

// A check reply needs both flags: result says the call worked, data says the account exists. The
// row for the unknown account changes only data.
const json kKnown = {{"result", true}, {"data", true}, {"message", ""}};
const json kStored = {{"result", true}};

// Null data with a true result means that the account exists but has no backup yet, which is not a
// failure.
json Backup(const json& data) {
  return {{"result", true}, {"data", data}, {"message", ""}};
}

// The date is the same in every record, so rows differ only by score and the merge can't be
// passing because of a newer date.
json Record(int best) {
  return {{"BestScore", best}, {"LastBackupDate", "05/01/2024 21:30:00"}};
}

// Local 80 against a stored 50 sends 80 and stays; against 120 it sends 120 and rises to 120. The
// failed check keeps a good body under status 500, so the status alone has to stop the chain. In
// the refused upload the local score has still risen to 120, which shows that the merge comes
// before the upload. The row names become test names, so they must be unique and contain no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Steps, AutoBackup,
    ::testing::Values(BackupCase{"LowerBackupTakesTheLocalBest", kKnown, 200, Backup(Record(50)),
                                 kStored, 80, 80, 80, true},
                      BackupCase{"HigherBackupRaisesTheLocalBest", kKnown, 200, Backup(Record(120)),
                                 kStored, 80, 120, 120, true},
                      BackupCase{"NoBackupYetUploadsTheLocalBest", kKnown, 200, Backup(nullptr),
                                 kStored, 30, 30, 30, true},
                      BackupCase{"UnknownAccountStops",
                                 {{"result", true}, {"data", false}, {"message", ""}},
                                 200,
                                 nullptr,
                                 kStored,
                                 80,
                                 std::nullopt,
                                 80,
                                 false},
                      BackupCase{"FailedCheckStops", kKnown, 500, nullptr, kStored, 80,
                                 std::nullopt, 80, false},
                      BackupCase{"FailedReadStops",
                                 kKnown,
                                 200,
                                 {{"result", false}, {"data", nullptr}, {"message", ""}},
                                 kStored,
                                 80,
                                 std::nullopt,
                                 80,
                                 false},
                      BackupCase{"RefusedUploadWritesNoDate",
                                 kKnown,
                                 200,
                                 Backup(Record(120)),
                                 {{"result", false}},
                                 80,
                                 120,
                                 120,
                                 false}),
    [](const ::testing::TestParamInfo<BackupCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zintara
