// Curves: clamped-auto tangents from AddKey and cubic Hermite evaluation,
// checked against values worked out by hand.

#include <gtest/gtest.h>

#include "platform/engine/anim/animation_curve.h"

namespace engine {
namespace {

AnimationCurve Build(std::initializer_list<std::pair<float, float>> keys) {
  AnimationCurve c;
  for (auto [t, v] : keys) c.AddKey(t, v);
  return c;
}

struct Sample {
  float time;
  float expected;
};

TEST(AnimationCurve, TrapezoidHasFlatKeysAndSmoothRamps) {
  // The flight's speed curve: every key equals a neighbour or ends the curve,
  // so each ramp is the smoothstep 3s^2 - 2s^3.
  const AnimationCurve c = Build({{0, 0}, {0.3f, 1}, {0.7f, 1}, {1, 0}});
  for (const Keyframe& k : c.keys()) {
    EXPECT_EQ(k.inTangent, 0.0f) << k.time;
    EXPECT_EQ(k.outTangent, 0.0f) << k.time;
  }
  const Sample samples[] = {
      {-1.0f, 0.0f},                      // clamped before the first key
      {0.0f, 0.0f},  {0.075f, 0.15625f},  // s = 0.25
      {0.15f, 0.5f},                      // s = 0.5
      {0.3f, 1.0f},  {0.5f, 1.0f},        // the plateau
      {0.85f, 0.5f}, {0.925f, 0.15625f}, {1.0f, 0.0f}, {2.0f, 0.0f},  // clamped after the last key
  };
  for (const Sample& s : samples) EXPECT_NEAR(c.Evaluate(s.time), s.expected, 1e-5f) << s.time;
}

TEST(AnimationCurve, InnerKeyOfARisingRunTakesTheChordSlope) {
  // Keys (0,0) (1,1) (2,3): the middle key's slope is (3 - 0) / 2 = 1.5.
  const AnimationCurve c = Build({{0, 0}, {1, 1}, {2, 3}});
  ASSERT_EQ(c.length(), 3);
  EXPECT_FLOAT_EQ(c.keys()[1].inTangent, 1.5f);
  EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 1.5f);
  // s = 0.5: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125.
  EXPECT_NEAR(c.Evaluate(0.5f), 0.5f * 1 - 0.125f * 1.5f, 1e-6f);         // 0.3125
  EXPECT_NEAR(c.Evaluate(1.5f), 0.5f + 0.125f * 1.5f + 0.5f * 3, 1e-6f);  // 2.1875
}

TEST(AnimationCurve, SteepNeighbourSlopeIsLimitedSoNoSegmentOvershoots) {
  // The chord slope 5 would carry the first segment far above 0.1; the limit
  // is three times the flatter side, 0.3.
  const AnimationCurve c = Build({{0, 0}, {1, 0.1f}, {2, 10}});
  EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 0.3f);
  for (float t = 0.0f; t <= 2.0f; t += 0.01f) {
    const float v = c.Evaluate(t);
    if (t <= 1.0f) {
      EXPECT_GE(v, -1e-6f) << t;
      EXPECT_LE(v, 0.1f + 1e-6f) << t;
    } else {
      EXPECT_GE(v, 0.1f - 1e-6f) << t;
      EXPECT_LE(v, 10.0f + 1e-5f) << t;
    }
  }
}

TEST(AnimationCurve, ExtremeKeyIsFlat) {
  const AnimationCurve peak = Build({{0, 0}, {1, 1}, {2, 0}});
  EXPECT_EQ(peak.keys()[1].outTangent, 0.0f);
  EXPECT_NEAR(peak.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_LE(peak.Evaluate(1.2f), 1.0f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
  AnimationCurve shuffled;
  EXPECT_EQ(shuffled.AddKey(2, 3), 0);
  EXPECT_EQ(shuffled.AddKey(0, 0), 0);
  EXPECT_EQ(shuffled.AddKey(1, 1), 1);  // its neighbours' tangents are redone
  EXPECT_EQ(shuffled.AddKey(1, 5), -1);
  const AnimationCurve ordered = Build({{0, 0}, {1, 1}, {2, 3}});
  ASSERT_EQ(shuffled.length(), 3);
  for (int i = 0; i < 3; ++i) {
    const Keyframe& a = shuffled.keys()[static_cast<size_t>(i)];
    const Keyframe& b = ordered.keys()[static_cast<size_t>(i)];
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.value, b.value);
    EXPECT_EQ(a.inTangent, b.inTangent);
    EXPECT_EQ(a.outTangent, b.outTangent);
  }
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  const AnimationCurve one = Build({{1, 4}});
  EXPECT_EQ(one.Evaluate(-3), 4.0f);
  EXPECT_EQ(one.Evaluate(1), 4.0f);
  EXPECT_EQ(one.Evaluate(9), 4.0f);
}

TEST(AnimationCurve, GivenTangentsAreKept) {
  // A straight line from explicit tangents: Hermite reproduces it exactly.
  const AnimationCurve line({Keyframe(1, 1, 2, 2), Keyframe(0, -1, 2, 2)});
  EXPECT_EQ(line.keys().front().time, 0.0f);
  EXPECT_NEAR(line.Evaluate(0.25f), -0.5f, 1e-6f);
  EXPECT_NEAR(line.Evaluate(0.75f), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace engine
