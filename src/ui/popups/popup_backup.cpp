/*
 * Shows the account's backup and writes a merged one back. Refresh holds the backup button off and
 * asks the service for the record; OnRead stores it and releases the button. A press runs
 * BtnEvent_Backup, which merges the scores and sends the record, and OnWritten opens the alert
 * with the outcome. SetState ends the loading indicator and fills the labels from _backupData.
 * Both answers arrive through Guarded, so an answer for a popup that is gone is dropped.
 */
#include "ui/popups/popup_backup.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <string>
#include <utility>

#include "data/firebase_log_controller.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "game/color/color_set.h"
#include "online/app_service_controller.h"
#include "online/auto_backup.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_format.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/live_registry.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {
constexpr float kHeight = 640;
constexpr float kRunningTimeScale = 1.25f;
}  // namespace

std::string BackupDateText(online::LocalDateTime t) {
  using namespace std::chrono;
  // floor rounds down to the start of the day, so the remainder lies between 0 and 24 hours even
  // for times before the epoch; plain truncation would give those the wrong day. Seconds are cut,
  // not rounded: 14:07:59 shows as 14:07.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss hms{t - day};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", int(ymd.year()), unsigned(ymd.month()),
                     unsigned(ymd.day()), hms.hours().count(), hms.minutes().count());
}

// These names go into the log event of OpenAlert; the return after the switch covers a value
// outside the enum.
const char* Popup_Backup::AlertTypeName(AlertType type) {
  switch (type) {
    case AlertType::None:
      return "None";
    case AlertType::Success:
      return "Success";
    case AlertType::Fail:
      return "Fail";
    case AlertType::NotConnectionNetwork:
      return "NotConnectionNetwork";
    case AlertType::StateIsSignOut:
      return "StateIsSignOut";
    case AlertType::NotSupported:
      return "NotSupported";
  }
  return "None";
}

Popup_Backup& Popup_Backup::Build(engine::Node& layer, PopUpHooks hooks) {
  engine::Node& n = popups::PopUpNode(layer, "Popup_Backup");
  auto& p = n.add_component<Popup_Backup>();
  p.hooks_ = std::move(hooks);
  p.BuildPanel(kHeight);

  engine::Node& main = n.create_child("Panel_Main");
  p._panel_Main = &main;
  gui::IconSprite(main, "Icon_Backup", {0, 205, -0.1f}, ui::Icon::CloudUpload, 120,
                  ColorSet::Color_ButtonFrame());
  p._label_BestScore =
      &gui::Label(main, "Label_BestScore", {0, 75, -0.1f}, 44, ColorSet::Color_ButtonFrame());
  p._label_BestScore->set_max_width(popups::kPanelWidth - 80);
  p._label_BackupDate = &popups::BodyLabel(main, 0);
  p._loading.Build(main, {0, 40, -0.2f});
  p._loadingObject = p._loading.node();
  popups::TextButton backup =
      popups::Button(main, "Button_Backup", {0, -170}, popups::kWideButtonSize,
                     ColorSet_Common::Color_TextOrange(), ColorSet_Common::Color_TextWhite());
  // The block carries the backup mark instead of a text.
  backup.label->node().set_active(false);
  gui::IconSprite(backup.block.floor->node(), "Icon", {0, 0, -0.05f}, ui::Icon::CloudUpload, 64,
                  ColorSet_Common::Color_TextWhite());
  p._button_Backup = backup.block.button;

  // Built on the popup's node, not under the main panel, so both stay usable while the main panel
  // is swapped out.
  auto [alert, close] =
      popups::BuildAlertCardAndClose(n, kHeight, {p._texture_Wall, p._texture_Floor});
  p._alert = alert;
  p._button_Close = close;
  popups::WireAnchors(p);
  return p;
}

void Popup_Backup::Initialize_PopUp() {
  PanelPopUp::Refresh();
  PaintWall();
  if (_alert.okLabel) _alert.okLabel->set_text(TextSet::Btn_OK());
  if (_button_Backup) _button_Backup->set_on_click([this] { BtnEvent_Backup(); });
  if (_alert.ok) _alert.ok->set_on_click([this] { BtnEvent_AlertOK(); });
  if (_button_Close) _button_Close->set_on_click([this] { Close(); });
  if (_alert.panel) _alert.panel->set_active(false);
}

// The wrapper keeps the popup's handle instead of `this` and looks it up when the answer arrives,
// so the pending callback holds no pointer that could outlive the popup; f gets the live popup as
// its argument. The generic `answer` lets one wrapper serve both response types. The return type
// is deduced, so this definition has to stay above its first use in Refresh.
template <class F>
auto Popup_Backup::Guarded(F f) {
  return [id = advancing_handle(), f = std::move(f)](const auto& answer) {
    auto* self = dynamic_cast<Popup_Backup*>(ui::LiveRegistry<ui::UIAdvancing>::find(id));
    if (!self) return spdlog::info("===== Popup_Backup: gone before the answer; ignored");
    f(*self, answer);
  };
}

void Popup_Backup::Refresh() {
  PanelPopUp::Refresh();
  PaintWall();
  // Every opening starts on the main panel.
  motion_.ShowMain(_panel_Main, _alert.panel, *this);
  alertType_ = AlertType::None;

  StartLoading();
  // Held until OnRead succeeds; without a service it stays held, as no read can follow in this
  // opening.
  HoldButtonOff(_button_Backup, true);
  auto* service = online::AppServiceController::Instance();
  if (!service) {
    spdlog::warn("===== Popup_Backup: no backend client; the backup cannot be read");
    _backupData.reset();
    OpenAlert(AlertType::Fail);
    SetState();
    return;
  }
  service->GetUserBackUpData(Guarded(
      [](Popup_Backup& self, const online::GetUserBackUpData_Response& r) { self.OnRead(r); }));
}

