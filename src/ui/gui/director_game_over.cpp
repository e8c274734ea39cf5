/*
 * Plays the game-over presentation as a coroutine and answers its buttons. `Initialize` must come
 * first: it stores the clock and the hooks, sets texts and colours and wires the clicks. `Direct`
 * then hides everything and starts `Thread_Direct`, which `MoveNext` advances once a frame; each
 * stage waits in `Phase`, which also drives the fades. `MoveNext` goes on updating the backup
 * button after the presentation has ended. Widget pointers may be null and are checked before use.
 */
#include "ui/gui/director_game_over.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <string>
#include <utility>

#include "data/curve_holder.h"
#include "data/firebase_log_controller.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/time.h"
#include "game/color/color_set.h"
#include "ui/gui/skip_turn.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/text/text_format.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/tween.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {

// These helpers accept null, so a screen built without some widget still runs.
void Show(ui::UIButton* b, bool on) {
  if (b) b->node().set_active(on);
}
void Show(ui::UILabel* l, bool on) {
  if (l) l->node().set_active(on);
}
void Touchable(ui::UIButton* b, bool on) {
  if (b) b->set_is_enabled(on);
}
// A button fades as one: the panel on its node carries the alpha of its
// wall, face, icon and label together.
void Fade(ui::UIButton* b, float alpha) {
  if (!b) return;
  // Without a panel on the button's node the fade has no effect.
  if (auto* panel = b->node().get_component<ui::UIPanel>()) panel->set_alpha(alpha);
}
void Fade(ui::UILabel* l, float alpha) {
  if (l) l->set_alpha(alpha);
}

}  // namespace

// Touches colours only, so it can be called again when the palette changes, even during a
// presentation.
void Director_GameOver::SetDarkMode() {
  const engine::Color frame = ColorSet::Color_ButtonFrame();
  for (ui::UILabel* l : {_label_Title, _label_FinalScore, _label_RankingScore})
    if (l) l->set_color(frame);
  // The record green has the dark grey's brightness: white reads there.
  if (_label_IsNewRecord)
    _label_IsNewRecord->set_color(UserData::OnDarkMode()
                                      ? ColorSet_Common::Color_TextWhite()
                                      : ColorSet_Common::Color_TextStrongGreen());
  // Its alpha is the presentation's; only the colour follows the palette.
  if (_texture_Screen) _texture_Screen->set_color(ColorSet::Color_Background());
}

void Director_GameOver::Initialize(const engine::Time& time, const GUIHooks& hooks) {
  time_ = &time;
  hooks_ = &hooks;
  const engine::Color white = ColorSet_Common::Color_TextWhite();
  SetDarkMode();
  for (ui::UISprite* face : {_texture_ShareScore_BG, _texture_Leaderboard, _texture_BackToHome,
                             _texture_Restart, _texture_RestartSkip, _texture_Backup})
    if (face) face->set_color(ColorSet_Common::Color_TextOrange());
  for (ui::UILabel* l : {_label_ShareScore, _label_Leaderboard, _label_Restart, _label_Backup,
                         _label_Backup_UpdateTime})
    if (l) l->set_color(white);
  for (ui::UISprite* icon : {_texture_Icon_Home, _texture_Icon_Restart})
    if (icon) icon->set_color(white);
  // Home and restart show an icon in place of their label.
  Show(_label_BackToHome, false);
  Show(_label_Restart, false);
  if (_texture_Icon_Home) _texture_Icon_Home->node().set_active(true);
  if (_texture_Icon_Restart) _texture_Icon_Restart->node().set_active(true);
  // The screen starts clear; `Thread_Direct` raises this alpha up to `kDimAlpha`.
  if (_texture_Screen) _texture_Screen->set_alpha(0);
  if (_texture_AD) _texture_AD->node().set_active(false);

  if (_label_Title) _label_Title->set_text(TextSet::GameOver_Title());
  if (_label_IsNewRecord) _label_IsNewRecord->set_text(TextSet::NewRecord());
  if (_label_ShareScore) _label_ShareScore->set_text(TextSet::ShareScore());
  if (_label_Leaderboard) _label_Leaderboard->set_text(TextSet::Btn_Ranking());
  if (_label_RestartSkip)
    _label_RestartSkip->set_text(Format(TextSet::PlaySkip(), CurrentSkipTurn()));
  if (_label_Backup) _label_Backup->set_text(TextSet::TitleScene_BackUp_Title());

  // The click handlers use `hooks_` without a null check, which holds because they are wired only
  // after it has been set. They capture `this`, so the buttons must not be clicked once this
  // component is gone.
  auto wire = [this](ui::UIButton* b, void (Director_GameOver::*handler)()) {
    if (b) b->set_on_click([this, handler] { (this->*handler)(); });
  };
  wire(_button_ShareScore, &Director_GameOver::ButtonResponse_ShareScore);
  wire(_button_Leaderboard, &Director_GameOver::ButtonResponse_Leaderboard);
  wire(_button_BackToHome, &Director_GameOver::ButtonResponse_BackToHome);
  wire(_button_Restart, &Director_GameOver::ButtonResponse_Restart);
  wire(_button_RestartSkip, &Director_GameOver::ButtonResponse_RestartSkip);
  wire(_button_Backup, &Director_GameOver::ButtonResponse_Backup);
}

