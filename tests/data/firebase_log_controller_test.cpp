// Analytics events: dropped with the gate's log line until the cloud check
// has reported the SDK available, then named by their parts joined with "_".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/firebase_log_controller.h"
#include "support/log_capture.h"

namespace zintara {
namespace {

TEST(FirebaseLog, EventsWaitForTheDependencyCheckThenJoinTheirParts) {
  std::vector<std::string> sent;
  FirebaseLogController::set_sink([&](const std::string& name) { sent.push_back(name); });
  FirebaseLogController::set_dependencyStatus(FirebaseLogController::kStatusUnchecked);
  {
    testing::LogCapture log;
    FirebaseLogController::LogEvent({"TitleSceneBtn", "Play"});
    EXPECT_TRUE(log.contains("firebase CheckDependencies do not finish"));
  }
  EXPECT_TRUE(sent.empty());
  FirebaseLogController::set_dependencyStatus(FirebaseLogController::kStatusAvailable);
  FirebaseLogController::LogEvent({"IngameSceneMenuBtn", "Callback_OpenPause"});
  const std::vector<std::string> parts{"AlertPopup", "Network_NotReachable"};
  FirebaseLogController::LogEvent(parts);
  FirebaseLogController::LogEvent({"OpenNotice"});
  EXPECT_EQ(sent, (std::vector<std::string>{"IngameSceneMenuBtn_Callback_OpenPause",
                                            "AlertPopup_Network_NotReachable", "OpenNotice"}));
  FirebaseLogController::set_sink({});
  FirebaseLogController::set_dependencyStatus(FirebaseLogController::kStatusUnchecked);
}

}  // namespace
}  // namespace zintara
