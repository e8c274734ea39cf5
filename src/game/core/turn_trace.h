#pragma once
// The turn trace of a bot run: one JSON object per line, one line per turn,
// with the field as it stood when the turn became ready for input and the
// shot that followed; a line with "stopped": true for the turn at which the
// run ended (no shot), or a last line with "game_over": true.
// Field names and meanings: docs/trace.md.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace zintara {

class InGame_Imp;

struct TraceBrick {
  int column = 0, row = 0, hp = 0;
};
struct TracePickUp {
  int column = 0, row = 0;
};

struct TraceShot {
  float angle = 0;
  int bodies = 0;
  std::vector<int> powers;
  long long fixed_steps = 0;
};

struct TraceTurn {
  int turn = 0;
  int score = 0;
  int best = 0;
  int ball_count = 0;
  float launch_x = 0;
  std::vector<TraceBrick> bricks;
  std::vector<TracePickUp> pickups;
  std::vector<int> new_line_bricks;
  std::optional<int> new_line_pickup;
  // True when the shot was fired again from a game saved in mid-volley.
  bool resumed = false;
  std::optional<TraceShot> shot;
};

class TurnTrace {
 public:
  // The field of the core's running game now. The newest line is the one
  // in the row below the top (where a new line stands once it came down).
  static TraceTurn Capture(const InGame_Imp& core);

  // Writes to `out` (may be null: nothing is written); each line is flushed.
  explicit TurnTrace(std::ostream* out) : out_(out) {}

  void WriteTurn(const TraceTurn& turn);
  void WriteStopped(const TraceTurn& turn);
  // The game's end; `playCount` is the stored play count then (raised when
  // the game-over screen is left).
  void WriteGameOver(const TraceTurn& turn, std::optional<int> playCount = std::nullopt);
  // A popup the bot answered: its class name and the button (or "back").
  void WritePopUpAnswer(const std::string& popup, const std::string& answer);

  static std::string TurnJson(const TraceTurn& turn);

 private:
  void Write(const std::string& line);
  std::ostream* out_;
};

}  // namespace zintara
