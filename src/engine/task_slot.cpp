/*
 * Runs one replaceable task on a TaskList through a small looping stepper. attach() must come
 * first, as it creates the state that slot and stepper share. On each pass the stepper takes over
 * a pending task, then steps the current one with the list's dt. start() and stop() act at once
 * between steps, but go through pending while the task is stepping.
 */
#include "engine/task_slot.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <utility>

namespace zintara::engine {

struct TaskSlot::Shared {
  Task task;
  Task pending;  // started while `task` was taking its step
  bool has_pending = false;
  bool stepping = false;
  bool alive = true;
};

namespace {

// Holds its own reference to the state, so it can outlive the slot; once alive is false it ends on
// its next pass and the list drops it.
Task stepper(std::shared_ptr<TaskSlot::Shared> s) {
  float dt = 0;
  while (s->alive) {
    if (s->has_pending) {
      s->task = std::move(s->pending);
      s->has_pending = false;
    }
    if (!s->task.done()) {
      s->stepping = true;
      try {
        s->task.step(dt);
      } catch (const std::exception& e) {
        spdlog::error("===== slot task failed: {}", e.what());
        s->task.reset();
      }
      s->stepping = false;
    }
    dt = co_await next_step();
  }
}

}  // namespace

TaskSlot::~TaskSlot() {
  if (!shared_) return;
  shared_->alive = false;
  // A task may not be destroyed from inside its own step.
  if (!shared_->stepping) shared_->task.reset();
  shared_->pending.reset();
}

void TaskSlot::attach(TaskList& list) {
  if (shared_) {
    spdlog::warn("===== TaskSlot: already attached; ignored");
    return;
  }
  shared_ = std::make_shared<Shared>();
  list.add(stepper(shared_));
}

void TaskSlot::start(Task task) {
  if (!shared_) {
    spdlog::warn("===== TaskSlot: start before attach; the task is dropped");
    return;
  }
  if (shared_->stepping) {
    shared_->pending = std::move(task);
    shared_->has_pending = true;
  } else {
    shared_->pending.reset();
    shared_->has_pending = false;
    shared_->task = std::move(task);
  }
}

void TaskSlot::stop() {
  if (!shared_) return;
  shared_->pending.reset();
  shared_->has_pending = false;
  if (shared_->stepping) {
    // Ends it at the stepper's next pass without resuming it again.
    shared_->pending = Task{};
    // An empty pending task with the flag set means "stop": the stepper moves it over the current
    // one, which destroys that coroutine.
    shared_->has_pending = true;
  } else {
    shared_->task.reset();
  }
}

bool TaskSlot::running() const {
  // A pending task decides the answer, so this is already false after a stop() made from inside
  // the step.
  return shared_ && (shared_->has_pending ? shared_->pending.valid() && !shared_->pending.done()
                                          : !shared_->task.done());
}

}  // namespace zintara::engine
