// The alerts' follow-ups that reach the menu: the popups call the hooks the
// application wires, on the whole headless program with taps through its input.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "main_scene.h"
#include "support/temp_dir.h"
#include "ui/popups/alert_pop_up_type.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/toolkit/ui_button.h"

namespace zintara {
namespace {

TEST(MainAlerts, AModeGuidesOkSwitchesThatModeThroughTheMenu) {
  const struct {
    AlertPopUpType type;
    std::string_view mode;
  } cases[] = {{AlertPopUpType::PowerMode_Guide, PreferenceKey_Config::ActivePowerMode},
               {AlertPopUpType::SpeedMode_Guide, PreferenceKey_Config::ActiveSpeedMode}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(AlertPopUpTypeName(c.type)));
    testing::TempDir dir;
    testing::MainScene s(dir.path());  // both modes start off
    ASSERT_TRUE(s.Settle());
    ASSERT_EQ(Preferences::GetInt(c.mode, 0), 0);
    PopUpController::AddAlert(c.type, false);
    Popup_Alert* alert = nullptr;
    ASSERT_TRUE(s.RunUntil(
        [&] {
          alert = dynamic_cast<Popup_Alert*>(PopUpController::GetCurrentPopup());
          return alert && !PopUpController::IsAnimating();
        },
        120));
    s.Tap(*alert->btn_Retry);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(Preferences::GetInt(c.mode, 0), 1);
    EXPECT_FALSE(PopUpController::IsPopUpOpened());
  }
}

}  // namespace
}  // namespace zintara