// Resets the screen to its hidden state and starts over, replacing a presentation that is still
// running.
void Director_GameOver::Direct(int finalScore, bool isNewRecord, Action endCallback) {
  if (!time_ || !hooks_) {
    spdlog::error("===== Director_GameOver: Direct before Initialize; ignored");
    return;
  }
  // Touch comes back group by group in `Thread_Direct`, so a tap meant for the game cannot hit a
  // button that is still coming in.
  for (ui::UIButton* b : {_button_ShareScore, _button_Leaderboard, _button_BackToHome,
                          _button_Restart, _button_RestartSkip})
    Touchable(b, false);
  _finalScore = finalScore;
  if (_label_FinalScore)
    _label_FinalScore->set_text(TextSet::FinalScore() + " : " + std::to_string(finalScore));
  // Points won in this game: a start of 1200 and an end of 1350 show 150. A missing key counts as
  // 0.
  int earned = Preferences::GetInt(PreferenceKey_Config::EndRankingScore, 0) -
               Preferences::GetInt(PreferenceKey_Config::StartRankingScore, 0);
  if (_label_RankingScore)
    _label_RankingScore->set_text(Format("{0} : {1}", TextSet::RankingScore(), earned));
  // Set again here because the number of skipped turns may have changed since `Initialize`.
  if (_label_RestartSkip)
    _label_RestartSkip->set_text(Format(TextSet::PlaySkip(), CurrentSkipTurn()));

  if (_texture_Screen) _texture_Screen->node().set_active(false);
  for (ui::UILabel* l : {_label_Title, _label_FinalScore, _label_IsNewRecord, _label_RankingScore})
    Show(l, false);
  for (ui::UIButton* b : {_button_ShareScore, _button_Leaderboard, _button_BackToHome,
                          _button_Restart, _button_RestartSkip, _button_Backup})
    Show(b, false);

  // The hooks are asked only for a new record, and the backup starts only when the player is
  // signed in and the database is ready.
  if (isNewRecord && AskHook(hooks_->IsLogin, "IsLogin") &&
      AskHook(hooks_->IsNewDBInit, "IsNewDBInit"))
    RunHook(hooks_->StartAutoBackup, "StartAutoBackup");
  // Both arguments are taken by value, so the coroutine keeps its own copies after `Direct`
  // returns. The first step is taken at once instead of waiting for the next `MoveNext`.
  _thread = Thread_Direct(isNewRecord, std::move(endCallback));
  _thread.step(0);
}

