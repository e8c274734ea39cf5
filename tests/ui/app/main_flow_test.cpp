// The application controller: its creation order and start-up sequence, the
// transitions between title, play and game over, the promotion requests and
// the back key, on the whole headless program with taps through its input.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/game_status.h"
#include "engine/renderers.h"
#include "game/core/game_scene.h"
#include "game/core/game_state.h"
#include "game/core/game_states.h"
#include "game/input/touch_input_recognizer.h"
#include "game/shooting/ball.h"
#include "game/shooting/shooter.h"
#include "main_scene.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/gui/director_game_over.h"
#include "ui/gui/director_title.h"
#include "ui/gui/gui_score.h"
#include "ui/popups/open_url.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/popups/pop_up_request.h"
#include "ui/popups/pop_up_setting.h"
#include "ui/popups/test_pop_ups.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_label.h"

namespace zintara {
namespace {

using testing::LogCapture;
using testing::MainScene;
using testing::TempDir;
using State = GUIController::State;
using namespace std::chrono_literals;

// A running game whose bottom row holds bricks: resumed, it ends at once.
std::shared_ptr<GameStatus> LostGame(int score) {
  // Turn, score and ball count all take the same number, so LostGame(40) ends with a score of 40.
  auto s = std::make_shared<GameStatus>();
  s->_currentTurn = score;
  s->_currentScore = score;
  s->_ballCount = score;
  // Bricks go in columns 0, 2 and 4 of row 0, the row that ends the game.
  for (int x = 0; x < 6; x += 2)
    s->_brickData_List->push_back(std::make_shared<BrickData>(BrickData{x, 0, 50}));
  return s;
}

// Waiting for a shot that has not come yet.
bool Ready(MainScene& s) {
  // A turn is open when more turns have become ready than shots were fired. The fader must be idle
  // as well, so a turn that gets ready behind a running fade does not count yet.
  return s.turnsReady > s.shots && !s.main().sceneChanger().OnChanging();
}

// One shot straight up from the launch point; true once the next turn waits.
bool PlayTurn(MainScene& s, float degrees = 80) {
  // Waits for an open turn first, so calls can follow one another without extra waiting in the
  // test.
  if (!s.RunUntil([&] { return Ready(s); })) return false;
  const engine::Vec3 p = s.main().scene().shooter().turnStartPosition();
  // The depth is dropped so that the swipe starts and ends on the plane z = 0.
  const engine::Vec3 b{p.x, p.y, 0};
  const float r = degrees * engine::kDeg2Rad;
  // Read before the swipe; afterwards the turn could already have moved on and the wait below
  // would never see it grow.
  const int turn = InGame_Imp::CurrentTurn();
  // The swipe is 4 units long: at the default 80 degrees it ends about 0.69 to the right of the
  // launch point and 3.94 above it.
  s.Swipe(b, b + engine::Vec3{std::cos(r), std::sin(r), 0} * 4);
  return s.RunUntil([&] {
    // A game over also ends the wait, since no further turn would come. A true result therefore
    // does not prove that another turn is open; a test that cares checks the state.
    return s.state() == State::GAMEOVER || (InGame_Imp::CurrentTurn() > turn && Ready(s));
  });
}

// Reaches the game-over screen with its buttons live.
void ToGameOverScreen(MainScene& s) {
  ASSERT_TRUE(s.RunUntil([&] { return s.state() == State::GAMEOVER; }));
  // 240 frames are 4 s on the headless clock of 60 frames a second.
  s.Frames(240);  // past the presentation's 2.8 s
}

TEST(MainStartUp, InitialisesEverySubsystemInOrderAndShowsTheTitle) {
  TempDir dir;
  // The capture has to exist before the scene, because the messages checked here are written while
  // the scene is built.
  LogCapture log;
  MainScene::Options o;
  o.language = Language::Korean;
  MainScene s(dir.path(), o);
  const std::string text = log.text();
  const std::vector<std::string> order = {"===== Main: app configuration",
                                          "===== Main: user data",
                                          "===== Main: font holder",
                                          "===== texts: Korean texts loaded",
                                          "===== Main: palette, curves",
                                          "===== Main: screen fader",
                                          "===== Main: GUI",
                                          "===== Main: in-game core"};
  std::size_t at = 0;
  for (const std::string& step : order) {
    // The search starts at the previous match, so a step logged too early is reported as missing.
    const std::size_t found = text.find(step, at);
    ASSERT_NE(found, std::string::npos) << step << " missing or out of order";
    at = found;
  }
  EXPECT_EQ(Main::_main, &s.main());
  EXPECT_EQ(Main::language, Language::Korean);
  EXPECT_EQ(InGame_Imp::_instance, &s.core());
  // Black until the start-up task's first step.
  EXPECT_FLOAT_EQ(s.main().sceneChanger().alpha(), 1.0f);

  // One frame is enough to choose the screen, while the fade from black still has to run; Settle
  // waits for that.
  s.Frames(1);
  EXPECT_EQ(s.state(), State::TITLE);
  EXPECT_FALSE(s.main().neverSleep());
  ASSERT_TRUE(s.Settle());
  EXPECT_FALSE(s.main().sceneChanger().black_screen_visible());
  EXPECT_TRUE(s.RunUntil([&] { return !s.main().startUpRunning(); }, 200));
}

TEST(MainStartUp, FirstRunTurnsOnSpeedAndPowerModeUntilTheTutorialIsDone) {
  for (bool cleared : {false, true}) {
    TempDir dir;
    MainScene::Options o;
    o.tutorialCleared = cleared;
    MainScene s(dir.path(), o);
    s.Frames(3);
    // The default of -1 in the reads below tells a stored 0 from a value that was never written.
    const int on = cleared ? 0 : 1;
    EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::ActiveSpeedMode, -1), on) << cleared;
    EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::ActivePowerMode, -1), on) << cleared;
    if (!cleared) {
      // The first run also gives 30 turns of each mode.
      EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::AdRewardSpeedModeTurn, 0), 30);
      EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::AdRewardPowerModeTurn, 0), 30);
    }
  }
}