// On failure the old record is dropped, so SetState clears both labels, and the button stays held
// off until another opening reads successfully.
void Popup_Backup::OnRead(const online::GetUserBackUpData_Response& r) {
  if (r.result) {
    _backupData = r.data;
    HoldButtonOff(_button_Backup, false);
  } else {
    spdlog::info("===== Popup_Backup: the backup could not be read");
    _backupData.reset();
    OpenAlert(AlertType::Fail);
  }
  SetState();
}

void Popup_Backup::SetState() {
  _loading.End();
  if (_backupData) {
    if (_label_BestScore)
      _label_BestScore->set_text(
          Format(TextSet::LoginPopup_BestScore_Title(), _backupData->BestScore));
    // The minimum date is the record of an account never backed up: no date.
    if (_label_BackupDate)
      _label_BackupDate->set_text(_backupData->LastBackupDate == online::MinLocalDateTime()
                                      ? std::string()
                                      : Format(TextSet::LoginPopup_BackUpDate_Title(),
                                               BackupDateText(_backupData->LastBackupDate)));
  } else {
    // No record (or none readable): nothing to show.
    if (_label_BestScore) _label_BestScore->set_text("");
    if (_label_BackupDate) _label_BackupDate->set_text("");
  }
}

// Merges before sending: with a local best of 1200 and a backed-up 1500, the merged 1500 becomes
// the local best too. The local score is set before the request goes out and stays set whatever
// the outcome of the write.
void Popup_Backup::BtnEvent_Backup() {
  StartLoading();
  if (!_backupData) _backupData = online::NewBackUpData{};
  const int local = UserData::Score_Best();
  const int merged = online::MergeBestScores(*_backupData, local);
  if (merged != local) UserData::set_Score_Best(merged);
  // One reading of the clock serves the record and, through the callback, the stored preference,
  // so both name the same moment.
  const platform::DateTime moment = hooks_.Now ? hooks_.Now() : platform::now();
  _backupData->LastBackupDate = online::ToLocal(moment);

  auto* service = online::AppServiceController::Instance();
  if (!service) {
    spdlog::warn("===== Popup_Backup: no backend client; the backup is not written");
    SetState();
    OpenAlert(AlertType::Fail);
    return;
  }
  service->SetUserBackUpData(
      *_backupData,
      Guarded([moment](Popup_Backup& self, const online::SetUserBackUpData_Response& r) {
        self.OnWritten(r, moment);
      }));
}

void Popup_Backup::OnWritten(const online::SetUserBackUpData_Response& r,
                             platform::DateTime moment) {
  // Set before OpenAlert, whose Success branch saves this value to the preferences.
  backupMoment_ = moment;
  SetState();
  OpenAlert(r.result ? AlertType::Success : AlertType::Fail);
}

// Fills the card first, then opens it and closes the main panel; None gives empty texts. The type
// stays readable through alertType() until the next alert or opening, also after OK has swapped
// the panels back.
void Popup_Backup::OpenAlert(AlertType type) {
  _loading.End();
  alertType_ = type;
  std::string title, comment;
  switch (type) {
    case AlertType::Success:
      title = TextSet::BackupSuccess_Title();
      comment = TextSet::BackupSuccess_Comment();
      // The game-over screen shows this date while the player is signed in.
      Preferences::SetString(PreferenceKey_Config::BackupUpdateDateTime,
                             platform::format_date_time(backupMoment_));
      break;
    case AlertType::Fail:
      title = TextSet::BackupFail_Title();
      comment = TextSet::BackupFail_Comment();
      break;
    case AlertType::NotConnectionNetwork:
      title = TextSet::NotConnectionNetwork_Title();
      comment = TextSet::NotConnectionNetwork_Comment();
      break;
    case AlertType::StateIsSignOut:
      title = TextSet::StateIsSignOut_Title();
      comment = TextSet::StateIsSignOut_Comment();
      break;
    case AlertType::NotSupported:
      title = TextSet::NotSupported_Title();
      comment = TextSet::NotSupported_Comment();
      break;
    case AlertType::None:
      break;
  }
  popups::ShowAlertTexts(_alert, title, comment);
  if (_alert.panel) motion_.Open(*_alert.panel, *this);
  if (_panel_Main) motion_.Close(*_panel_Main, *this);
  FirebaseLogController::LogEvent({"BackUpLoginAlert", AlertTypeName(type)});
}

void Popup_Backup::BtnEvent_AlertOK() {
  if (_panel_Main) motion_.Open(*_panel_Main, *this);
  if (_alert.panel) motion_.Close(*_alert.panel, *this);
}

void Popup_Backup::StartLoading() {
  _loading.Start();
  if (hooks_.SetTimeScale) hooks_.SetTimeScale(kRunningTimeScale);
}

// Both run on real time, so the time scale set by StartLoading does not speed them up.
void Popup_Backup::ui_advance(float real_dt, float /*game_dt*/) {
  motion_.Advance(real_dt);
  _loading.Advance(real_dt);
}

}  // namespace zintara
