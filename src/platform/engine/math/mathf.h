/*
 * Stateless scalar helpers that the vector and quaternion code builds on, chiefly Clamp01 for
 * interpolation and Repeat360 for reported angles.
 */
#pragma once
// Scalar helpers with the engine's semantics (degrees, clamped Lerp).

#include <algorithm>
#include <cmath>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float, far too small to serve as a rounding tolerance; Approximately has
  // its own.
  static constexpr float Epsilon = 1.401298e-45f;

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  // t is clamped to [0, 1].
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Moves current towards target by at most maxDelta, never past it.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  static float Abs(float v) { return std::fabs(v); }
  static float Min(float a, float b) { return std::min(a, b); }
  static float Max(float a, float b) { return std::max(a, b); }
  // Zero counts as positive and gives 1, not 0.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static bool Approximately(float a, float b) {
    // The tolerance is relative for large values (0.001 at 1000) and has a floor of about 9.5e-7,
    // so that values near 0 can still match.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
  }
  // Angle in [0, 360).
  static float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (r < 0.0f) r += 360.0f;
    // A tiny negative angle such as -1e-9 rounds to exactly 360 in the addition above, and this
    // brings it to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
  }
};

}  // namespace engine
