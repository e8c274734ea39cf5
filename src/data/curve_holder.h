#pragma once
// The four easing curves the animations share. Each maps a time fraction in
// [0, 1] to a progress value rising from 0 at 0 to 1 at 1; users still clamp
// what they get, as the animations expect of any curve resource.
//
// One holder exists at a time, reached through `CurveHolder::_instance`;
// the static getters read it. Before a holder is initialised they give the
// linear curve (logged once) so an early animation still runs.
//
//   CurveHolder_Imp curves;
//   curves.Initialize();
//   float f = engine::clamp01(CurveHolder::AcceleratedRising()(t));

#include <functional>

namespace zintara {

class CurveHolder {
 public:
  using Curve = std::function<float(float)>;

  static CurveHolder* _instance;

  CurveHolder() = default;
  virtual ~CurveHolder();
  CurveHolder(const CurveHolder&) = delete;
  CurveHolder& operator=(const CurveHolder&) = delete;

  // Makes this the holder and lets the concrete holder set its curves; a
  // curve it leaves empty falls back to linear, with a log line.
  void Initialize();

  static const Curve& LinearRising();
  static const Curve& AcceleratedRising();
  static const Curve& DeAcceleratedRising();
  static const Curve& TangentRising();

 protected:
  virtual void Initialize_Instance() = 0;

  Curve _linearRising;
  Curve _acceleratedRising;
  Curve _deAcceleratedRising;
  Curve _tangentRising;
};

// The game's curves: linear; quadratic ease-in (slow start); quadratic
// ease-out (fast start); and an S from the arc tangent (slow at both ends,
// steepest in the middle). Fractions outside [0, 1] are clamped first, as a
// curve resource holds its end values; a fraction that is not a number gives 0.
class CurveHolder_Imp : public CurveHolder {
 public:
  // Steepness of the tangent S: its slope in the middle is about 2.4.
  static constexpr float kTangentSteepness = 3.0f;

  static float Linear(float t);
  static float Accelerated(float t);
  static float DeAccelerated(float t);
  static float Tangent(float t);

 protected:
  void Initialize_Instance() override;
};

}  // namespace zintara
