/*
 * The vector operations that need Mathf or a length check before dividing, along with a few plain
 * ones.
 */
#include "platform/engine/math/vector.h"

#include "platform/engine/math/mathf.h"

namespace engine {

float Vector2::Distance(Vector2 a, Vector2 b) {
  return (a - b).magnitude();
}

Vector3 Vector3::normalized() const {
  const float m = magnitude();
  // Shorter vectors give zero, so callers such as LookRotation can test the result for a missing
  // direction.
  if (m > 1e-5f) return *this / m;
  return zero();
}

Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 d = target - current;
  const float dist = d.magnitude();
  // The test for 0 matters when maxDelta is negative: without it, equal points would divide 0 by
  // 0.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

}  // namespace engine
