/*
 * Plays turns by turning a bot's aims into queued touches and recording what follows. A ready turn
 * is captured in pending_, its aim becomes a gesture, and Feed hands the engine one queued touch
 * per call. The core's shot callback then completes the pending record and its turn-end callback
 * writes it out. While awaitingShot_ is set and the queue is empty, idleFrames_ counts towards a
 * retry. Once finished_ is set, no more touches are fed and no new turn is planned.
 */
#include "game/core/bot_run.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "game/core/bot.h"
#include "game/core/game_scene.h"
#include "game/core/game_session.h"
#include "game/core/in_game_imp.h"
#include "game/shooting/ball.h"
#include "game/shooting/shooter.h"

namespace zintara {

using engine::Vec2;
using engine::Vec3;

namespace {

// Where a finger may go: inside the field, clear of its edges.
constexpr float kMaxX = 8.8f, kMinY = 0.2f, kMaxY = 17.8f;
// Tried in this order, so the longest drag that stays in the field wins. Even the shortest passes
// the aiming rule that a drag must exceed 18 / 20 = 0.9.
constexpr float kSnappedLengths[] = {4.0f, 3.0f, 2.0f, 1.4f};
// The free-spot drag: this far behind the aim and above the launch line.
constexpr float kFreeBack = 4.0f, kFreeRise = 4.0f, kFreeLength = 2.5f, kFreeMaxX = 7.5f;

bool InField(Vec3 p) {
  return std::fabs(p.x) <= kMaxX && p.y >= kMinY && p.y <= kMaxY;
}

}  // namespace

BotGesture BotRun::PlanGesture(Vec3 launch, float angle, bool allowSnap) {
  const float r = angle * engine::kDeg2Rad;
  const Vec3 dir{std::cos(r), std::sin(r), 0};
  const Vec3 b{launch.x, launch.y, 0};
  if (allowSnap)
    for (float length : kSnappedLengths) {
      // From x = 8 at 0 degrees the ends would be 12, 11, 10 and 9.4, all beyond 8.8, so no
      // snapped drag fits and the free spot is used.
      const Vec3 e = b + dir * length;
      if (InField(e)) return {b, e, true};
    }
  // Near a wall a drag from the launch point runs off the field: swipe on a
  // free spot instead, which aims along the swipe itself.
  const Vec3 s{std::clamp(b.x - dir.x * kFreeBack, -kFreeMaxX, kFreeMaxX), b.y + kFreeRise, 0};
  // In that example the swipe runs from x = 4 to 6.5. Its start lies 4 above the launch point,
  // outside the 1.8 snap distance, so the aim follows the swipe.
  return {s, s + dir * kFreeLength, false};
}

namespace {

// Leaves menuTap and menuOpen empty, which makes Feed skip its menu steps. The handler setter
// refers to the session, so the session must outlive the host.
BotHost SessionHost(GameSession& session) {
  BotHost host;
  host.scene = &session.scene();
  host.set_onGameOver = [&session](std::function<void()> handler) {
    session.set_onGameOver(std::move(handler));
  };
  return host;
}

}  // namespace

BotRun::BotRun(GameSession& session, std::unique_ptr<Bot> bot, int turns, std::ostream* trace)
    : BotRun(SessionHost(session), std::move(bot), turns, trace) {}

// Subscribes to the core, the host and the engine with lambdas that hold this object, which is why
// it cannot be copied. The core must exist already. A `games` below 1 counts as 1.
BotRun::BotRun(BotHost host, std::unique_ptr<Bot> bot, int turns, std::ostream* trace, int games)
    : host_(std::move(host)),
      scene_(*host_.scene),
      bot_(std::move(bot)),
      turns_(turns),
      games_(std::max(games, 1)),
      trace_(trace) {
  InGame_Imp& core = scene_.core();
  core.set_callback_TurnReady([this] { OnTurnReady(); });
  core.set_callback_Shot([this](float angle) { OnShot(angle); });
  core.set_callback_TurnEnd([this] { OnTurnEnd(); });
  if (host_.set_onGameOver) host_.set_onGameOver([this] { OnGameOver(); });
  scene_.engine().set_input_source([this](engine::InputBuilder& input) { Feed(input); });
}

// Empties each slot the constructor filled, since a later call would reach a dead object. The
// scene, its core and its engine must therefore still be alive here.
BotRun::~BotRun() {
  InGame_Imp& core = scene_.core();
  core.set_callback_TurnReady({});
  core.set_callback_Shot({});
  core.set_callback_TurnEnd({});
  if (host_.set_onGameOver) host_.set_onGameOver({});
  scene_.engine().set_input_source({});
}

void BotRun::OnTurnReady() {
  if (finished_) return;
  TraceTurn turn = TurnTrace::Capture(scene_.core());
  // Tested before an aim is chosen, so `turns` = 0 stops at the first ready turn without a shot.
  if (turns_ >= 0 && turnsPlayed_ >= turns_) {
    // The turn is saved (the core wrote it before telling us): stop here.
    trace_.WriteStopped(turn);
    spdlog::info("===== bot: {} turns played; stopping at turn {} with the game saved",
                 turnsPlayed_, turn.turn);
    Finish();
    return;
  }
  // Captured before the shot, so the record shows the field the bot chose its aim on.
  pending_ = std::move(turn);
  plannedAngle_ = bot_->ChooseAngle(scene_.core(), scene_.world());
  Queue(PlanGesture(scene_.shooter().turnStartPosition(), plannedAngle_));
  awaitingShot_ = true;
  idleFrames_ = 0;
}

// Replaces whatever is still queued with eight touches: one press, six moves and one release. The
// moves go in sixths of the drag, so the last one already stands on the end point and the release
// adds no movement.
void BotRun::Queue(const BotGesture& g) {
  const InGame_Imp& core = scene_.core();
  touches_.clear();
  touches_.push_back({Touch::Kind::Down, core.WorldToScreen(g.start).xy()});
  for (int i = 1; i <= kDragFrames; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(kDragFrames);
    touches_.push_back(
        {Touch::Kind::Move, core.WorldToScreen(g.start + (g.end - g.start) * f).xy()});
  }
  touches_.push_back({Touch::Kind::Up, core.WorldToScreen(g.end).xy()});
}

void BotRun::Feed(engine::InputBuilder& input) {
  if (finished_) return;
  // Queued touches come first and end the call, so menu taps and the retry count wait until the
  // gesture is through.
  if (!touches_.empty()) {
    const Touch t = touches_.front();
    touches_.pop_front();
    switch (t.kind) {
      case Touch::Kind::Down:
        input.finger_down(kFingerId, t.screen);
        break;
      case Touch::Kind::Move:
        input.finger_move(kFingerId, t.screen);
        break;
      case Touch::Kind::Up:
        input.finger_up(kFingerId, t.screen);
        break;
    }
    return;
  }
  // The gap counts only calls that find the queue empty, and it restarts even when the host names
  // nothing to tap.
  if (host_.menuTap && ++menuGap_ >= kMenuTapGapFrames) {
    menuGap_ = 0;
    if (std::optional<BotMenuAction> a = host_.menuTap()) {
      if (a->back) {
        input.back_key();
      } else {
        touches_.push_back({Touch::Kind::Down, a->at});
        touches_.push_back({Touch::Kind::Up, a->at});
      }
      return;
    }
  }
  // Restarting the count gives the drag its full timeout again once the cover is gone.
  if (awaitingShot_ && host_.menuOpen && host_.menuOpen()) {
    idleFrames_ = 0;
    return;
  }
  // Fires on the 61st idle frame after the release. The retry forbids snapping, which forces the
  // free-spot drag at the same angle.
  if (awaitingShot_ && ++idleFrames_ > kShotTimeoutFrames) {
    spdlog::warn("===== bot: the drag for {} degrees shot nothing; trying from a free spot",
                 plannedAngle_);
    Queue(PlanGesture(scene_.shooter().turnStartPosition(), plannedAngle_, false));
    idleFrames_ = 0;
  }
}

void BotRun::OnShot(float angle) {
  awaitingShot_ = false;
  touches_.clear();
  if (!pending_) {
    // A game saved in mid-volley fires its shot again as it resumes.
    pending_ = TurnTrace::Capture(scene_.core());
    pending_->resumed = true;
  }
  TraceShot shot;
  shot.angle = angle;
  for (const Ball* ball : scene_.shooter().ball_ReadyToShoot_List())
    shot.powers.push_back(ball->power());
  shot.bodies = static_cast<int>(shot.powers.size());
  pending_->shot = std::move(shot);
  // The base for the length of the turn: with 100 stored here and a count of 249 when the turn
  // ends, OnTurnEnd records 249 + 1 - 100 = 150 steps.
  shotStep_ = scene_.engine().time().fixed_step_count();
}

void BotRun::OnTurnEnd() {
  // An end without a recorded shot is neither written nor counted.
  if (!pending_ || !pending_->shot) return;
  // The turn ends inside a fixed step the engine has not counted yet.
  pending_->shot->fixed_steps =
      static_cast<long long>(scene_.engine().time().fixed_step_count() + 1 - shotStep_);
  trace_.WriteTurn(*pending_);
  pending_.reset();
  ++turnsPlayed_;
}

// Drops the unfinished turn without counting it. With games left, the run stays subscribed and
// picks up again at the next OnTurnReady.
void BotRun::OnGameOver() {
  if (finished_) return;
  ++gamesPlayed_;
  trace_.WriteGameOver(TurnTrace::Capture(scene_.core()), UserData::PlayCount());
  spdlog::info("===== bot: game {} over after {} turns", gamesPlayed_, turnsPlayed_);
  pending_.reset();
  awaitingShot_ = false;
  touches_.clear();
  if (gamesPlayed_ < games_) return;  // the host's taps leave the game-over screen
  gameOver_ = true;
  Finish();
}

void BotRun::TracePopUpAnswer(const std::string& popup, const std::string& answer) {
  trace_.WritePopUpAnswer(popup, answer);
}

// Sets the flag before asking the engine to quit, so frames that still run feed no touches.
void BotRun::Finish() {
  finished_ = true;
  awaitingShot_ = false;
  touches_.clear();
  scene_.engine().quit();
}

}  // namespace zintara