TEST(MainStartUp, SavedGameGoesStraightIntoPlayWithItsScore) {
  TempDir dir;
  MainScene::Options o;
  o.prepare = [] {
    UserData::set_Score_Best(30);
    auto saved = std::make_shared<GameStatus>();
    saved->_currentTurn = 42;
    saved->_currentScore = 42;
    saved->_ballCount = 12;
    // Row 5 is well above the bottom row, so this game goes on instead of ending at once as
    // LostGame does.
    saved->_brickData_List->push_back(std::make_shared<BrickData>(BrickData{2, 5, 17}));
    UserData::set_GameStatus(saved);
  };
  MainScene s(dir.path(), o);
  s.Frames(1);
  EXPECT_EQ(s.state(), State::INGAME);
  EXPECT_TRUE(s.main().neverSleep());
  EXPECT_EQ(InGame_Imp::CurrentTurn(), 42);
  // Half a second for the score label to reach the saved 42.
  s.Frames(30);
  EXPECT_EQ(s.gui()._score->_label_Score_Value->text(), "42");
  // A continued game keeps its revive as saved; its start is still recorded.
  EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::StartRankingScore, -1), 42);
}

// Turn 1 means that nothing has been scored yet, so the start score is written as 0; the default
// of -1 shows that it really was written.
TEST(MainTransitions, PlayEntersTheGameWithoutAFadeAndReportsTurnOneAsZero) {
  TempDir dir;
  MainScene s(dir.path());
  ASSERT_TRUE(s.Settle());
  s.Tap(*s.gui()._title->_button_Play);
  EXPECT_EQ(s.state(), State::INGAME);
  EXPECT_FALSE(s.main().sceneChanger().OnChanging());
  EXPECT_TRUE(s.main().neverSleep());
  EXPECT_FALSE(InGame_Imp::isAdSkip);
  EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::ReviveCount, 0), 1);
  ASSERT_TRUE(s.RunUntil([&] { return Ready(s); }));
  EXPECT_EQ(InGame_Imp::CurrentTurn(), 1);
  EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::StartRankingScore, -1), 0);
}

