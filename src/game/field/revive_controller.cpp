/*
 * Runs the revive question as a coroutine in a shared slot, which a stepper on the frame list
 * advances. CheckRevive fills the slot; RevivePlay checks, waits and bursts, and each of its ends
 * answers through Tell. The stepper empties the slot after the last step, and that is what
 * IsRunning reads.
 */
#include "game/field/revive_controller.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/tuning_constants.h"
#include "game/field/brick.h"
#include "game/field/brick_generator.h"

namespace zintara {

// The running revive task, stepped by the frame list through a weak link so
// the controller may go away while the list lives on.
struct ReviveController::Slot {
  engine::Task task;
};

namespace {

engine::Task Stepper(std::weak_ptr<ReviveController::Slot> weak) {
  float dt = 0;
  for (;;) {
    auto slot = weak.lock();
    if (!slot) co_return;
    if (slot->task.valid() && !slot->task.step(dt)) slot->task.reset();
    // The strong reference must go before the wait; kept across it, the slot would outlive its
    // controller and this loop would never end.
    slot.reset();
    dt = co_await engine::next_step();
  }
}

}  // namespace

ReviveController* ReviveController::_instance = nullptr;

ReviveController::ReviveController(engine::TaskList& frameTasks, BrickGenerator& generator,
                                   PopUps popUps)
    : generator_(generator), popUps_(std::move(popUps)), slot_(std::make_shared<Slot>()) {
  _instance = this;
  frameTasks.add(Stepper(slot_));
}

ReviveController::~ReviveController() {
  // A newer controller may have taken the place already and must keep it.
  if (_instance == this) _instance = nullptr;
}

ReviveController* ReviveController::Instance() {
  return _instance;
}

bool ReviveController::IsRunning() const {
  return slot_->task.valid();
}

void ReviveController::CheckRevive(Callback callback) {
  if (IsRunning()) {
    // The earlier question loses its answer: it is told no.
    spdlog::warn("===== ReviveController: a revive already runs; it ends as declined");
    // The task goes first, so IsRunning is false when the earlier caller hears the answer; its
    // callback must be told before the new one replaces it below.
    slot_->task.reset();
    Tell(false);
  }
  _callBack = std::move(callback);
  slot_->task = RevivePlay();
}

void ReviveController::Tell(bool isRevive) {
  // Emptied before the call, so a second Tell finds nothing to call.
  Callback cb = std::exchange(_callBack, nullptr);
  if (cb) cb(isRevive);
}

bool ReviveController::IsLive(const Brick* brick) const {
  const auto& list = generator_.brick_List();
  return std::find(list.begin(), list.end(), brick) != list.end();
}

std::vector<Brick*> ReviveController::CollectBricks() const {
  std::vector<Brick*> out;
  for (int row = 0; row < Revive::DeleteLineCount; ++row)
    for (Brick* b : generator_.brick_List())
      if (b && b->_locationY() == row) out.push_back(b);
  return out;
}

engine::Task ReviveController::RevivePlay() {
  if (Preferences::GetInt(PreferenceKey_Config::ReviveCount, 0) <= 0) {
    Tell(false);
    co_return;
  }
  const auto& list = generator_.brick_List();
  if (std::none_of(list.begin(), list.end(),
                   [](const Brick* b) { return b && b->_locationY() == 0; })) {
    Tell(false);
    co_return;
  }
  // Chosen before the popup opens: bricks that reach these rows while it is up are not burst.
  std::vector<Brick*> bricks = CollectBricks();

  // Cleared so that an acceptance left from an earlier popup does not count.
  _isActive = false;
  if (!popUps_.Open_Revive || !popUps_.Open_Revive()) {
    // Without a popup nobody can accept: the game ends as if declined.
    spdlog::warn("===== ReviveController: the revive popup did not open; no revive");
    Tell(false);
    co_return;
  }
  while (popUps_.IsPopUpOpened && popUps_.IsPopUpOpened()) co_await engine::next_step();
  // The answer is read two steps after the popup has closed, so an acceptance set during them
  // still counts.
  co_await engine::next_step();
  co_await engine::next_step();

  if (!_isActive) {
    Tell(false);
    co_return;
  }
  spdlog::info("ReviveController.RevivePlay() / IsActive is true");
  _isActive = false;
  Preferences::SetInt(PreferenceKey_Config::ReviveCount,
                      Preferences::GetInt(PreferenceKey_Config::ReviveCount, 0) - 1);

  for (Brick* b : bricks) {
    // A brick that went some other way meanwhile is skipped.
    if (IsLive(b)) generator_.Callback_Destroyed(*b, engine::Vec2{0, 0});
    // A skipped brick costs a step too: 12 chosen bricks take 12 steps before the caller is told.
    co_await engine::next_step();
  }
  Tell(true);
}

}  // namespace zintara
