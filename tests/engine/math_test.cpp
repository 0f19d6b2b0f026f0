/*
 * Checks rotations, interpolation and clamping against values worked out by hand, with no Player
 * or scene. Rotations are compared by the angle between them or by what they do to a vector, not
 * component by component, and Euler angles are compared on the circle. The cases also pin down the
 * conventions other engine code relies on: the order in which Euler turns apply, the direction of
 * positive angles, and which operand of a product acts first.
 */
#include <gtest/gtest.h>

#include "platform/engine/math/mathf.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"

namespace engine {
namespace {

// The tolerance is absolute and applies to each component separately, which suits the small
// vectors used here.
void ExpectNear(Vector3 expected, Vector3 actual, float eps = 1e-4f) {
  EXPECT_NEAR(expected.x, actual.x, eps);
  EXPECT_NEAR(expected.y, actual.y, eps);
  EXPECT_NEAR(expected.z, actual.z, eps);
}

// Angles in [0, 360) compared on the circle, so 359.9999 matches 0.
void ExpectAngleNear(float expected, float actual, float eps = 1e-3f) {
  // For 0 against 359.9999 the remainder is 359.9999, which is over 180 and so becomes about
  // 0.0001. Whole extra turns drop out in fmod.
  float d = std::fmod(std::fabs(expected - actual), 360.0f);
  if (d > 180.0f) d = 360.0f - d;
  EXPECT_LT(d, eps) << "expected " << expected << " got " << actual;
}

// The right operand acts first, so this pitches by 30 and then yaws by 45, the same order as Euler
// with no roll.
TEST(Quaternion, YawThenPitchDecomposesToYawAndPitch) {
  const Quaternion q =
      Quaternion::AngleAxis(45, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right());
  const Vector3 e = q.eulerAngles();
  ExpectAngleNear(30, e.x);
  ExpectAngleNear(45, e.y);
  ExpectAngleNear(0, e.z);
  EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(30, 45, 0)), 1e-3f);
}

// {270, 45, 0} lies on a pole and must still come back unchanged, so there the whole turn is given
// to yaw and roll is 0. A pole case with roll cannot round trip and belongs in the next test.
TEST(Quaternion, EulerAnglesRoundTrip) {
  // Each triple is already in the form eulerAngles gives back.
  const Vector3 cases[] = {{0, 0, 0},    {270, 45, 0},  {10, 20, 30}, {350, 200, 100},
                           {45, 0, 0},   {0, 315, 0},   {0, 0, 180},  {300, 120, 270},
                           {89, 10, 20}, {271, 100, 5}, {30, 359, 1}};
  for (const Vector3& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.x << ", " << c.y << ", " << c.z << ")");
    const Vector3 e = Quaternion::Euler(c).eulerAngles();
    // The range needs its own check, because ExpectAngleNear would accept -10 in place of 350.
    for (float v : {e.x, e.y, e.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    // Near a pole, as at pitch 89 or 271, small float errors in the quaternion grow in yaw and
    // roll, so the tolerance is wider than the default.
    ExpectAngleNear(c.x, e.x, 2e-2f);
    ExpectAngleNear(c.y, e.y, 2e-2f);
    ExpectAngleNear(c.z, e.z, 2e-2f);
  }
}

TEST(Quaternion, EulerAnglesAtThePoleGiveTheSameRotation) {
  // Looking straight down or up, yaw and roll share an axis: the angles may
  // differ but the rotation must not.
  for (const Vector3& c : {Vector3{90, 30, 0}, Vector3{90, 30, 40}, Vector3{270, 10, 70}}) {
    const Quaternion q = Quaternion::Euler(c);
    const Vector3 e = q.eulerAngles();
    // At pitch 90 only yaw minus roll counts, so {90, 30, 40} is the same rotation as {90, 350,
    // 0}. At 270 the sum counts, so {270, 10, 70} equals {270, 80, 0}.
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(e)), 1e-2f) << c.x << " " << c.y << " " << c.z;
  }
}