// A best of 257 starts the game at turn 200: it is rounded down to the hundred, where rounding to
// the nearest would give 300.
TEST(MainTransitions, SkipStartWaitsATenthAndStartsAtTheRoundedBest) {
  TempDir dir;
  MainScene::Options o;
  o.prepare = [] { UserData::set_Score_Best(257); };
  MainScene s(dir.path(), o);
  ASSERT_TRUE(s.Settle());
  const ui::UIButton* skip = s.gui()._title->_button_PlaySkip;
  ASSERT_TRUE(skip && skip->node().active_in_hierarchy());
  s.Tap(*skip);
  EXPECT_EQ(s.state(), State::TITLE);  // 0.1 s later
  // The limit of 30 frames is half a second, ample for the delay of 0.1 s but short enough to
  // catch a start that hangs.
  ASSERT_TRUE(s.RunUntil([&] { return s.state() == State::INGAME; }, 30));
  ASSERT_TRUE(s.RunUntil([&] { return Ready(s); }));
  EXPECT_EQ(InGame_Imp::CurrentTurn(), 200);
  EXPECT_FALSE(InGame_Imp::isAdSkip);  // consumed by the first waiting state
}

TEST(MainTransitions, GameOverStoresANewBestAndShowsTheScreen) {
  TempDir dir;
  MainScene::Options o;
  o.prepare = [] {
    UserData::set_Score_Best(10);
    UserData::set_GameStatus(LostGame(40));
  };
  {
    // The scene lives in its own block so that it is gone before the user data is read again from
    // the same directory.
    MainScene s(dir.path(), o);
    ASSERT_TRUE(s.RunUntil([&] { return s.state() == State::GAMEOVER; }));
    EXPECT_EQ(UserData::Score_Best(), 40);
    EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::EndRankingScore, 0), 40);
    EXPECT_FALSE(s.main().neverSleep());
  }
  // Stored: the next launch reads it (and finds no running game to resume).
  UserData::Initialize(dir.path().string());
  EXPECT_EQ(UserData::Score_Best(), 40);
}

TEST(MainTransitions, GameOverBelowTheBestKeepsIt) {
  TempDir dir;
  MainScene::Options o;
  o.prepare = [] {
    UserData::set_Score_Best(90);
    UserData::set_GameStatus(LostGame(40));
  };
  MainScene s(dir.path(), o);
  ASSERT_TRUE(s.RunUntil([&] { return s.state() == State::GAMEOVER; }));
  // The lost game scored 40, and a lower score must not replace the 90.
  EXPECT_EQ(UserData::Score_Best(), 90);
}

// The game-over screen's three ways out, each through the fader.
struct LeaveCase {
  const char* name;
  // A pointer to member, because the table is built before a scene exists; the test applies it to
  // the game-over screen of its own scene.
  ui::UIButton* Director_GameOver::*button;
  State to;
  int turn;  // the next game's first turn; 0: none
};

class MainLeaveGameOver : public ::testing::TestWithParam<LeaveCase> {};

// The best of 300 is above the lost game's 120, so it stays 300 and the skipping restart begins at
// turn 300.
TEST_P(MainLeaveGameOver, FadesOutCountsAPlayAndArrives) {
  const LeaveCase c = GetParam();
  TempDir dir;
  MainScene::Options o;
  o.prepare = [] {
    UserData::set_Score_Best(300);
    UserData::set_PlayCount(3);
    UserData::set_GameStatus(LostGame(120));
  };
  MainScene s(dir.path(), o);
  ToGameOverScreen(s);
  s.Tap(*(s.gui()._gameOver->*c.button));
  // This button starts its transition after a short delay, so it gets 10 frames. The other two
  // must be fading right after the tap.
  if (c.button == &Director_GameOver::_button_RestartSkip) s.Frames(10);
  EXPECT_TRUE(s.main().sceneChanger().OnChanging());
  // The play is counted when the player leaves, with the fade still running: 3 becomes 4.
  EXPECT_EQ(UserData::PlayCount(), 4);
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(s.state(), c.to);
  EXPECT_FALSE(s.main().sceneChanger().black_screen_visible());
  if (c.turn > 0) {
    ASSERT_TRUE(s.RunUntil([&] { return Ready(s); }));
    EXPECT_EQ(InGame_Imp::CurrentTurn(), c.turn);
  } else {
    // Going home leaves no running game behind, so a later launch would not resume the lost one.
    EXPECT_EQ(UserData::GameStatus(), nullptr);
  }
}

