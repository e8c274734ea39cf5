#pragma once
// The in-popup panel swap of the sign-in and backup popups: a panel pops in
// from the popup's closed anchor at an eighth of its size to its open anchor
// at full size, or back out and hidden, in 0.3 s of real time on the
// accelerated curve. One opening and one closing may run at once (the panel
// going out while the other comes in); a new opening replaces a running
// opening, a new closing a running closing.
//
//   motion.Open(alertPanel, popup);   // alert in
//   motion.Close(mainPanel, popup);   // main panel out
//   motion.Advance(real_dt);          // once per frame

#include <optional>

#include "engine/math.h"
#include "engine/node.h"

namespace zintara {

class PopUp;

class PanelMotion {
 public:
  static constexpr float kDuration = 0.3f;
  static constexpr float kMinScale = 0.125f;

  // Shows `panel` and starts moving it in.
  void Open(engine::Node& panel, const PopUp& popup);
  // Starts moving `panel` out; it is hidden at the end.
  void Close(engine::Node& panel, const PopUp& popup);
  void Advance(float real_dt);
  // Drops both runs, leaving the panels where they are.
  void Stop();
  // Back to the main panel at rest: both runs dropped, `main` shown at the
  // popup's open anchor at full size, `alert` hidden (either may be null).
  void ShowMain(engine::Node* main, engine::Node* alert, const PopUp& popup);

  bool running() const { return opening_.has_value() || closing_.has_value(); }

 private:
  struct Run {
    engine::Node* panel = nullptr;
    engine::Vec3 from, to;
    float scale_from = 1, scale_to = 1;
    float elapsed = 0;
    bool hide_at_end = false;
  };
  // Steps a run; false once it has ended.
  static bool Step(Run& run, float dt);
  static void Apply(const Run& run, float r);

  std::optional<Run> opening_, closing_;
};

// Where an anchor of `popup` lies in the popup's own space while it sits
// open: the anchors are its siblings, so this holds whatever the popup's
// own animation is doing.
engine::Vec3 AnchorInPopUp(const PopUp& popup, const engine::Node* anchor, float z);

}  // namespace zintara
