/*
 * Plain value types for positions, directions and sizes, passed and returned by value. The
 * arithmetic operators build new vectors, and the compound assignments are written in terms of
 * them, so a change to a binary operator reaches both forms. The longer Vector3 operations are
 * defined in vector.cpp.
 */
#pragma once
// Two- and three-component vectors in the engine's conventions: left-handed,
// y up, z forward.

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root; enough for comparing lengths, provided the other side is squared too.
  float sqrMagnitude() const { return x * x + y * y; }
  static float Distance(Vector2 a, Vector2 b);

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  // The divisor is not checked: 0 gives infinities or NaN, so code that divides by a length tests
  // it first.
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  // Exact comparison with no tolerance: results that differ by rounding are unequal, and a NaN
  // component makes a vector unequal even to itself.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Deliberately usable as an implicit conversion: a Vector2 can stand where a Vector3 is
  // expected, also beside one in a sum, and gets z = 0. The way back is the explicit xy(), which
  // drops z.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector in the same direction; zero for a vector too short to normalise.
  Vector3 normalized() const;
  Vector2 xy() const { return {x, y}; }

  // The product of both lengths and the cosine of the angle between them: 0 for perpendicular
  // vectors, negative when they point apart by more than 90 degrees.
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Operand order sets the sign: Cross(up, forward) is right, and Cross(forward, up) is left.
  // Parallel vectors give zero.
  static Vector3 Cross(Vector3 a, Vector3 b);
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // Unclamped linear interpolation is LerpUnclamped; Lerp clamps t to [0, 1].
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  // Multiplies component by component, unlike Dot, which sums the products.
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Steps along the straight line and returns target itself once it is within maxDelta: from (0,
  // 0, 0) towards (3, 4, 0) by 1 gives (0.6, 0.8, 0), by 5 or more the target.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
};

}  // namespace engine
