#pragma once
// A headless game played by a bot through the same touch path a person
// uses: when a turn is ready the bot chooses an aim, and the run presses a
// finger on the launch point (or, where the field leaves no room for a drag
// from there, on a free spot of the field), drags it over a few frames and
// lifts it. The touches are fed into the engine's input each frame.
//
// Before play (a title page, a tutorial page) the host may name where to
// tap; the run taps there, a press and a release, through the same input.
//
// The run writes the turn trace, stops once `turns` turns have been played
// (the next turn is ready and saved, as when a player closes the app) or the
// game is over, and then asks the engine to quit.

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/math.h"
#include "game/core/turn_trace.h"

namespace zintara::engine {
class InputBuilder;
}

namespace zintara {

class Bot;
class GameScene;
class GameSession;

// A menu step: a tap at a screen point, or the back key.
struct BotMenuAction {
  engine::Vec2 at;
  bool back = false;
};

// What the run plays on.
struct BotHost {
  GameScene* scene = nullptr;
  // Sets the handler told when the game-over screen shows (empty: none).
  std::function<void(std::function<void()>)> set_onGameOver;
  // Where to tap next outside play, in screen pixels; none: nothing to tap.
  // Asked every kMenuTapGapFrames frames, in play too (a popup over it).
  std::function<std::optional<BotMenuAction>()> menuTap;
  // True while something covers play (a popup, another screen): a drag
  // that shot nothing is not tried again meanwhile.
  std::function<bool()> menuOpen;
};

// A drag in play-field points; `snapped` when it starts on the launch point.
struct BotGesture {
  engine::Vec3 start, end;
  bool snapped = true;
};

class BotRun {
 public:
  static constexpr int kDragFrames = 6;
  // A gesture that shot nothing is tried again (from a free spot) after this.
  static constexpr int kShotTimeoutFrames = 60;
  static constexpr long long kFingerId = 1;
  // Frames between two menu taps, so fades and pages can follow.
  static constexpr int kMenuTapGapFrames = 20;

  // The drag that aims `angle` degrees from `launch`, kept inside the field.
  static BotGesture PlanGesture(engine::Vec3 launch, float angle, bool allowSnap = true);

  // `turns` below 0 plays until the game is over. `trace` may be null.
  // `games` whole games are played (each game over is left through the
  // host's menu taps) before the run stops; turns count over all of them.
  BotRun(BotHost host, std::unique_ptr<Bot> bot, int turns, std::ostream* trace, int games = 1);
  // On the play field alone (the session starts the game itself).
  BotRun(GameSession& session, std::unique_ptr<Bot> bot, int turns, std::ostream* trace);
  ~BotRun();
  BotRun(const BotRun&) = delete;
  BotRun& operator=(const BotRun&) = delete;

  bool finished() const { return finished_; }
  bool gameOver() const { return gameOver_; }
  int turnsPlayed() const { return turnsPlayed_; }
  int gamesPlayed() const { return gamesPlayed_; }
  // The trace line of a popup the host's taps answered.
  void TracePopUpAnswer(const std::string& popup, const std::string& answer);

 private:
  struct Touch {
    enum class Kind { Down, Move, Up } kind;
    engine::Vec2 screen;
  };

  void OnTurnReady();
  void OnShot(float angle);
  void OnTurnEnd();
  void OnGameOver();
  void Feed(engine::InputBuilder& input);
  void Queue(const BotGesture& gesture);
  void Finish();

  BotHost host_;
  GameScene& scene_;
  std::unique_ptr<Bot> bot_;
  int turns_;
  int games_;
  int gamesPlayed_ = 0;
  TurnTrace trace_;
  std::optional<TraceTurn> pending_;
  std::deque<Touch> touches_;
  std::uint64_t shotStep_ = 0;
  int turnsPlayed_ = 0;
  int idleFrames_ = 0;
  int menuGap_ = 0;
  bool awaitingShot_ = false;
  float plannedAngle_ = 90;
  bool finished_ = false;
  bool gameOver_ = false;
};

}  // namespace zintara
