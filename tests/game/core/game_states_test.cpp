// The turn loop through the five states on the whole game: the new-turn
// handshake, the skipped start, resuming (a saved shot, a lost game), the
// revive hand-off, the game-over presentation and the volley's deaf input.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core_scene.h"
#include "data/play_limits.h"
#include "game/core/game_states.h"
#include "game/field/brick.h"
#include "game/field/brick_generator.h"
#include "game/field/stage.h"
#include "game/input/camera_controller_imp.h"
#include "game/shooting/shooter.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

using engine::Vec3;
using testing::CoreScene;

// The defaulted comparison lets whole fields be compared as vectors, brick by brick and in list
// order, so two fields with the same bricks in a different order count as unequal.
struct Cell {
  int column, row, hp;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Copies plain values out of the live bricks, so a field taken here can still be compared after
// later frames have changed it or Open() has destroyed its scene.
std::vector<Cell> Field(const BrickGenerator& g) {
  std::vector<Cell> cells;
  for (const Brick* b : g.brick_List())
    cells.push_back({b->_locationX(), b->_locationY(), b->HP()});
  return cells;
}

// A saved game with one ball at x and the given bricks.
std::shared_ptr<GameStatus> Saved(int turn, float x, const std::vector<Cell>& bricks) {
  auto s = std::make_shared<GameStatus>();
  // The turn doubles as the score, and no shot is marked as started, so a test that resumes this
  // game has to swipe for itself.
  s->_currentTurn = turn;
  s->_currentScore = turn;
  s->_ballCount = 1;
  s->_ballPositionX = x;
  s->_ballPositionY = Shooter::kBottomLine;
  for (const Cell& c : bricks)
    s->_brickData_List->push_back(std::make_shared<BrickData>(BrickData{c.column, c.row, c.hp}));
  return s;
}

// Runs each test on a CoreScene over one temporary directory. Open() can be called again to act as
// an app restart: the scene is new, while the directory, ready_ and shots_ carry over.
class StatesTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void Open() {
    // The old scene has to be gone before the next one is built. Assigning directly would
    // construct the new scene first, and the old session would then be torn down after UserData
    // had been initialized again for the new one.
    scene_.reset();
    scene_ = std::make_unique<CoreScene>(dir_.path());
    // The callbacks belong to the core of this scene, so each Open() has to register them again.
    core().set_callback_TurnReady([this] { ++ready_; });
    core().set_callback_Shot([this](float a) { shots_.push_back(a); });
  }
  InGame_Imp& core() { return scene_->core(); }
  bool In(GameState* s) { return core().GetState() == s; }
  bool RunToReady() {
    // Waits for a further ready report, not for the state of being ready: a turn that became ready
    // before this call does not count.
    const int before = ready_;
    return scene_->RunUntil([&] { return ready_ > before; });
  }
  // Stops at the first check that finds the state is no longer Moving, which is before the next
  // turn has reported ready. Outside a volley it returns true without running a frame.
  bool RunVolley() {
    return scene_->RunUntil([&] { return !In(InGame_Imp::_state_Moving()); });
  }

  // Declared before scene_ so that it is destroyed after it, and the directory still exists while
  // the session shuts down.
  testing::TempDir dir_;
  std::unique_ptr<CoreScene> scene_;
  int ready_ = 0;
  std::vector<float> shots_;
};

// The parameter is true when the generator reports first and false when the shooter does.
class HandshakeTest : public StatesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HandshakeTest, TurnGetsReadyOnceWhicheverSideReportsFirst) {
  scene_->session().NewGame();
  ASSERT_TRUE(RunToReady());
  // The next turn's entry, caught before either side could report.
  core().SetState(InGame_Imp::_state_Waiting());
  // No frame has run since the state was set, so the turn number is already 2 while both reports
  // are still outstanding. That leaves the test free to send them by hand in either order.
  GameState_Wait& wait = *InGame_Imp::_state_Waiting();
  ASSERT_FALSE(wait.isTurnReady());
  ASSERT_EQ(InGame_Imp::CurrentTurn(), 2);
  const int before = ready_;

  if (GetParam()) {
    wait.Callback_GeneratorReady();
    EXPECT_FALSE(wait.isTurnReady());
    wait.Callback_ShooterReady();
  } else {
    wait.Callback_ShooterReady();
    EXPECT_FALSE(wait.isTurnReady());
    wait.Callback_GeneratorReady();
  }
  EXPECT_TRUE(wait.isTurnReady());
  EXPECT_EQ(ready_, before + 1);
  // The second report also stores the game: the snapshot already holds turn 2, with no shot
  // started.
  ASSERT_TRUE(UserData::GameStatus());
  EXPECT_EQ(UserData::GameStatus()->_currentTurn, 2);
  EXPECT_FALSE(UserData::GameStatus()->_shootStarted);

