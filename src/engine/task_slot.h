#pragma once
// A place for at most one stepped task of an owner, advanced by a task list
// that someone else steps (the engine's once-per-frame list). Starting a
// task replaces the one running, which never takes another step; the owner
// going away stops it. This is how "stops the running one and starts a new
// one" reads on a list that cannot remove tasks.
//
//   TaskSlot pulse;
//   pulse.attach(engine.frame_tasks());
//   pulse.start(Thread_IconPulse());

#include <memory>

#include "engine/task.h"

namespace zintara::engine {

class TaskSlot {
 public:
  TaskSlot() = default;
  ~TaskSlot();
  TaskSlot(const TaskSlot&) = delete;
  TaskSlot& operator=(const TaskSlot&) = delete;

  // Adds the slot's stepper to `list`; once (a second call is logged and ignored).
  void attach(TaskList& list);
  bool attached() const { return shared_ != nullptr; }
  // Replaces the running task; it takes its first step on the list's next pass.
  void start(Task task);
  void stop();
  bool running() const;

  struct Shared;  // the slot's state, shared with its stepper

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace zintara::engine
