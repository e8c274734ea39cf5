/*
 * Checks the shape of the four rising curves and what the static getters give when one curve or
 * the whole holder is absent. The getters answer through CurveHolder::_instance, so they give a
 * holder's own curves only while an initialized holder is alive. In the other cases they fall back
 * to a linear curve, which callers can use without a check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/curve_holder.h"

namespace zintara {
namespace {

struct NamedCurve {
  const char* name;
  // A plain function pointer is enough because the getters are static; it is called inside the
  // test, once the fixture has initialized its holder.
  const CurveHolder::Curve& (*get)();
};

constexpr NamedCurve kCurves[] = {
    {"LinearRising", &CurveHolder::LinearRising},
    {"AcceleratedRising", &CurveHolder::AcceleratedRising},
    {"DeAcceleratedRising", &CurveHolder::DeAcceleratedRising},
    {"TangentRising", &CurveHolder::TangentRising},
};

class CurveHolderTest : public ::testing::Test {
 protected:
  void SetUp() override { curves.Initialize(); }
  CurveHolder_Imp curves;
};

TEST_F(CurveHolderTest, EveryCurveRisesFromZeroToOneWithoutGoingBack) {
  for (const auto& c : kCurves) {
    const auto& f = c.get();
    ASSERT_TRUE(f) << c.name;
    EXPECT_EQ(f(0.0f), 0.0f) << c.name;
    EXPECT_EQ(f(1.0f), 1.0f) << c.name;
    float previous = 0;
    for (int i = 1; i <= 1000; ++i) {
      float v = f(static_cast<float>(i) / 1000.0f);
      EXPECT_GE(v, previous) << c.name << " at " << i;
      EXPECT_LE(v, 1.0f) << c.name;
      previous = v;
    }
    // Outside [0, 1] a curve holds its end values; NaN gives the start.
    EXPECT_EQ(f(-0.5f), 0.0f) << c.name;
    EXPECT_EQ(f(1.5f), 1.0f) << c.name;
    EXPECT_EQ(f(std::numeric_limits<float>::quiet_NaN()), 0.0f) << c.name;
  }
}

TEST_F(CurveHolderTest, ShapesHaveTheirCharacter) {
  EXPECT_FLOAT_EQ(CurveHolder::LinearRising()(0.3f), 0.3f);
  EXPECT_LT(CurveHolder::AcceleratedRising()(0.3f), 0.3f);    // slow start
  EXPECT_GT(CurveHolder::DeAcceleratedRising()(0.3f), 0.3f);  // fast start
  // The tangent S: slow at both ends, steep through the middle, symmetric.
  const auto& s = CurveHolder::TangentRising();
  EXPECT_LT(s(0.1f), 0.1f);
  EXPECT_GT(s(0.9f), 0.9f);
  EXPECT_NEAR(s(0.5f), 0.5f, 1e-6f);
  // Symmetry about the midpoint means s(t) + s(1 - t) = 1, tried here with t = 0.2.
  EXPECT_NEAR(s(0.2f) + s(0.8f), 1.0f, 1e-6f);
}

TEST(CurveHolderWithoutInstance, GivesLinearCurves) {
  // The fixture's holders must have cleared _instance when they were destroyed, or this test would
  // not see the fallback.
  ASSERT_EQ(CurveHolder::_instance, nullptr);
  EXPECT_FLOAT_EQ(CurveHolder::AcceleratedRising()(0.25f), 0.25f);
  {
    CurveHolder_Imp curves;
    curves.Initialize();
    // 0.25 is 0.5 squared; the linear fallback would give 0.5, so the value tells the two apart.
    EXPECT_FLOAT_EQ(CurveHolder::AcceleratedRising()(0.5f), 0.25f);
  }
  EXPECT_EQ(CurveHolder::_instance, nullptr);
}

// A concrete holder that forgets a curve still gives a usable one.
struct PartialCurves : CurveHolder {
  void Initialize_Instance() override {
    _linearRising = [](float t) { return t; };
  }
};

TEST(CurveHolderPartial, MissingCurvesFallBackToLinear) {
  PartialCurves curves;
  curves.Initialize();
  // Only the linear curve was set, so the getter must not hand out the empty one.
  ASSERT_TRUE(CurveHolder::TangentRising());
  EXPECT_FLOAT_EQ(CurveHolder::TangentRising()(0.4f), 0.4f);
}

}  // namespace
}  // namespace zintara