// The last argument turns the names into parts of the test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MainLeaveGameOver,
    ::testing::Values(LeaveCase{"Home", &Director_GameOver::_button_BackToHome, State::TITLE, 0},
                      LeaveCase{"Restart", &Director_GameOver::_button_Restart, State::INGAME, 1},
                      LeaveCase{"RestartSkip", &Director_GameOver::_button_RestartSkip,
                                State::INGAME, 300}),
    [](const ::testing::TestParamInfo<LeaveCase>& p) { return std::string(p.param.name); });

// Starting at 9 brings the count to 10, where a rating request can come due, yet leaving from play
// opens no popup.
TEST(MainTransitions, BackToTitleFromPlayCountsAPlayAndNeverAsks) {
  TempDir dir;
  MainScene::Options o;
  o.prepare = [] { UserData::set_PlayCount(9); };
  MainScene s(dir.path(), o);
  ASSERT_TRUE(s.Settle());
  s.Tap(*s.gui()._title->_button_Play);
  ASSERT_TRUE(PlayTurn(s));
  // The turn played before makes this a game in progress; going back gives it up, and the saved
  // status must be null afterwards.
  Main::BackToTitle();
  EXPECT_EQ(UserData::PlayCount(), 10);
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(s.state(), State::TITLE);
  EXPECT_FALSE(PopUpController::IsPopUpOpened());
  EXPECT_EQ(UserData::GameStatus(), nullptr);
}

// The real request popups over the real fader, answered by taps.
class MainPromotion : public ::testing::Test {
 protected:
  // The opener is global and captures this fixture, so addresses are recorded instead of opened.
  // Returning true reports success.
  MainPromotion() {
    SetURLOpener([this](const std::string& url) {
      opened_urls.push_back(url);
      return true;
    });
  }
  // Removes the opener before the members are destroyed; left in place it would point into a
  // fixture that is gone.
  ~MainPromotion() override { SetURLOpener({}); }

  // A game over at `playCount` plays before it; the screen then goes home.
  void Launch(int playCount) {
    // LostGame(5) is resumed at launch and ends at once, which gives a game over without playing.
    MainScene::Options o;
    o.prepare = [playCount] {
      UserData::set_PlayCount(playCount);
      UserData::set_GameStatus(LostGame(5));
    };
    scene = std::make_unique<MainScene>(dir.path(), o);
    // The controller's fields have a more general type, so the casts also check that the real
    // request popups are installed.
    rating = dynamic_cast<PopUp_RequestRating*>(scene->gui()._popUp->_requestRating);
    facebook = dynamic_cast<PopUp_RequestFacebook*>(scene->gui()._popUp->_requestFacebook);
    ASSERT_TRUE(rating && facebook);
    // A new promotion record expires at its creation: the next second is past it.
    scene->now = UserData::ExpiredTime_RequestRate() + 1s;
    scene->Frames(1);
  }
  // Back home from a new game over; true when the title shows again.
  bool GameOverAndHome() {
    // Uses the game over already on screen if there is one, as after Launch. Otherwise it puts a
    // lost game into the running core and waits for that to end.
    MainScene& s = *scene;
    if (s.state() != State::GAMEOVER) {
      UserData::set_GameStatus(LostGame(5));
      // Cleared so that a skipped start left over from earlier cannot affect the game that is
      // resumed here.
      InGame_Imp::isAdSkip = false;
      s.core().Reset();
      s.core().Continue(*UserData::GameStatus());
    }
    if (!s.RunUntil([&] { return s.state() == State::GAMEOVER; })) return false;
    s.Frames(240);
    s.Tap(*s.gui()._gameOver->_button_BackToHome);
    // Returns right after the tap with the fade still under way, so callers wait for the popup or
    // the title themselves.
    return true;
  }
  bool Black() { return scene->main().sceneChanger().alpha() >= 1.0f; }
  // Until `popup` has opened fully, as a player sees it before answering;
  // counts the openings.
  bool Opened(PopUp* popup) {
    // Checks for this very popup and for the end of its opening animation, within 120 frames. An
    // opening that does not get that far is not counted.
    const bool open = scene->RunUntil(
        [&] {
          return PopUpController::GetCurrentPopup() == popup && !PopUpController::IsAnimating();
        },
        120);
    if (open) ++openings[popup];
    return open;
  }
  // The drawn frame's pixel under `button`.
  std::array<int, 3> PixelOf(const ui::UIButton& button) {
    std::optional<engine::Image> shot;
    // The callback runs when a frame is drawn, so `shot` is filled only by the Frames call that
    // follows.
    scene->engine().capture_frame([&](const engine::Image& img) { shot = img; });
    scene->Frames(1);
    if (!shot) return {};
    const engine::Vec2 at = scene->root().world_to_screen(button.node().position().xy());
    // Screen positions count from the bottom and picture rows from the top: in a picture 1920
    // high, y = 500 is row 1419. Nothing is clamped, so the button has to be on the screen.
    const int x = static_cast<int>(at.x), y = shot->height - 1 - static_cast<int>(at.y);
    const std::uint8_t* p = &shot->rgba[(static_cast<std::size_t>(y) * shot->width + x) * 4];
    return {p[0], p[1], p[2]};
  }