void Director_GameOver::MoveNext() {
  if (_thread.valid()) {
    // A finished task is released, after which `OnDirect` is false.
    if (!_thread.step(0)) _thread.reset();
  }
  if (!hooks_) return;
  bool login = AskHook(hooks_->IsLogin, "IsLogin");
  // Signed-out players get an empty line instead of an old backup time.
  if (_label_Backup_UpdateTime)
    _label_Backup_UpdateTime->set_text(
        login ? Preferences::GetString(PreferenceKey_Config::BackupUpdateDateTime, "") : "");
  bool backup = AskHook(hooks_->IsBackUpFeature, "IsBackUpFeature") &&
                AskHook(hooks_->IsNewDBInit, "IsNewDBInit");
  // Runs every frame after the presentation's step, so these two hooks have the last word on
  // whether the backup button is visible.
  Show(_button_Backup, backup);
}

// Waits `duration` seconds and, if given, feeds `apply` a curve value from 0 to 1. `apply` is held
// by value because the lambda must outlive the waits. The time past the end is not carried over:
// with frames of 0.15 s, a 0.2 s pause lasts 0.3 s.
engine::Task Director_GameOver::Phase(float duration, bool realTime,
                                      std::function<void(float)> apply) {
  float elapsed = 0;
  for (;;) {
    if (apply) {
      // The factor 2 ends the fade at half the duration and holds it for the rest: in a 0.5 s
      // phase, r is 0.5 at 0.125 s and 1 from 0.25 s on. A zero duration gives 1 at once and
      // avoids the division.
      float r = duration > 0 ? 2 * elapsed / duration : 1.0f;
      apply(engine::clamp01(CurveHolder::AcceleratedRising()(engine::clamp01(r))));
    }
    if (elapsed >= duration) break;
    co_await engine::next_step();
    // Real time lets a pause run on while game time is slowed or stopped; a phase on game time
    // stands still while that delta is 0.
    elapsed += realTime ? time_->unscaled_delta() : time_->delta();
  }
  if (apply) apply(1);  // the end values exactly
}

