/*
 * Turns the state of a running game into JSON objects, one per output line. Capture copies the
 * field into a TraceTurn, FieldJson builds the keys that the turn, stopped and game-over lines
 * share, and each writer adjusts them before Write sends the text out. A capture holds plain
 * values, so the field may move on before its line is written.
 */
#include "game/core/turn_trace.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "data/user_data.h"
#include "game/core/in_game_imp.h"
#include "game/field/ball_pick_up.h"
#include "game/field/brick.h"
#include "game/field/brick_generator.h"
#include "game/shooting/shooter.h"

namespace zintara {

namespace {

using json = nlohmann::ordered_json;

json FieldJson(const TraceTurn& t) {
  json bricks = json::array();
  for (const auto& b : t.bricks) bricks.push_back({b.column, b.row, b.hp});
  json pickups = json::array();
  for (const auto& p : t.pickups) pickups.push_back({p.column, p.row});
  json j;
  j["turn"] = t.turn;
  j["score"] = t.score;
  j["best"] = t.best;
  j["ball_count"] = t.ball_count;
  j["launch_x"] = t.launch_x;
  j["bricks"] = std::move(bricks);
  j["pickups"] = std::move(pickups);
  // Both keys are written even without a pick-up: new bricks in columns 0 and 3 alone give [0,3]
  // and null.
  j["new_line"] = {{"bricks", t.new_line_bricks},
                   {"pickup", t.new_line_pickup ? json(*t.new_line_pickup) : json(nullptr)}};
  return j;
}

}  // namespace

// The turn number comes from the static snapshot but the balls and field from `core`, so `core`
// must be the live instance. `shot` and `resumed` keep their defaults for the caller to fill.
TraceTurn TurnTrace::Capture(const InGame_Imp& core) {
  TraceTurn t;
  t.turn = InGame_Imp::CurrentTurn();
  t.score = core.Score_Current();
  t.best = UserData::Score_Best();
  t.ball_count = core.shooter().OriginBallCount();
  t.launch_x = core.shooter().turnStartPosition().x;
  // Rows count from 0: were the height 9, the top row would be 8 and this one 7.
  const int newest = InGame_Imp::BrickCount_Height() - 2;
  for (const Brick* b : core.generator().brick_List()) {
    t.bricks.push_back({b->_locationX(), b->_locationY(), b->HP()});
    if (b->_locationY() == newest) t.new_line_bricks.push_back(b->_locationX());
  }
  for (const BallPickUp* p : core.generator().pickUp_List()) {
    t.pickups.push_back({p->_locationX(), p->_locationY()});
    if (p->_locationY() == newest && !t.new_line_pickup) t.new_line_pickup = p->_locationX();
  }
  return t;
}

std::string TurnTrace::TurnJson(const TraceTurn& t) {
  json j = FieldJson(t);
  if (t.resumed) j["resumed"] = true;
  if (t.shot) {
    j["angle"] = t.shot->angle;
    j["bodies"] = t.shot->bodies;
    j["powers"] = t.shot->powers;
    j["fixed_steps"] = t.shot->fixed_steps;
  }
  return j.dump();
}

void TurnTrace::WriteTurn(const TraceTurn& turn) {
  Write(TurnJson(turn));
}

void TurnTrace::WriteStopped(const TraceTurn& turn) {
  json j = FieldJson(turn);
  j["stopped"] = true;
  Write(j.dump());
}

void TurnTrace::WriteGameOver(const TraceTurn& turn, std::optional<int> playCount) {
  json j = FieldJson(turn);
  j.erase("new_line");
  j["game_over"] = true;
  if (playCount) j["play_count"] = *playCount;
  Write(j.dump());
}

void TurnTrace::WritePopUpAnswer(const std::string& popup, const std::string& answer) {
  // The default handler throws on invalid UTF-8; this one substitutes U+FFFD, so the line still
  // gets written.
  Write(json{{"popup", popup}, {"answer", answer}}.dump(-1, ' ', false,
                                                        json::error_handler_t::replace));
}

void TurnTrace::Write(const std::string& line) {
  if (!out_) return;
  *out_ << line << '\n';
  out_->flush();
}

}  // namespace zintara