  // Declared before the scene, so it is destroyed after it and the directory outlives the program
  // that writes there.
  TempDir dir;
  std::unique_ptr<MainScene> scene;
  PopUp_Request* rating = nullptr;
  PopUp_Request* facebook = nullptr;
  // Reading a popup that never opened yields 0, since the map adds a missing entry with that
  // value.
  std::map<PopUp*, int> openings;
  std::vector<std::string> opened_urls;
};

// The ninth play is already counted at launch, so going home makes ten and the request comes up in
// the middle of the transition.
TEST_F(MainPromotion, TenthPlayAsksForARatingWhileBlackAndLaterWaitsADay) {
  Launch(9);
  ASSERT_TRUE(GameOverAndHome());
  MainScene& s = *scene;
  ASSERT_TRUE(Opened(rating));
  EXPECT_EQ(UserData::PlayCount(), 10);
  // A further second without an answer must change nothing: the screen stays black and the state
  // stays at game over.
  s.Frames(60);
  EXPECT_TRUE(Black());  // the fade-in waits for the answer
  EXPECT_EQ(s.state(), State::GAMEOVER);
  // The popup is drawn over the black screen: its orange button shows.
  const std::array<int, 3> later = PixelOf(*rating->_button_Later);
  // A black pixel would read 0 in red, so a value above 150 shows that the popup lies over the
  // fader.
  EXPECT_GT(later[0], 150) << later[0] << "," << later[1] << "," << later[2];
  s.Tap(*rating->_button_Later);
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(s.state(), State::TITLE);
  EXPECT_FALSE(Black());
  EXPECT_FALSE(PopUpController::IsPopUpOpened());
  EXPECT_FALSE(UserData::IsRated());
  // Later moves the expiry about a day ahead; comparing with 23 hours leaves room for the time
  // that passed in between.
  EXPECT_GT(UserData::ExpiredTime_RequestRate(), s.now + 23h);

  // The same day: no request.
  s.Tap(*s.gui()._title->_button_Play);
  // This is play 11, so the count alone would allow a request; the new expiry holds it back.
  ASSERT_TRUE(GameOverAndHome());
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(s.state(), State::TITLE);
  EXPECT_EQ(openings[rating], 1);

  // Past the new expiry it is asked again.
  s.now = UserData::ExpiredTime_RequestRate() + 1s;
  s.Tap(*s.gui()._title->_button_Play);
  ASSERT_TRUE(GameOverAndHome());
  EXPECT_TRUE(Opened(rating));
  EXPECT_EQ(openings[rating], 1 + 1);
}

