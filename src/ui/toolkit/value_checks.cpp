/*
 * Turns unusable numbers into usable ones for the toolkit's setters, logging each replacement and
 * passing good values through unchanged. Nothing is thrown, so a setter can store the result
 * directly.
 */
#include "ui/toolkit/value_checks.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace zintara::ui::checks {

float unit(float value, float fallback, const char* what) {
  if (std::isnan(value)) {
    spdlog::warn("===== ui: {} is not a number; using {}", what, fallback);
    return fallback;
  }
  // NaN has been dealt with above because it would fail both comparisons here and pass as valid.
  // Infinities do get here and are clamped.
  if (value < 0 || value > 1) {
    float clamped = engine::clamp01(value);
    spdlog::warn("===== ui: {} {} is outside [0, 1]; using {}", what, value, clamped);
    return clamped;
  }
  return value;
}

float non_negative(float value, float fallback, const char* what) {
  if (std::isnan(value)) {
    spdlog::warn("===== ui: {} is not a number; using {}", what, fallback);
    return fallback;
  }
  if (value < 0) {
    spdlog::warn("===== ui: {} {} is negative; using 0", what, value);
    return 0;
  }
  // Positive infinity passes, which is why size setters run finite first.
  return value;
}

engine::Vec2 non_negative(engine::Vec2 value, const char* what) {
  return {non_negative(value.x, 0, what), non_negative(value.y, 0, what)};
}

float finite(float value, float fallback, const char* what) {
  if (std::isfinite(value)) return value;
  spdlog::warn("===== ui: {} is not a finite number; using {}", what, fallback);
  return fallback;
}

engine::Vec2 finite(engine::Vec2 value, engine::Vec2 fallback, const char* what) {
  // One bad component replaces both, so (5, NaN) becomes the whole fallback and not a mix.
  if (std::isfinite(value.x) && std::isfinite(value.y)) return value;
  spdlog::warn("===== ui: {} ({}, {}) is not finite; using ({}, {})", what, value.x, value.y,
               fallback.x, fallback.y);
  return fallback;
}

}  // namespace zintara::ui::checks
