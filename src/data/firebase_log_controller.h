#pragma once
// Analytics events, named by their parts joined with "_" (for example
// "TitleSceneBtn_Play"). Events are dropped, with a log line, until the
// cloud SDK's dependency check has reported the SDK available (status 0);
// the cloud start-up writes the status. Where a kept event goes is a sink
// the cloud facade sets; without one it is written to the log.
//
//   FirebaseLogController::LogEvent({"TitleSceneBtn", "Play"});

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace zintara {

class FirebaseLogController {
 public:
  using Sink = std::function<void(const std::string& eventName)>;

  // The SDK's status before its first check completes.
  static constexpr int kStatusUnchecked = 7;
  static constexpr int kStatusAvailable = 0;

  FirebaseLogController() = delete;

  static void LogEvent(std::initializer_list<std::string_view> parts);
  static void LogEvent(std::span<const std::string> parts);

  static int dependencyStatus();
  static void set_dependencyStatus(int status);
  static void set_sink(Sink sink);
};

}  // namespace zintara