// Both answers end the rating request for good, and both end the Facebook request too, so the two
// cases run the same checks.
TEST_F(MainPromotion, AnsweredRatingEndsItAndFacebookFollowsAtTwenty) {
  struct Case {
    bool yes;  // Yes also opens the page
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.yes ? "Yes" : "No");
    UserData::Initialize(dir.path().string());
    // The two cases share one directory, so the first one's answers have to be cleared or the
    // second would never be asked.
    UserData::set_IsRated(false);
    UserData::set_IsFacebookVisited(false);
    openings.clear();
    opened_urls.clear();
    Launch(9);
    ASSERT_TRUE(GameOverAndHome());
    MainScene& s = *scene;
    ASSERT_TRUE(Opened(rating));
    s.Tap(c.yes ? *rating->_button_Yes : *rating->_button_No);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.state(), State::TITLE);
    EXPECT_TRUE(UserData::IsRated());
    // A modifier of 100 lifts the play count far above the threshold, so only the stored answer
    // can make this false.
    EXPECT_FALSE(Main::IsPromoCondition_Rating(100));

    // From 18 the next two ways home are plays 19 and 20, one on each side of the Facebook
    // threshold.
    UserData::set_PlayCount(18);
    s.Tap(*s.gui()._title->_button_Play);
    ASSERT_TRUE(GameOverAndHome());  // play 19: nothing
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(openings[facebook], 0);
    EXPECT_EQ(s.state(), State::TITLE);
    s.Tap(*s.gui()._title->_button_Play);
    ASSERT_TRUE(GameOverAndHome());  // play 20: Facebook, once
    ASSERT_TRUE(Opened(facebook));
    EXPECT_TRUE(Black());
    s.Tap(c.yes ? *facebook->_button_Yes : *facebook->_button_No);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.state(), State::TITLE);
    EXPECT_TRUE(UserData::IsFacebookVisited());
    EXPECT_EQ(openings[rating], 1);
    EXPECT_EQ(openings[facebook], 1);
    // Ends this program before the next round builds another. Launch alone would construct the new
    // scene while the old one still lived, and both would use the same static state.
    scene.reset();
  }
}

// The modifier is added to the play count before it is compared: 9 plays with modifier 1 are due,
// 9 with 0 are not. The expiry must lie strictly in the past, so one equal to now is not due.
TEST(MainPromotionConditions, TableOfRatingAndFacebook) {
  TempDir dir;
  MainScene s(dir.path());
  const platform::DateTime now = s.now;
  struct Row {
    int plays, modifier;
    bool answered;
    platform::DateTime expiry;
    bool due;
  } rows[] = {
      {9, 0, false, now - 1s, false}, {10, 0, false, now - 1s, true},
      {9, 1, false, now - 1s, true},  {10, 0, true, now - 1s, false},
      {10, 0, false, now, false},     {10, 0, false, now + 24h, false},
  };
  for (const Row& r : rows) {
    UserData::set_PlayCount(r.plays);
    UserData::set_IsRated(r.answered);
    UserData::set_ExpiredTime_RequestRate(r.expiry);
    EXPECT_EQ(Main::IsPromoCondition_Rating(r.modifier), r.due) << r.plays << " " << r.answered;
    // The same rows serve Facebook with ten plays more, as its threshold is 20 instead of 10: the
    // row with 9 plays and modifier 1 becomes 19 + 1.
    UserData::set_PlayCount(r.plays + 10);
    UserData::set_IsFacebookVisited(r.answered);
    UserData::set_ExpiredTime_RequestFacebookVisit(r.expiry);
    EXPECT_EQ(Main::IsPromoCondition_Facebook(r.modifier), r.due) << r.plays << " " << r.answered;
  }
}

TEST(MainStartUp, TheShootersSkipLabelSaysSkipInTheLanguage) {
  for (const Language language : {Language::English, Language::Korean}) {
    TempDir dir;
    MainScene::Options o;
    o.language = language;
    MainScene s(dir.path(), o);
    // Without this check two empty texts would pass as equal below.
    EXPECT_FALSE(TextSet::Skip().empty());
    EXPECT_EQ(s.main().scene().shooter().textMesh_Skip().text, TextSet::Skip());
  }
}

TEST(MainStartUp, TheEndOfEveryLaunchMarksTheFirstOpen) {
  TempDir dir;
  MainScene s(dir.path());
  // The mark is not there yet right after construction; it is written by the time the start-up
  // task has finished.
  EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::UpdateFirstOpen, 0), 0);
  ASSERT_TRUE(s.RunUntil([&] { return !s.main().startUpRunning(); }, 600));
  EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::UpdateFirstOpen, 0), 1);
}

