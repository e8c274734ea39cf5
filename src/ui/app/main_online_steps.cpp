// Main's steps that talk to the network: the online services and their
// check loop, the start-up notices and the ranking reports, and the
// automatic backup the game-over screen asks for.

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/task.h"
#include "online/ads/ad_controller.h"
#include "online/app_service_controller.h"
#include "online/auto_backup.h"
#include "online/cloud/fire_base_controller.h"
#include "platform/network_info.h"
#include "ui/app/android_services.h"
#include "ui/app/main_controller.h"
#include "ui/popups/pop_up_controller.h"

namespace zintara {

namespace {

using namespace std::chrono_literals;

// A span as "[-][d.]hh:mm:ss".
std::string FormatSpan(std::chrono::seconds span) {
  // The sign is split off first so the divisions below work on a positive count: -90061 seconds
  // becomes 1 day and 3661 seconds, printed as "-1.01:01:01". A span under one day gets no day
  // part.
  const bool negative = span < 0s;
  long long s = std::llabs(span.count());
  const long long days = s / 86400;
  s %= 86400;
  std::string text = negative ? "-" : "";
  if (days > 0) text += std::to_string(days) + ".";
  return text + fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

}  // namespace

// An empty query counts as offline: InitNetworkCall then shows its alert and CheckNetwork keeps
// waiting.
bool Main::IsReachable() const {
  return setup_.isReachable && setup_.isReachable();
}

// The maker's Android SDK, the cross-promotion and the install-referrer
// requests run only with an Android bridge; on the desktop the cloud and
// the ad facade are all there is to start.
void Main::InitNetworkCall() {
  if (!setup_.onlineServices) {
    spdlog::info("===== Main: no online services in this run");
    return;
  }
  // Started ahead of the reachability test because an offline start returns just below; the loop
  // is then what picks up the initialization once the network answers.
  checkNetwork_.start(CheckNetwork());
  if (!IsReachable()) {
    PopUpController::AddAlert(AlertPopUpType::Network_NotReachable, true);
    return;
  }
  online::FireBaseController::Initialize();
  if (android_) android_->InitNetworkCall(language == Language::Korean);
  online::AdController::Initialize();
}

// Waits before its first check, which gives the requests made by InitNetworkCall one interval to
// finish, then repeats until the cloud, the ads and, with a bridge, the Android services all
// report ready. An unreachable round only waits again.
engine::Task Main::CheckNetwork() {
  using online::AdController;
  using online::FireBaseController;
  for (;;) {
    co_await engine::wait_seconds(kCheckNetworkSeconds);
    if (!IsReachable()) continue;
    const int status = FireBaseController::dependencyStatus();
    if (status == FireBaseController::kStatusAvailable && AdController::IsInit() &&
        (!android_ || AndroidServices::AllInit())) {
      spdlog::info("Main.CheckNetwork() / allInit is true");
      co_return;
    }
    // Only this status starts the cloud again; any other one that is not available is left alone
    // until the next round.
    if (status == FireBaseController::kStatusUnspecifiedFailure) {
      spdlog::info("Main.CheckNetwork() / FireBaseController.Initialize()");
      FireBaseController::Initialize();
    }
    if (!AdController::IsInit()) {
      spdlog::info("Main.CheckNetwork() / AdController.Initialize()");
      AdController::Initialize();
    }
    if (android_) android_->Retry();
  }
}

bool Main::IsLogin() const {
  return setup_.isLogin && setup_.isLogin();
}

// A signed-out player returns silently, while a missing client is logged. The callback captures
// isStart alone and only logs, so a late answer touches no controller.
void Main::SendRankingScore(int turn, bool isStart) {
  if (!IsLogin()) return;
  auto* service = online::AppServiceController::Instance();
  if (!service) {
    spdlog::warn("===== Main: no backend client; the ranking score {} is not sent", turn);
    return;
  }
  service->RankingScore(
      [isStart](const online::RankingScore_Response& response) {
        if (isStart)
          spdlog::info("=====call back StartRankingScore / reason: {}", response.reason);
        else
          spdlog::info("=====call back EndRankingScore / reason: {}", response.reason);
      },
      turn, isStart);
}

void Main::NoticeWebInit() {
  if (const auto closedAt = Preferences::GetDateTime(PreferenceKey_Config::TodayCloseTime)) {
    const std::chrono::seconds gap = Now() - *closedAt;
    const double totalDays = std::chrono::duration<double, std::chrono::days::period>(gap).count();
    spdlog::info("=====gapTime: {0} / totalDays: {1}", FormatSpan(gap), totalDays);
    // The closed notices stay hidden until a full day has passed: a gap of 86399 seconds keeps the
    // list, 86400 empties it, and CheckTodayCloseList then lets every notice through. A clock set
    // back gives a negative gap, which keeps the list too.
    if (gap >= std::chrono::days(1)) Preferences::SetString(PreferenceKey_Config::TodayClose, "");
  }
  for (const std::string& address : platform::HostIPv4Addresses()) {
    spdlog::info("===== ip: {0}", address);
    // With several addresses the last one stays in IP; with none, IP keeps its earlier value.
    IP = address;
  }
  if (!setup_.advertisingId) {
    spdlog::info("isSupport is false");
    NoticeWeb();
    return;
  }
  // The answer may come after this controller is gone.
  setup_.advertisingId([](const std::string& id) {
    ADID = id;
    spdlog::info("=====ADID: {}", id);
    if (_main) _main->NoticeWeb();
  });
}

void Main::NoticeWeb() {
  auto* service = online::AppServiceController::Instance();
  if (!service) {
    spdlog::info("===== Main: no backend client; no notices");
    return;
  }
  service->NoticeWeb([](const online::Notice_Response& response) {
    if (_main) _main->Callback_NoticeWeb(response);
  });
}

// The reason "popup" only shows notices, "success" shows them and then raises one of the two
// update alerts, and any other reason is dropped whole.
void Main::Callback_NoticeWeb(const online::Notice_Response& response) {
  if (response.reason != "popup" && response.reason != "success") return;
  auto list = CheckTodayCloseList(response.popup,
                                  Preferences::GetString(PreferenceKey_Config::TodayClose, ""));
  if (setup_.showNotices)
    setup_.showNotices(std::move(list));
  else
    spdlog::info("===== Main: {} notices are waiting for a web view", list.size());
  if (response.reason != "success") return;
  if (response.force) {
    spdlog::info("===== callback force update");
    PopUpController::AddAlert(AlertPopUpType::Force_Update, true);
  } else {
    spdlog::info("===== callback recommend update");
    PopUpController::AddAlert(AlertPopUpType::Recommended_Update, true);
  }
}

// The closed ids come joined by '_': "12_x_5" hides 12 and 5 and logs x. The remaining notices
// keep their order, and an id listed twice counts once.
std::vector<online::Notice_Response_Item> Main::CheckTodayCloseList(
    const std::vector<online::Notice_Response_Item>& list, std::string_view todayClose) {
  // Without this return the loop would read one empty part from the empty string and log a warning
  // for it.
  if (todayClose.empty()) return list;
  std::set<int> closed;
  for (std::size_t at = 0; at <= todayClose.size();) {
    std::size_t end = todayClose.find('_', at);
    if (end == std::string_view::npos) end = todayClose.size();
    const std::string_view part = todayClose.substr(at, end - at);
    int id = 0;
    const auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
    // from_chars stops at the first character that is no digit, so "12a" yields 12 without an
    // error; comparing p with the end rejects it. A number too large for int is caught by ec.
    if (part.empty() || ec != std::errc{} || p != part.data() + part.size())
      spdlog::warn("===== Main: \"{}\" in TodayClose is not a notice id; ignored", part);
    else
      closed.insert(id);
    at = end + 1;
  }
  std::vector<online::Notice_Response_Item> open;
  for (const auto& item : list)
    if (!closed.contains(item.id)) open.push_back(item);
  return open;
}

void Main::StartAutoBackup() {
  auto* service = online::AppServiceController::Instance();
  if (!service) {
    spdlog::warn("===== Main: no backend client; no automatic backup");
    return;
  }
  // The score and date entries go through static stores and capture nothing, so they do not depend
  // on this controller's lifetime.
  online::AutoBackupContext context;
  context.bestScore = [] { return UserData::Score_Best(); };
  context.setBestScore = [](int score) { UserData::set_Score_Best(score); };
  context.now = setup_.now ? setup_.now : std::function<platform::DateTime()>(platform::now);
  context.writeBackupDate = [](const std::string& text) {
    Preferences::SetString(PreferenceKey_Config::BackupUpdateDateTime, text);
  };
  online::StartAutoBackup(*service, std::move(context));
}

}  // namespace zintara
