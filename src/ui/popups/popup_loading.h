#pragma once
// The turning indicator of a popup waiting for the backend: a ring of dots
// fading round the circle, turned once a second about its centre while it
// runs, back at 0 degrees and hidden when it ends.

#include "engine/node.h"

namespace zintara::popups {

class LoadingIndicator {
 public:
  static constexpr float kTurnSeconds = 1.0f;

  // The indicator's node under `parent` at `at`, hidden.
  void Build(engine::Node& parent, engine::Vec3 at);
  // Shows it and turns from 0 again (a running turn is replaced).
  void Start();
  // Back to 0 degrees and hidden.
  void End();
  void Advance(float real_dt);

  bool running() const { return running_; }
  engine::Node* node() const { return node_; }

 private:
  engine::Node* node_ = nullptr;
  float elapsed_ = 0;
  bool running_ = false;
};

}  // namespace zintara::popups
