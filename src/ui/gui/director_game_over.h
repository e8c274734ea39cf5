#pragma once
// The game-over screen: it dims the field, then reveals the title, the final
// and the earned score, the new-record badge and the buttons group after
// group (share and ranking, then home, restart and skip restart). Buttons
// only take touches once their group is in: home and restart after 2.1 s of
// the presentation, 2.8 s with a new record.

#include <functional>

#include "engine/node.h"
#include "engine/task.h"
#include "ui/gui/gui_hooks.h"

namespace zintara::engine {
class Time;
}

namespace zintara::ui {
class UIButton;
class UILabel;
class UISprite;
class Tween;
}  // namespace zintara::ui

namespace zintara {

class Director_GameOver : public engine::Component {
 public:
  using Action = std::function<void()>;

  static constexpr float kDimAlpha = 0.9f;
  static constexpr float kRevealTime = 0.5f;
  static constexpr float kPauseTime = 0.2f;

  // `time` (game and real frame time) and `hooks` must outlive the screen.
  void Initialize(const engine::Time& time, const GUIHooks& hooks);
  // The colours that differ between the light and the dark palette.
  void SetDarkMode();
  // Starts the presentation; `endCallback` (may be none) runs once the
  // scores (and the new-record badge) are in.
  void Direct(int finalScore, bool isNewRecord, Action endCallback);
  // Every frame, from the GUI root.
  void MoveNext();
  bool OnDirect() const { return _thread.valid() && !_thread.done(); }

  ui::UILabel* _label_Title = nullptr;
  ui::UILabel* _label_FinalScore = nullptr;
  ui::UILabel* _label_IsNewRecord = nullptr;
  ui::Tween* _tweener_IsNewRecord = nullptr;
  ui::UILabel* _label_RankingScore = nullptr;

  ui::UILabel* _label_Leaderboard = nullptr;
  ui::UISprite* _texture_Leaderboard = nullptr;
  ui::UIButton* _button_Leaderboard = nullptr;
  ui::UILabel* _label_ShareScore = nullptr;
  ui::UISprite* _texture_ShareScore_BG = nullptr;
  ui::UIButton* _button_ShareScore = nullptr;
  ui::UILabel* _label_BackToHome = nullptr;
  ui::UISprite* _texture_BackToHome = nullptr;
  ui::UISprite* _texture_Icon_Home = nullptr;
  ui::UIButton* _button_BackToHome = nullptr;
  ui::UILabel* _label_Restart = nullptr;
  ui::UISprite* _texture_Restart = nullptr;
  ui::UISprite* _texture_Icon_Restart = nullptr;
  ui::UIButton* _button_Restart = nullptr;
  ui::UILabel* _label_RestartSkip = nullptr;
  ui::UISprite* _texture_RestartSkip = nullptr;
  ui::UISprite* _texture_AD = nullptr;
  ui::UIButton* _button_RestartSkip = nullptr;
  ui::UIButton* _button_Backup = nullptr;
  ui::UISprite* _texture_Backup = nullptr;
  ui::UILabel* _label_Backup = nullptr;
  ui::UILabel* _label_Backup_UpdateTime = nullptr;
  ui::UISprite* _texture_Screen = nullptr;

  int finalScore() const { return _finalScore; }

  // Builds the screen under `parent` and wires it.
  static Director_GameOver& Build(engine::Node& parent);

 private:
  engine::Task Thread_Direct(bool isNewRecord, Action endCallback);
  engine::Task Phase(float duration, bool realTime, std::function<void(float)> apply);
  void ButtonResponse_ShareScore();
  void ButtonResponse_Leaderboard();
  void ButtonResponse_BackToHome();
  void ButtonResponse_Restart();
  void ButtonResponse_RestartSkip();
  void ButtonResponse_Backup();

  const engine::Time* time_ = nullptr;
  const GUIHooks* hooks_ = nullptr;
  int _finalScore = 0;
  engine::Task _thread;
};

}  // namespace zintara