// The total is kept in memory while the program runs and stored when the focus goes. A stored
// value that is not a number or is negative counts as 0.
TEST(MainElapsedTime, CountedOverLaunchesAndWrittenWhenTheFocusIsLost) {
  struct Case {
    float stored;
    float start;  // what the launch counts on from
  };
  for (const Case c : {Case{100, 100}, Case{0, 0}, Case{std::nanf(""), 0}, Case{-5, 0}}) {
    SCOPED_TRACE(c.stored);
    TempDir dir;
    {
      MainScene::Options o;
      o.prepare = [&] { UserData::set_AC_ElapsedTime(c.stored); };
      MainScene s(dir.path(), o);
      // The tolerance of 0.05 s is about three frames.
      EXPECT_NEAR(s.main().elapsedTime(), c.start, 0.05f);
      s.Frames(120);  // 2 s of real time on the headless clock
      EXPECT_NEAR(s.main().elapsedTime(), c.start + 2, 0.05f);
      s.FocusLost();
      EXPECT_NEAR(UserData::AC_ElapsedTime(), c.start + 2, 0.05f);
      s.Frames(60);  // not written again until the next loss of focus
      EXPECT_NEAR(UserData::AC_ElapsedTime(), c.start + 2, 0.05f);
    }
    MainScene::Options again;
    // The same directory is launched again without resetting its data, so the count goes on from
    // the stored value: 100 becomes 102. The 60 frames after the loss of focus are not in it.
    again.resetStart = false;
    MainScene s(dir.path(), again);
    EXPECT_NEAR(s.main().elapsedTime(), c.start + 2, 0.05f);
  }
}

// What differs between the palettes on the title and game-over screens and
// the field's markers and balls.
struct DarkLook {
  // Collected in a fixed order, so two looks can be compared element by element.
  std::vector<std::array<float, 4>> colours;
  std::vector<bool> shadows;
  bool operator==(const DarkLook&) const = default;
};

DarkLook LookOf(MainScene& s) {
  DarkLook look;
  auto add = [&look](engine::Color c) { look.colours.push_back({c.r, c.g, c.b, c.a}); };
  const Director_Title& title = *s.gui()._title;
  for (const ui::UILabel* l : {title._label_Rating, title._label_Share, title._label_Ranking})
    add(l->color());
  const Director_GameOver& over = *s.gui()._gameOver;
  for (const ui::UILabel* l : {over._label_IsNewRecord, over._label_Title, over._label_FinalScore})
    add(l->color());
  const Shooter& shooter = s.main().scene().shooter();
  look.shadows.push_back(shooter.renderer_StartBall_Shadow().enabled);
  look.shadows.push_back(shooter.renderer_EndBall_Shadow().enabled);
  // One entry for each ball, so looks are equal only if both games hold the same number of balls.
  for (const Ball* b : shooter.ball_List()) look.shadows.push_back(b->renderer_Shadow().enabled);
  return look;
}

// A fresh launch in the wanted mode provides the reference. A second program starts in the
// opposite mode, is switched through the settings popup, and must end up looking the same without
// a restart.
TEST(MainDarkMode, ASwitchInTheSettingsLooksAsALaunchInThatMode) {
  for (const bool dark : {true, false}) {
    SCOPED_TRACE(dark ? "to dark" : "to light");
    DarkLook launched;
    {
      TempDir dir;
      MainScene::Options o;
      o.prepare = [dark] { UserData::set_OnDarkMode(dark); };
      MainScene s(dir.path(), o);
      ASSERT_TRUE(s.Settle());
      launched = LookOf(s);
    }
    TempDir dir;
    MainScene::Options o;
    // Starts in the other mode, so the tap on the button really changes something.
    o.prepare = [dark] { UserData::set_OnDarkMode(!dark); };
    MainScene s(dir.path(), o);
    ASSERT_TRUE(s.Settle());
    const DarkLook before = LookOf(s);
    ASSERT_TRUE(PopUpController_Imp::Open_Setting());
    ASSERT_TRUE(s.Settle());
    auto* setting = dynamic_cast<PopUp_Setting*>(PopUpController::GetCurrentPopup());
    ASSERT_NE(setting, nullptr);
    s.Tap(dark ? *setting->DarkModeOnBtn : *setting->DarkModeOffBtn);
    s.Tap(*setting->_button_Close);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(UserData::OnDarkMode(), dark);
    const DarkLook switched = LookOf(s);
    // Guards the comparisons below: if the look did not depend on the mode, they would pass
    // without a switch having happened.
    EXPECT_NE(switched, before);
    EXPECT_EQ(switched.shadows, launched.shadows);
    EXPECT_EQ(switched.colours, launched.colours);
  }
}