// The stages run strictly in order. Each widget is activated just before its phase, which applies
// the starting alpha before its first wait, so it does not flash at an old value. Without a new
// record the stages start at 0, 0.5, 0.7, 1.2, 1.4, 1.9 and 2.1 s; the badge adds 0.7 s to those
// after the scores.
engine::Task Director_GameOver::Thread_Direct(bool isNewRecord, Action endCallback) {
  // 1: the title and the dim.
  Show(_label_Title, true);
  if (_texture_Screen) _texture_Screen->node().set_active(true);
  co_await Phase(kRevealTime, false, [this](float f) {
    Fade(_label_Title, f);
    if (_texture_Screen) _texture_Screen->set_alpha(f * kDimAlpha);
  });
  // 2.
  co_await Phase(kPauseTime, true, nullptr);
  // 3: the scores.
  Show(_label_FinalScore, true);
  Show(_label_RankingScore, true);
  co_await Phase(kRevealTime, false, [this](float f) {
    Fade(_label_FinalScore, f);
    Fade(_label_RankingScore, f);
  });
  if (isNewRecord) {
    // 4 and 5: the badge.
    Show(_label_IsNewRecord, true);
    if (_tweener_IsNewRecord) {
      // Rewound first so that the pop plays again in a later presentation.
      _tweener_IsNewRecord->reset_to_beginning();
      _tweener_IsNewRecord->play_forward();
    }
    co_await Phase(kRevealTime, false, [this](float f) { Fade(_label_IsNewRecord, f); });
    co_await Phase(kPauseTime, true, nullptr);
  }
  // Reached 1.2 s into the presentation, or 1.9 s with the badge, while no button of this screen's
  // two groups takes touches yet.
  if (endCallback) endCallback();
  // 6.
  co_await Phase(kPauseTime, true, nullptr);
  // 7: share and ranking.
  Show(_button_ShareScore, true);
  Show(_button_Leaderboard, true);
  // Enabled at the start of the fade, not at its end.
  Touchable(_button_ShareScore, true);
  Touchable(_button_Leaderboard, true);
  co_await Phase(kRevealTime, false, [this](float f) {
    Fade(_button_ShareScore, f);
    Fade(_button_Leaderboard, f);
    Fade(_button_Backup, f);
  });
  // 8.
  co_await Phase(kPauseTime, false, nullptr);
  Show(_button_BackToHome, true);
  Show(_button_Restart, true);
  Show(_button_Backup, true);
  if (_button_RestartSkip && _button_Backup) {
    engine::Node& skip = _button_RestartSkip->node();
    engine::Node& backup = _button_Backup->node();
    // With no turns to skip, the skip button is hidden and backup takes its place.
    if (CurrentSkipTurn() <= 0) {
      skip.set_active(false);
      backup.set_local_position(skip.local_position());
    } else {
      skip.set_active(true);
      float s = skip.local_position().y;
      float r = _button_Restart ? _button_Restart->node().local_position().y : 0.0f;
      // Puts backup as far below skip as skip is below restart, for positions under the centre.
      // With skip at -280 and restart at -150 this is -280 - 280 + 150 = -410, 130 lower, as -280
      // is 130 below -150. Skip itself is not moved, so repeated runs give the same place.
      backup.set_local_position(engine::Vec3{0, s - std::fabs(s) + std::fabs(r), 0});
    }
  } else if (_button_RestartSkip) {
    _button_RestartSkip->node().set_active(CurrentSkipTurn() > 0);
  }
  if (_texture_AD) _texture_AD->node().set_active(false);
  Touchable(_button_BackToHome, true);
  Touchable(_button_Restart, true);
  Touchable(_button_RestartSkip, true);
  Fade(_button_BackToHome, 0);
  Fade(_button_Restart, 0);
  Fade(_button_RestartSkip, 0);
  // 9: home, restart and skip restart.
  co_await Phase(kRevealTime, false, [this](float f) {
    Fade(_button_RestartSkip, f);
    Fade(_button_BackToHome, f);
    Fade(_button_Restart, f);
  });
}

void Director_GameOver::ButtonResponse_ShareScore() {
  // Sharing and the ranking need a connection; without one the player gets an alert and the hook
  // is not run.
  if (!AskHook(hooks_->IsReachable, "IsReachable")) {
    PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);
    return;
  }
  spdlog::info("=====ShareScore");
  RunHook(hooks_->ShareImage, "ShareImage");
}

void Director_GameOver::ButtonResponse_Leaderboard() {
  if (!AskHook(hooks_->IsReachable, "IsReachable")) {
    PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);
    return;
  }
  spdlog::info("=====Ranking Web View");
  RunHook(hooks_->ShowRankingView, "ShowRankingView");
}

void Director_GameOver::ButtonResponse_BackToHome() {
  RunHook(hooks_->BackToHome, "BackToHome");
  FirebaseLogController::LogEvent({"GameOverSceneBtn", "BackToHome"});
}

void Director_GameOver::ButtonResponse_Restart() {
  RunHook(hooks_->Restart, "Restart");
  FirebaseLogController::LogEvent({"GameOverSceneBtn", "Restart"});
}

void Director_GameOver::ButtonResponse_RestartSkip() {
  RunHook(hooks_->DelayRestartSkip, "DelayRestartSkip");
  FirebaseLogController::LogEvent({"GameOverSceneBtn", "RestartSkip"});
}

void Director_GameOver::ButtonResponse_Backup() {
  // A backup needs an account, so signed-out players get the sign-in popup first. The click is
  // logged either way.
  if (AskHook(hooks_->IsLogin, "IsLogin"))
    PopUpController_Imp::Open_Backup();
  else
    PopUpController_Imp::Open_Login();
  FirebaseLogController::LogEvent({"GameOverSceneBtn", "BackUp"});
}

}  // namespace zintara
