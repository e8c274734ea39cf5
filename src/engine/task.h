#pragma once
// Stepped tasks: coroutines that their owner resumes explicitly, once per
// frame or per fixed step, with that step's elapsed time.
//
//   Task fade(float duration) {
//     float elapsed = 0;                 // first step: elapsed 0
//     for (;;) {
//       apply(elapsed / duration);
//       if (elapsed >= duration) co_return;
//       elapsed += co_await next_step();  // each later step adds its dt
//     }
//   }
//
// A task can `co_await` another Task: the inner one takes its first step at
// once and then every step of the outer one; the outer goes on in the step
// in which the inner one ends.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace zintara::engine {

class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    float dt = 0;             // the step being taken
    Task* awaited = nullptr;  // inner task this one waits for
    std::exception_ptr error;

    Task get_return_object() { return Task{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})), started_(o.started_) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
      started_ = o.started_;
    }
    return *this;
  }
  ~Task() { reset(); }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // Advances by one step of `dt` seconds (ignored on the first step).
  // Returns true while the task still runs. Rethrows what the body threw.
  bool step(float dt);
  bool done() const { return !h_ || h_.done(); }
  bool valid() const { return static_cast<bool>(h_); }
  explicit operator bool() const { return !done(); }
  // Drops the coroutine without running it further.
  void reset();

  // Awaiting a Task runs it as a sub-task of the awaiting one.
  struct SubAwaiter {
    Task& inner;
    bool await_ready() { return !inner.step(0); }
    bool await_suspend(Handle outer);
    void await_resume() {}
  };
  SubAwaiter operator co_await() & { return SubAwaiter{*this}; }
  SubAwaiter operator co_await() && { return SubAwaiter{*this}; }

 private:
  Handle h_{};
  bool started_ = false;
};

// Suspends until the next step; yields that step's dt.
struct NextStep {
  Task::promise_type* p = nullptr;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) noexcept { p = &h.promise(); }
  float await_resume() const noexcept { return p->dt; }
};
inline NextStep next_step() {
  return {};
}

// Waits until the predicate holds, checking once per step (and at once).
Task wait_until(std::function<bool()> condition);
// Waits `seconds` of the owner's clock, counted as the design counts steps.
Task wait_seconds(float seconds);
// Waits a number of steps.
Task wait_steps(int steps);

// A list of tasks advanced together. Tasks started during a pass begin on
// the next pass; finished tasks leave after the pass.
class TaskList {
 public:
  void add(Task t) { (walking_ ? pending_ : tasks_).push_back(std::move(t)); }
  void step(float dt);
  void clear();
  std::size_t size() const { return tasks_.size() + pending_.size(); }
  bool empty() const { return size() == 0; }

 private:
  std::vector<Task> tasks_;
  std::vector<Task> pending_;
  bool walking_ = false;
  bool clear_requested_ = false;
};

}  // namespace zintara::engine