  // The real reports arrive later and change nothing.
  ASSERT_TRUE(scene_->RunUntil([&] {
    return !scene_->session().generator().IsSettingNewTurn() &&
           !scene_->session().shooter().IsAddingBall();
  }));
  scene_->Frames(5);
  EXPECT_EQ(ready_, before + 1);
  EXPECT_EQ(core().Score_Current(), 2);
}

INSTANTIATE_TEST_SUITE_P(Orders, HandshakeTest, ::testing::Values(true, false),
                         [](const auto& param_info) {
                           return param_info.param ? "GeneratorFirst" : "ShooterFirst";
                         });

TEST_F(StatesTest, SkippedStartAtBest357BeginsAtTurn300) {
  UserData::set_Score_Best(357);
  scene_->session().NewGame(true);
  ASSERT_TRUE(RunToReady());
  // The flag is static and would outlast this game, so starting has to use it up.
  EXPECT_FALSE(InGame_Imp::isAdSkip);
  EXPECT_EQ(InGame_Imp::CurrentTurn(), 300);
  EXPECT_EQ(core().Score_Current(), 300);
  EXPECT_EQ(scene_->session().shooter().OriginBallCount(), 300);
  // Only the newest line exists after a skip: every brick is in row 7 with 300 hit points, and
  // there are no rows for the turns passed over.
  const auto cells = Field(scene_->session().generator());
  ASSERT_FALSE(cells.empty());
  for (const Cell& c : cells) {
    EXPECT_EQ(c.hp, 300);
    EXPECT_EQ(c.row, 7);
  }
}

TEST_F(StatesTest, SkipFlagWithoutATurnToSkipStartsAtTurnOne) {
  UserData::set_Score_Best(57);
  testing::LogCapture log;
  // Sets the flag by hand and starts through the core. A best of 57 gives no turn to skip, so the
  // game falls back to turn 1, logs it and still clears the flag.
  InGame_Imp::isAdSkip = true;
  core().Reset();
  core().StartGame();
  EXPECT_FALSE(InGame_Imp::isAdSkip);
  EXPECT_EQ(InGame_Imp::CurrentTurn(), 1);
  EXPECT_TRUE(log.contains("skips no turn"));
}

TEST_F(StatesTest, ShotSavedInMidVolleyIsFiredAgainOnResume) {
  scene_->session().NewGame();
  ASSERT_TRUE(RunToReady());
  // Two full turns come first, which makes the shot under test the third one, fired in turn 3.
  for (float a : {60.0f, 125.0f}) {
    scene_->AimFromLaunch(a);
    ASSERT_TRUE(RunToReady());
  }
  // Launch point and field are taken before the swipe, because AimFromLaunch runs frames and the
  // volley is already flying when it returns.
  const Vec3 launch = scene_->LaunchPoint();
  const std::vector<Cell> field = Field(scene_->session().generator());
  Vec3 landing;
  std::vector<Cell> after;
  core().set_callback_TurnEnd([&] {
    landing = scene_->session().shooter().turnEndPosition();
    after = Field(scene_->session().generator());
  });
  scene_->AimFromLaunch(70);
  ASSERT_EQ(shots_.size(), 3u);
  const float angle = shots_.back();

  auto saved = UserData::GameStatus();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->_shootStarted);
  EXPECT_FLOAT_EQ(saved->_shootAngle, angle);
  EXPECT_FLOAT_EQ(saved->_ballPositionX, launch.x);
  EXPECT_EQ(saved->_currentTurn, 3);
  EXPECT_FALSE(saved->_isGameOver);
  std::vector<Cell> savedField;
  for (const auto& b : *saved->_brickData_List)
    savedField.push_back({b->_locationX, b->_locationY, b->_hp});
  // The bricks the volley is hitting right now: the save holds the field as
  // it stood when the turn became ready.
  ASSERT_TRUE(RunVolley());

  // The app closes in mid-volley: a new run resumes from the store.
  const std::vector<Cell> fieldAfterFirst = after;
  // RunVolley stopped before turn 4 became ready. Becoming ready stores a new snapshot, which
  // would replace the saved shot that the reopened scene has to resume.
  const Vec3 landingFirst = landing;
  Open();
  // Cleared so that the single entry expected below can only be the shot fired by resuming.
  shots_.clear();
  std::vector<Cell> resumedField;
  Vec3 resumedLanding;
  core().set_callback_TurnEnd([&] {
    resumedLanding = scene_->session().shooter().turnEndPosition();
    resumedField = Field(scene_->session().generator());
  });
  scene_->session().Start();
  EXPECT_TRUE(In(InGame_Imp::_state_Moving()));  // no input needed
  ASSERT_EQ(shots_.size(), 1u);
  EXPECT_FLOAT_EQ(shots_[0], angle);
  EXPECT_FLOAT_EQ(scene_->LaunchPoint().x, launch.x);
  EXPECT_EQ(Field(scene_->session().generator()), field);
  EXPECT_EQ(savedField, field);
  ASSERT_TRUE(RunVolley());
  // The replayed volley has to end like the first one, brick for brick and at the same landing
  // point, so closing the app cannot change a turn's result.
  EXPECT_EQ(resumedField, fieldAfterFirst);
  EXPECT_NEAR(resumedLanding.x, landingFirst.x, 1e-4f);
}

