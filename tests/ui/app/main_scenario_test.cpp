// Whole sessions of the program as a player has them: from the title page
// through play to game over and a new game, and a game closed in the middle
// of a volley and reopened.

#include <gtest/gtest.h>

#include <cmath>

#include "data/game_status.h"
#include "game/core/game_scene.h"
#include "game/core/game_states.h"
#include "game/shooting/shooter.h"
#include "main_scene.h"
#include "support/temp_dir.h"
#include "ui/gui/director_game_over.h"
#include "ui/gui/director_title.h"
#include "ui/gui/gui_score.h"
#include "ui/toolkit/ui_label.h"

namespace zintara {
namespace {

using testing::MainScene;
using testing::TempDir;
using State = GUIController::State;

// Waiting for a shot that has not come yet.
bool Ready(MainScene& s) {
  return s.turnsReady > s.shots && !s.main().sceneChanger().OnChanging();
}

void Shoot(MainScene& s, float degrees) {
  const engine::Vec3 p = s.main().scene().shooter().turnStartPosition();
  const engine::Vec3 b{p.x, p.y, 0};
  const float r = degrees * engine::kDeg2Rad;
  s.Swipe(b, b + engine::Vec3{std::cos(r), std::sin(r), 0} * 4);
}

// Straight up: one column is cleared, the others come down and end the game.
int PlayUntilGameOver(MainScene& s, int maxTurns) {
  int turns = 0;
  while (s.state() != State::GAMEOVER && turns < maxTurns) {
    if (!s.RunUntil([&] { return Ready(s) || s.state() == State::GAMEOVER; })) break;
    if (s.state() == State::GAMEOVER) break;
    Shoot(s, 90.0f);
    ++turns;
    s.RunUntil([&] { return !Ready(s) || s.state() == State::GAMEOVER; }, 120);
  }
  return turns;
}

TEST(MainScenario, TitleThenTurnsThenGameOverThenRestart) {
  TempDir dir;
  MainScene s(dir.path());
  ASSERT_TRUE(s.Settle());
  ASSERT_EQ(s.state(), State::TITLE);
  s.Tap(*s.gui()._title->_button_Play);
  ASSERT_EQ(s.state(), State::INGAME);

  const int turns = PlayUntilGameOver(s, 60);
  ASSERT_EQ(s.state(), State::GAMEOVER) << "after " << turns << " turns";
  const int score = s.core().Score_Current();
  EXPECT_GT(turns, 2);
  EXPECT_EQ(UserData::Score_Best(), score);

  s.Frames(240);
  s.Tap(*s.gui()._gameOver->_button_Restart);
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(s.state(), State::INGAME);
  ASSERT_TRUE(s.RunUntil([&] { return Ready(s); }));
  EXPECT_EQ(InGame_Imp::CurrentTurn(), 1);
  EXPECT_EQ(s.core().Score_Current(), 1);
  EXPECT_EQ(UserData::PlayCount(), 1);
  ASSERT_NE(UserData::GameStatus(), nullptr);
  EXPECT_EQ(UserData::GameStatus()->_currentTurn, 1);
}

TEST(MainScenario, ClosedMidVolleyReopensTheSameGameAndScore) {
  TempDir dir;
  int turn = 0, score = 0;
  GameStatus saved;
  {
    MainScene s(dir.path());
    ASSERT_TRUE(s.Settle());
    s.Tap(*s.gui()._title->_button_Play);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(s.RunUntil([&] { return Ready(s); }));
      const int before = InGame_Imp::CurrentTurn();
      Shoot(s, 60.0f + 20.0f * static_cast<float>(i));
      ASSERT_TRUE(s.RunUntil([&] { return InGame_Imp::CurrentTurn() > before; }));
    }
    ASSERT_TRUE(s.RunUntil([&] { return Ready(s); }));
    Shoot(s, 75.0f);
    s.Frames(20);  // balls in the air
    ASSERT_EQ(s.core().GetState(), InGame_Imp::_state_Moving());
    turn = InGame_Imp::CurrentTurn();
    score = s.core().Score_Current();
    saved = UserData::GameStatus()->deep_copy();
    ASSERT_TRUE(saved._shootStarted);
  }
  MainScene s(dir.path());
  s.Frames(1);
  EXPECT_EQ(s.state(), State::INGAME);  // no title page
  EXPECT_EQ(InGame_Imp::CurrentTurn(), turn);
  EXPECT_EQ(s.core().Score_Current(), score);
  ASSERT_EQ(InGame_Imp::BrickData_List().size(), saved._brickData_List->size());
  for (std::size_t i = 0; i < saved._brickData_List->size(); ++i)
    EXPECT_EQ(*InGame_Imp::BrickData_List()[i], *(*saved._brickData_List)[i]);
  s.Frames(30);
  EXPECT_EQ(s.gui()._score->_label_Score_Value->text(), std::to_string(score));
  // The saved shot flies again with no input, and the game goes on.
  ASSERT_TRUE(s.RunUntil([&] { return InGame_Imp::CurrentTurn() == turn + 1 && Ready(s); }));
}

}  // namespace
}  // namespace zintara