// Positive yaw turns forward to the right, positive pitch turns it down, and positive roll turns
// right up. In the last case pitch takes up to forward and yaw takes that to the right; the
// opposite order would end at forward.
TEST(Quaternion, RotatesVectorsInTheEngineConventions) {
  struct Case {
    Quaternion q;
    Vector3 v;
    Vector3 expected;
  };
  const Case cases[] = {
      {Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
      {Quaternion::Euler(0, -90, 0), Vector3::forward(), Vector3::left()},
      {Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
      {Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
      {Quaternion::AngleAxis(90, Vector3::up()), Vector3::right(), Vector3::back()},
      {Quaternion::AngleAxis(180, Vector3::forward()), Vector3::up(), Vector3::down()},
      // z first, then x, then y: roll the right axis up, pitch it not at all, yaw it round.
      {Quaternion::Euler(0, 90, 90), Vector3::right(), Vector3::up()},
      {Quaternion::Euler(90, 90, 0), Vector3::forward(), Vector3::down()},
      {Quaternion::Euler(90, 90, 0), Vector3::up(), Vector3::right()},
  };
  for (const Case& c : cases) ExpectNear(c.expected, c.q * c.v);
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
  const Quaternion a = Quaternion::Euler(0, 90, 0);
  const Quaternion b = Quaternion::Euler(90, 0, 0);
  // A vector off every axis tells the two orders apart: pitch then yaw gives (-0.2, -0.9, -0.3),
  // while yaw then pitch would give (0.9, 0.3, -0.2).
  const Vector3 v{0.3f, -0.2f, 0.9f};
  ExpectNear(a * (b * v), (a * b) * v);
  ExpectNear(v, (Quaternion::Inverse(a) * a) * v);
}

TEST(Quaternion, SlerpClampsT) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, -1.0f), a), 1e-3f);
  EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 1e-3f);
  EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 1e-3f);
  // A quarter of the way is a quarter of the angle, so the turn advances evenly with t.
  EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)),
            1e-3f);
}

TEST(Quaternion, SlerpTakesTheShorterArc) {
  // 10° and 350° are 20° apart: the halfway rotation is 0°, not 180°.
  const Quaternion mid =
      Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f);
  EXPECT_LT(Quaternion::Angle(mid, Quaternion::identity()), 1e-3f);
  // The same rotation given with the opposite sign.
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  // Negating all four components leaves the rotation unchanged but makes the dot product with
  // identity negative, so Slerp has to allow for the sign to find the short way.
  const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  const Quaternion half = Quaternion::Slerp(Quaternion::identity(), negB, 0.5f);
  // Halfway is a yaw of 45°. Going the long way would give -135° and point the vector in exactly
  // the opposite direction.
  ExpectNear(Vector3{std::sqrt(0.5f), 0, std::sqrt(0.5f)}, half * Vector3::forward());
}

TEST(Mathf, LerpClampsT) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 3), 4);
  // The ends may descend: 4 + (2 - 4) * 0.25 = 3.5.
  EXPECT_FLOAT_EQ(Mathf::Lerp(4, 2, 0.25f), 3.5f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 2), 6);
}

TEST(Mathf, Clamp01) {
  EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

// maxDelta is a size without direction; the sign of the move comes from the target. From 9 to 10
// by 3 the gap is only 1, so the result is 10 and not 12.
TEST(Mathf, MoveTowardsStopsAtTheTarget) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  const Case cases[] = {
      {0, 10, 3, 3}, {0, -10, 3, -3}, {9, 10, 3, 10}, {-9, -10, 3, -10}, {5, 5, 1, 5}, {0, 1, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
}

TEST(Vector3, LerpClampsAndMoveTowardsStopsAtTheTarget) {
  ExpectNear({1, 2, 3}, Vector3::Lerp({0, 0, 0}, {1, 2, 3}, 7));
  ExpectNear({0.5f, 1, 1.5f}, Vector3::Lerp({0, 0, 0}, {1, 2, 3}, 0.5f));
  ExpectNear({0, 0, 2}, Vector3::MoveTowards({0, 0, 0}, {0, 0, 5}, 2));
  // The remaining gap of 1 is shorter than the step of 2, so the move ends on the target.
  ExpectNear({0, 0, 5}, Vector3::MoveTowards({0, 0, 4}, {0, 0, 5}, 2));
}

}  // namespace
}  // namespace engine
