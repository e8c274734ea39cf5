/*
 * Keeps the current curve holder and serves its four curves through static getters. Initialize
 * registers the holder, lets the derived class set its curves and fills any gap with the linear
 * one, so a getter called after it returns gives a callable function.
 */
#include "data/curve_holder.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace zintara {

CurveHolder* CurveHolder::_instance = nullptr;

namespace {

float clamp_fraction(float t) {
  if (!(t >= 0.0f)) return 0.0f;  // also catches NaN
  return t > 1.0f ? 1.0f : t;
}

// Static because the getters hand out references, which need an object that outlives the call.
const CurveHolder::Curve& linear_fallback() {
  static const CurveHolder::Curve linear = CurveHolder_Imp::Linear;
  return linear;
}

// Takes a member pointer because the curves are protected: the getters may name them, this free
// function may not. The reference points into the holder and must not be used after the holder is
// destroyed.
const CurveHolder::Curve& pick(const CurveHolder::Curve CurveHolder::*member,
                               const CurveHolder* holder) {
  if (!holder) {
    static bool warned = false;
    if (!warned) {
      spdlog::warn("===== CurveHolder: used before Initialize; curves are linear.");
      warned = true;
    }
    return linear_fallback();
  }
  return holder->*member;
}

void fill_missing(CurveHolder::Curve& curve, const char* name) {
  if (curve) return;
  spdlog::warn("===== CurveHolder: no curve for {}; using linear.", name);
  curve = linear_fallback();
}

}  // namespace

CurveHolder::~CurveHolder() {
  // A holder that has already been replaced must not unregister its successor.
  if (_instance == this) _instance = nullptr;
}

void CurveHolder::Initialize() {
  _instance = this;
  // Called from here and not from the constructor, where a virtual call would not reach the
  // derived class.
  Initialize_Instance();
  fill_missing(_linearRising, "LinearRising");
  fill_missing(_acceleratedRising, "AcceleratedRising");
  fill_missing(_deAcceleratedRising, "DeAcceleratedRising");
  fill_missing(_tangentRising, "TangentRising");
}

const CurveHolder::Curve& CurveHolder::LinearRising() {
  return pick(&CurveHolder::_linearRising, _instance);
}
const CurveHolder::Curve& CurveHolder::AcceleratedRising() {
  return pick(&CurveHolder::_acceleratedRising, _instance);
}
const CurveHolder::Curve& CurveHolder::DeAcceleratedRising() {
  return pick(&CurveHolder::_deAcceleratedRising, _instance);
}
const CurveHolder::Curve& CurveHolder::TangentRising() {
  return pick(&CurveHolder::_tangentRising, _instance);
}

float CurveHolder_Imp::Linear(float t) {
  return clamp_fraction(t);
}

float CurveHolder_Imp::Accelerated(float t) {
  t = clamp_fraction(t);
  return t * t;
}

// Accelerated turned around: at t = 0.5 this gives 0.75, where Accelerated gives 0.25.
float CurveHolder_Imp::DeAccelerated(float t) {
  t = clamp_fraction(t);
  const float u = 1.0f - t;
  return 1.0f - u * u;
}

float CurveHolder_Imp::Tangent(float t) {
  t = clamp_fraction(t);
  // atan is odd, so the two ends come out exactly 0 and 1.
  const float edge = std::atan(kTangentSteepness);
  // Maps t to -1…1, takes the arc tangent and scales it back to 0…1. For t = 0.25: atan(-1.5) is
  // about -0.98, divided by 2.50 gives -0.39, so the result is about 0.11.
  return 0.5f + std::atan(kTangentSteepness * (2.0f * t - 1.0f)) / (2.0f * edge);
}

void CurveHolder_Imp::Initialize_Instance() {
  _linearRising = Linear;
  _acceleratedRising = Accelerated;
  _deAcceleratedRising = DeAccelerated;
  _tangentRising = Tangent;
}

}  // namespace zintara