TEST_F(StatesTest, ResumingABrickOnTheBottomLineEndsTheGameAtOnce) {
  // One brick in row 0 is enough to lose; the one in row 4 plays no part. The state changes inside
  // Start(), but onGameOver follows only after the presentation has run for some frames.
  UserData::set_GameStatus(Saved(9, 0, {{2, 0, 5}, {3, 4, 5}}));
  Open();
  bool over = false;
  scene_->session().set_onGameOver([&] { over = true; });
  scene_->session().Start();
  EXPECT_TRUE(In(InGame_Imp::_state_GameOver()));
  EXPECT_EQ(ready_, 0);
  EXPECT_TRUE(shots_.empty());
  EXPECT_FALSE(over);
  ASSERT_TRUE(scene_->RunUntil([&] { return over; }, 200));
}

// A game resumed one turn before the last plays on: the turns stop at the
// last one, and the score and the new lines' hit points stay positive.
TEST_F(StatesTest, AGameAtTheLastTurnPlaysOnWithoutOverflow) {
  // The first of the three volleys moves from kLastTurn - 1 to kLastTurn, and the other two have
  // to stay there.
  UserData::set_GameStatus(Saved(kLastTurn - 1, 0, {}));
  Open();
  scene_->session().Start();
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    scene_->AimFromLaunch(80);
    ASSERT_TRUE(RunToReady());
    EXPECT_EQ(InGame_Imp::CurrentTurn(), kLastTurn);
    EXPECT_EQ(core().Score_Current(), kLastTurn);
    for (const Cell& c : Field(scene_->session().generator())) {
      EXPECT_GT(c.hp, 0);
      EXPECT_LE(c.hp, kLastTurn);
    }
  }
  ASSERT_TRUE(UserData::GameStatus());
  EXPECT_EQ(UserData::GameStatus()->_currentTurn, kLastTurn);
}

TEST_F(StatesTest, GameOverPresentation) {
  // The best lies below the saved score of 9, so the game over has a new best to record.
  UserData::set_Score_Best(4);
  UserData::set_GameStatus(Saved(9, 0, {{2, 0, 5}}));
  Open();
  int overs = 0;
  scene_->session().set_onGameOver([&] { ++overs; });
  scene_->session().Start();
  auto& cams = scene_->session().cameras();
  EXPECT_TRUE(scene_->session().stage().isLineBroken());
  EXPECT_TRUE(scene_->session().shooter().IsGameOverRunning());
  EXPECT_TRUE(cams.IsTiltRunning());
  EXPECT_TRUE(cams.IsGrayScaleRunning());
  scene_->Frames(1);
  const auto& played = scene_->audio().played();
  EXPECT_TRUE(std::any_of(played.begin(), played.end(),
                          [](const auto& p) { return p.clip == "GameOver"; }));
  // One second of game time at 1.25: 48 frames of 1/60 s.
  scene_->Frames(44);
  // 45 frames have run by now: 45 / 60 * 1.25 = 0.94 s of game time. Six more make 51 frames, or
  // 1.06 s, just past the one second.
  EXPECT_EQ(overs, 0);
  scene_->Frames(6);
  EXPECT_EQ(overs, 1);
  EXPECT_FLOAT_EQ(cams.LuminosityAmount(), 1.0f);
  EXPECT_FALSE(cams.IsTiltRunning());
  EXPECT_EQ(UserData::Score_Best(), 9);  // the stand-in's new best
  EXPECT_TRUE(UserData::GameStatus());   // kept for the game-over screen
}

