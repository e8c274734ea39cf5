/*
 * Holds the snapshot in a function-local static, made on first use; set_Status swaps the pointer,
 * so a reference kept from Status() may outlive its object.
 */
#include "game/field/in_game_state.h"

namespace zintara {

namespace {
std::shared_ptr<GameStatus>& current() {
  static std::shared_ptr<GameStatus> status = std::make_shared<GameStatus>();
  return status;
}
}  // namespace

GameStatus& InGameState::Status() {
  return *current();
}

const std::shared_ptr<GameStatus>& InGameState::Status_Ptr() {
  return current();
}

void InGameState::set_Status(std::shared_ptr<GameStatus> status) {
  current() = status ? std::move(status) : std::make_shared<GameStatus>();
}

}  // namespace zintara
