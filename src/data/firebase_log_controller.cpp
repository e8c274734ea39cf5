/*
 * Joins event parts into one name and passes it to the sink, or to the log without one. Status,
 * sink and text buffer are shared by all callers without a lock.
 */
#include "data/firebase_log_controller.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace zintara {

namespace {

struct State {
  int status = FirebaseLogController::kStatusUnchecked;
  FirebaseLogController::Sink sink;
  std::string builder;  // one shared text builder, as the events are built
};

State& state() {
  static State s;
  return s;
}

// One body for both LogEvent overloads, whose parts are string views or strings. The parts "A",
// "", "B" give "A__B": empty parts still get their separator.
template <class Parts>
void log_parts(const Parts& parts) {
  State& s = state();
  if (s.status != FirebaseLogController::kStatusAvailable) {
    spdlog::info("firebase CheckDependencies do not finish");
    return;
  }
  s.builder.clear();
  bool first = true;
  for (const auto& part : parts) {
    if (!first) s.builder += '_';
    s.builder.append(part);
    first = false;
  }
  // The sink receives a reference to the shared buffer, which the next event overwrites, so it
  // must copy a text it wants to keep.
  if (s.sink)
    s.sink(s.builder);
  else
    spdlog::info("analytics event: {}", s.builder);
}

}  // namespace

void FirebaseLogController::LogEvent(std::initializer_list<std::string_view> parts) {
  log_parts(parts);
}

void FirebaseLogController::LogEvent(std::span<const std::string> parts) {
  log_parts(parts);
}

int FirebaseLogController::dependencyStatus() {
  return state().status;
}

void FirebaseLogController::set_dependencyStatus(int status) {
  state().status = status;
}

void FirebaseLogController::set_sink(Sink sink) {
  state().sink = std::move(sink);
}

}  // namespace zintara