// `offered` is what the offer callback returns at once; `revive` is the answer given later through
// the decision.
struct ReviveCase {
  const char* name;
  bool offered, revive;
};

class ReviveTest : public StatesTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveTest, BrickReachingTheBottomLine) {
  const ReviveCase& c = GetParam();
  // A strong brick in row 1 on the left; the ball flies straight up on the right.
  UserData::set_GameStatus(Saved(5, 8, {{0, 1, 1000000}}));
  Open();
  int asked = 0;
  InGame_Imp::ReviveDecision decide;
  // With both flags false no offer is registered at all, which is the game without a revive
  // feature.
  if (c.offered || c.revive)
    core().set_reviveOffer([&](InGame_Imp::ReviveDecision d) {
      ++asked;
      // Kept so the test can answer some frames later, as a player would, and check that the game
      // waits until then.
      decide = std::move(d);
      return c.offered;
    });
  scene_->session().Start();
  ASSERT_EQ(ready_, 1);
  scene_->AimFromLaunch(90);
  ASSERT_TRUE(RunVolley());
  // The brick survives the volley and moves from row 1 to row 0 as turn 6 is entered. Without an
  // offer the state may already have left Waiting, so either sign ends the wait.
  ASSERT_TRUE(scene_->RunUntil(
      [&] { return BrickGenerator::IsGameOver() || !In(InGame_Imp::_state_Waiting()); }));
  scene_->Frames(2);
  if (!c.offered) {
    EXPECT_TRUE(In(InGame_Imp::_state_GameOver()));
    return;
  }
  ASSERT_EQ(asked, 1);
  EXPECT_TRUE(In(InGame_Imp::_state_Waiting()));
  EXPECT_EQ(ready_, 1);  // nothing is enabled while the revive decides
  // The answer takes effect within this call, with no frame in between: reviving clears the game
  // over and reports turn 6 ready, declining enters the game-over state.
  decide(c.revive);
  if (c.revive) {
    EXPECT_TRUE(In(InGame_Imp::_state_Waiting()));
    EXPECT_FALSE(BrickGenerator::IsGameOver());
    EXPECT_EQ(ready_, 2);
    EXPECT_EQ(InGame_Imp::CurrentTurn(), 6);
    EXPECT_EQ(core().Score_Current(), 6);
    scene_->AimFromLaunch(90);  // the next release shoots in the same turn
    EXPECT_TRUE(In(InGame_Imp::_state_Moving()));
    EXPECT_EQ(InGame_Imp::CurrentTurn(), 6);
  } else {
    EXPECT_TRUE(In(InGame_Imp::_state_GameOver()));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReviveTest,
                         ::testing::Values(ReviveCase{"NoReviveFeature", false, false},
                                           ReviveCase{"Revived", true, true},
                                           ReviveCase{"Declined", true, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(StatesTest, TouchesAreNotReadDuringAVolley) {
  scene_->session().NewGame();
  ASSERT_TRUE(RunToReady());
  scene_->AimFromLaunch(80);
  ASSERT_EQ(shots_.size(), 1u);
  // This swipe would be a valid shot in the Waiting state, so an unchanged count shows that it was
  // not read.
  scene_->AimFromLaunch(100);
  EXPECT_EQ(shots_.size(), 1u);
  EXPECT_TRUE(In(InGame_Imp::_state_Moving()));
}

TEST_F(StatesTest, ShortDragShowsNoGuideAndShootsNothing) {
  scene_->session().NewGame();
  ASSERT_TRUE(RunToReady());
  const Vec3 b = scene_->LaunchPoint();
  // 0.6 is longer than the ball radius of 0.36 but shorter than the 0.9 a shot needs. The next
  // swipe is about 3.16 long and shoots, which shows that the short one did not use up the turn.
  scene_->Swipe(b, b + Vec3{0, 0.6f, 0});
  EXPECT_TRUE(shots_.empty());
  EXPECT_TRUE(In(InGame_Imp::_state_Waiting()));
  scene_->Swipe(b, b + Vec3{-1, 3, 0});
  ASSERT_EQ(shots_.size(), 1u);
}

}  // namespace
}  // namespace zintara
