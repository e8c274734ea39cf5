#pragma once
// Where a player program taps outside play: Play (or the skip button) on
// the title page, and anywhere on an open tutorial page. Screen pixels, as
// a finger would land; none while a fade runs or there is nothing to tap.

#include <optional>

#include "engine/math.h"

namespace zintara::ui {
class UIRoot;
}

namespace zintara {

class Main;

// `skip` taps the skip button; without one (best below 100) Play, logged once.
std::optional<engine::Vec2> NextMenuTap(const Main& main, const ui::UIRoot& guiRoot, bool skip);

}  // namespace zintara
