#pragma once
// Clamping of the toolkit's numeric settings: a bad value gets a log line
// naming the setting and a safe value instead.

#include "engine/math.h"

namespace zintara::ui::checks {

// In [0, 1]; out of range is clamped, a non-number gives `fallback`.
float unit(float value, float fallback, const char* what);
// At least 0; a negative value gives 0, a non-number `fallback`.
float non_negative(float value, float fallback, const char* what);
engine::Vec2 non_negative(engine::Vec2 value, const char* what);
// Finite; otherwise `fallback`.
float finite(float value, float fallback, const char* what);
engine::Vec2 finite(engine::Vec2 value, engine::Vec2 fallback, const char* what);

}  // namespace zintara::ui::checks
