/*
 * Resumes coroutines one step at a time, singly or as a list. Task::step passes dt through the
 * promise and drives an awaited inner task first, resuming the outer body only once that one ends.
 * TaskList holds back additions and clears until its walk is over.
 */
#include "engine/task.h"

#include <spdlog/spdlog.h>

namespace zintara::engine {

bool Task::step(float dt) {
  if (done()) return false;
  auto& p = h_.promise();
  p.dt = started_ ? dt : 0.0f;
  started_ = true;
  if (p.awaited) {
    if (p.awaited->step(dt)) return true;
    p.awaited = nullptr;
  }
  h_.resume();
  if (p.error) {
    auto e = std::exchange(p.error, nullptr);
    std::rethrow_exception(e);
  }
  return !h_.done();
}

void Task::reset() {
  if (h_) h_.destroy();
  h_ = {};
  started_ = false;
}

bool Task::SubAwaiter::await_suspend(Handle outer) {
  outer.promise().awaited = &inner;
  return true;
}

Task wait_until(std::function<bool()> condition) {
  while (!condition()) co_await next_step();
}

// With 0.2 s steps, a wait of 0.5 ends on the fourth step: elapsed goes 0, 0.2, 0.4, 0.6.
Task wait_seconds(float seconds) {
  float elapsed = 0;
  while (elapsed < seconds) elapsed += co_await next_step();
}

Task wait_steps(int steps) {
  for (int i = 0; i < steps; ++i) co_await next_step();
}

void TaskList::step(float dt) {
  walking_ = true;
  for (auto& t : tasks_) {
    if (clear_requested_) break;
    if (t.done()) continue;
    try {
      t.step(dt);
    } catch (const std::exception& e) {
      // One broken task must not stop the others or the frame.
      spdlog::error("===== stepped task failed: {}", e.what());
      // When an awaited inner task throws here, the outer one is still suspended, not done; the
      // reset lets the erase below remove it.
      t.reset();
    }
  }
  walking_ = false;
  if (clear_requested_) {
    tasks_.clear();
    pending_.clear();
    clear_requested_ = false;
    return;
  }
  std::erase_if(tasks_, [](const Task& t) { return t.done(); });
  for (auto& t : pending_) tasks_.push_back(std::move(t));
  pending_.clear();
}

void TaskList::clear() {
  // The caller may be a task in the list, and clearing now would destroy its running coroutine.
  if (walking_) {
    clear_requested_ = true;
  } else {
    tasks_.clear();
    pending_.clear();
  }
}

}  // namespace zintara::engine