TEST(MainPause, PauseStopsTimeAndTouchAndUnPauseRunsAtOnePointTwoFive) {
  TempDir dir;
  MainScene s(dir.path());
  // A scale that is neither 0 nor 1.25 shows that UnPause sets a fixed value and does not bring
  // back the one from before the pause.
  s.engine().time().set_time_scale(0.5f);
  Main::Pause();
  EXPECT_FLOAT_EQ(s.engine().time().time_scale(), 0.0f);
  EXPECT_TRUE(TouchInputRecognizer::IsPaused());
  Main::UnPause();
  EXPECT_FLOAT_EQ(s.engine().time().time_scale(), 1.25f);
  EXPECT_FALSE(TouchInputRecognizer::IsPaused());
}

TEST(MainBackKey, IgnoredWhileFadingAndClosesAPopUpOtherwise) {
  TempDir dir;
  MainScene s(dir.path());
  PopUp* quit = s.gui()._popUp->_quit;
  ASSERT_NE(quit, nullptr);
  s.Frames(1);
  // Makes sure the fade is really running; otherwise the key press below would test the wrong
  // case.
  ASSERT_TRUE(s.main().sceneChanger().OnChanging());
  s.BackKey();  // during the start-up fade: nothing
  EXPECT_FALSE(PopUpController::IsPopUpOpened());
  ASSERT_TRUE(s.Settle());
  s.BackKey();  // on the title: the quit popup
  ASSERT_TRUE(s.RunUntil([&] { return !PopUpController::IsAnimating(); }, 60));
  EXPECT_EQ(PopUpController::GetCurrentPopup(), quit);
  s.BackKey();  // again: it closes
  ASSERT_TRUE(s.RunUntil([&] { return !PopUpController::IsPopUpOpened(); }, 60));
  EXPECT_EQ(s.state(), State::TITLE);
}

TEST(MainBackKey, IgnoredOverAnAlert) {
  TempDir dir;
  testing::TestAlert* alert = nullptr;
  MainScene::Options o;
  // The hook swaps in a simple test alert while the popups are being installed and hands its
  // address out through the captured reference.
  o.installPopUps = [&alert](PopUpController_Imp& p) {
    alert = &testing::AddPopUp<testing::TestAlert>(p.node(), "Alert");
    p._alert = alert;
  };
  MainScene s(dir.path(), o);
  ASSERT_TRUE(s.Settle());
  PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, false);
  ASSERT_TRUE(s.RunUntil(
      [&] {
        return PopUpController::GetCurrentPopup() == alert && !PopUpController::IsAnimating();
      },
      60));
  s.BackKey();
  // Half a second in which a closing alert would have gone; it must still be the current popup.
  s.Frames(30);
  EXPECT_EQ(PopUpController::GetCurrentPopup(), alert);
}

}  // namespace
}  // namespace zintara

namespace zintara {
namespace {

TEST(MainBackKey, NeverClosesATutorialThatWasNeverCompleted) {
  TempDir dir;
  MainScene::Options o;
  o.tutorialCleared = false;  // first launch: the real tutorial opens by itself
  MainScene s(dir.path(), o);
  // The tutorial comes by itself after the start-up fade, so the wait is up to 10 s, and the key
  // is pressed only once the opening animation is over.
  ASSERT_TRUE(s.RunUntil(
      [&] { return PopUpController::IsPopUpOpened() && !PopUpController::IsAnimating(); }, 600));
  PopUp* tutorial = PopUpController::GetCurrentPopup();
  s.BackKey();
  s.Frames(30);
  EXPECT_EQ(PopUpController::GetCurrentPopup(), tutorial);
  // The key press must not count as finishing the tutorial either.
  EXPECT_FALSE(UserData::IsTutorialCleared());
}

}  // namespace
}  // namespace zintara
