#pragma once
// The backup popup of a signed-in player: the best score and date of the
// account's backup, and one button that backs up and restores in a single
// step (the higher best score wins on both sides). The answer shows on an
// alert card inside the popup. While the backend is asked, a loading
// indicator turns; an answer that never comes leaves it turning (the close
// button still works) until the popup is opened again.
//
// The button waits for a successful read: pressing it before the backup is
// known would write the local best over a higher backed-up score.

#include <optional>

#include "online/backend_records.h"
#include "platform/date_time.h"
#include "ui/popups/panel_motion.h"
#include "ui/popups/panel_pop_up.h"
#include "ui/popups/pop_up_hooks.h"
#include "ui/popups/popup_alert_panel.h"
#include "ui/popups/popup_loading.h"
#include "ui/toolkit/ui_advancing.h"

namespace zintara::online {
struct GetUserBackUpData_Response;
struct SetUserBackUpData_Response;
}  // namespace zintara::online

namespace zintara::ui {
class UILabel;
}

namespace zintara {

class Popup_Backup : public PanelPopUp, public ui::UIAdvancing {
 public:
  enum class AlertType {
    None = 0,
    Success = 1,
    Fail = 2,
    NotConnectionNetwork = 3,
    StateIsSignOut = 4,
    NotSupported = 5
  };
  static const char* AlertTypeName(AlertType type);

  static Popup_Backup& Build(engine::Node& layer, PopUpHooks hooks);

  // Reads the account's backup again.
  void Refresh() override;
  void SetUI() override {}
  void ui_advance(float real_dt, float game_dt) override;

  void OpenAlert(AlertType type);

  const std::optional<online::NewBackUpData>& backupData() const { return _backupData; }
  bool isLoading() const { return _loading.running(); }
  AlertType alertType() const { return alertType_; }

  engine::Node* _panel_Main = nullptr;
  engine::Node* _loadingObject = nullptr;
  ui::UILabel* _label_BestScore = nullptr;
  ui::UILabel* _label_BackupDate = nullptr;
  popups::AlertPanel _alert;
  ui::UIButton* _button_Backup = nullptr;
  ui::UIButton* _button_Close = nullptr;

 protected:
  void Initialize_PopUp() override;

 private:
  void SetState();
  void BtnEvent_Backup();
  void BtnEvent_AlertOK();
  void OnRead(const online::GetUserBackUpData_Response& r);
  void OnWritten(const online::SetUserBackUpData_Response& r, platform::DateTime moment);
  void StartLoading();
  // Runs `f` on this popup if it still exists when an answer arrives.
  template <class F>
  auto Guarded(F f);

  PopUpHooks hooks_;
  std::optional<online::NewBackUpData> _backupData;
  platform::DateTime backupMoment_{};
  popups::LoadingIndicator _loading;
  PanelMotion motion_;
  AlertType alertType_ = AlertType::None;

 protected:
  void on_active_changed(bool) override { sync_advancing(*this); }
  void on_hierarchy_changed() override { sync_advancing(*this); }
};

// A backup date as the popup shows it: "yyyy-MM-dd HH:mm".
std::string BackupDateText(online::LocalDateTime t);

}  // namespace zintara
