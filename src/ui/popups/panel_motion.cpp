/*
 * Turns a swap of panels into two timed runs that slide and scale a panel between the popup's
 * anchors. Open and Close fill in a run and put the panel at its start at once; Advance then steps
 * each run by the frame's time until Step reports its end and the slot is cleared. A run keeps a
 * plain pointer to its panel, so the panel must outlive the run or Stop must come first.
 */
#include "ui/popups/panel_motion.h"

#include "data/curve_holder.h"
#include "ui/popups/pop_up.h"

namespace zintara {

engine::Vec3 AnchorInPopUp(const PopUp& popup, const engine::Node* anchor, float z) {
  const engine::Node* open = popup._pivot_OpenEndTransform;
  if (!anchor || !open) return {0, 0, z};
  // An open popup sits on its open anchor, so that anchor is the origin here: with open at (0,
  // 100) and closed at (0, -900), the closed anchor comes out at (0, -1000).
  const engine::Vec3 d = anchor->local_position() - open->local_position();
  return {d.x, d.y, z};
}

void PanelMotion::Open(engine::Node& panel, const PopUp& popup) {
  const float z = panel.local_position().z;
  Run run;
  run.panel = &panel;
  run.from = AnchorInPopUp(popup, popup._pivot_CloseEndTransform, z);
  run.to = AnchorInPopUp(popup, popup._pivot_OpenEndTransform, z);
  run.scale_from = kMinScale;
  run.scale_to = 1;
  panel.set_active(true);
  Apply(run, 0);
  opening_ = run;
}

void PanelMotion::Close(engine::Node& panel, const PopUp& popup) {
  const float z = panel.local_position().z;
  Run run;
  run.panel = &panel;
  run.from = AnchorInPopUp(popup, popup._pivot_OpenEndTransform, z);
  run.to = AnchorInPopUp(popup, popup._pivot_CloseEndTransform, z);
  run.scale_from = 1;
  run.scale_to = kMinScale;
  run.hide_at_end = true;
  Apply(run, 0);
  closing_ = run;
}

void PanelMotion::Advance(float real_dt) {
  if (closing_ && !Step(*closing_, real_dt)) closing_.reset();
  if (opening_ && !Step(*opening_, real_dt)) opening_.reset();
}

void PanelMotion::Stop() {
  opening_.reset();
  closing_.reset();
}

void PanelMotion::ShowMain(engine::Node* main, engine::Node* alert, const PopUp& popup) {
  Stop();
  if (main) {
    main->set_active(true);
    main->set_local_position(AnchorInPopUp(popup, popup._pivot_OpenEndTransform, 0));
    main->set_local_scale(1);
  }
  if (alert) alert->set_active(false);
}

bool PanelMotion::Step(Run& run, float dt) {
  run.elapsed += dt;
  if (run.elapsed < kDuration) {
    Apply(run, run.elapsed / kDuration);
    return true;
  }
  // The last step may overshoot 0.3 s, so the end is applied as exactly 1, where Apply skips the
  // curve.
  Apply(run, 1);
  if (run.hide_at_end) run.panel->set_active(false);
  return false;
}

void PanelMotion::Apply(const Run& run, float r) {
  const float f = r >= 1 ? 1.0f : engine::clamp01(CurveHolder::AcceleratedRising()(r));
  run.panel->set_local_position(run.from + (run.to - run.from) * f);
  run.panel->set_local_scale(engine::lerp(run.scale_from, run.scale_to, f));
}

}  // namespace zintara
