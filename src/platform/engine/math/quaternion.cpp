/*
 * Builds, combines and takes apart rotations. Euler is a product of three AngleAxis rotations, and
 * eulerAngles undoes exactly that order through matrix elements, so the two must change together.
 * Slerp and LookRotation normalise their results, while the product operator does not, so rounding
 * can build up over long chains of products.
 */
#include "platform/engine/math/quaternion.h"

#include <cmath>

#include "platform/engine/math/mathf.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  // A quaternion holds the half angle: 90 degrees about up gives (0, 0.7071, 0, 0.7071).
  const double half = static_cast<double>(degrees) * Mathf::Deg2Rad * 0.5;
  const float s = static_cast<float>(std::sin(half));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
         AngleAxis(zDeg, Vector3::forward());
}

// The right operand acts first: (a * b) * v is a * (b * v), and swapping the operands generally
// gives another rotation.
Quaternion operator*(Quaternion a, Quaternion b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
  // v' = v + 2w(u x v) + 2 u x (u x v), u the vector part.
  const Vector3 u{q.x, q.y, q.z};
  // Holds for a unit q only. For 90 degrees about up and v = (0, 0, 1), t is (1.414, 0, 0) and the
  // result is (1, 0, 0).
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  // Rotation matrix elements of R = Ry * Rx * Rz.
  const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
  const double m00 = 1 - 2 * (qy * qy + qz * qz);
  const double m02 = 2 * (qx * qz + qw * qy);
  const double m10 = 2 * (qx * qy + qw * qz);
  const double m11 = 1 - 2 * (qx * qx + qz * qz);
  const double m12 = 2 * (qy * qz - qw * qx);
  const double m20 = 2 * (qx * qz - qw * qy);
  const double m22 = 1 - 2 * (qx * qx + qy * qy);
  double ex, ey, ez;
  // For this rotation order m12 is minus the sine of the x angle.
  const double sx = -m12;
  // The limit lies about 0.08 degrees from vertical. Closer than that, the atan2 arguments of the
  // general case approach 0, and rounding could push sx past 1, where asin gives NaN.
  if (sx > 0.999999) {
    // Looking straight down or up: yaw and roll share an axis; roll is put at 0.
    ex = M_PI / 2;
    ey = std::atan2(-m20, m00);
    ez = 0;
  } else if (sx < -0.999999) {
    ex = -M_PI / 2;
    ey = std::atan2(-m20, m00);
    ez = 0;
  } else {
    ex = std::asin(sx);
    // Both arguments carry the same factor cos(ex), which is positive here and cancels out; the
    // same goes for ez.
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  }
  const double r2d = 180.0 / M_PI;
  return {Mathf::Repeat360(static_cast<float>(ex * r2d)),
          Mathf::Repeat360(static_cast<float>(ey * r2d)),
          Mathf::Repeat360(static_cast<float>(ez * r2d))};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  double cosom = Dot(a, b);
  if (cosom < 0.0) {
    // q and -q are the same rotation, so flipping one endpoint picks the shorter arc without
    // changing where it ends.
    b = {-b.x, -b.y, -b.z, -b.w};
    cosom = -cosom;
  }
  double s0, s1;
  // Nearly equal rotations make sinom approach 0, so plain linear weights replace the division;
  // the final normalisation restores unit length.
  if (cosom > 0.9995) {
    s0 = 1.0 - t;
    s1 = t;
  } else {
    const double omega = std::acos(cosom);
    const double sinom = std::sin(omega);
    s0 = std::sin((1.0 - t) * omega) / sinom;
    s1 = std::sin(t * omega) / sinom;
  }
  return Quaternion{
      static_cast<float>(s0 * a.x + s1 * b.x), static_cast<float>(s0 * a.y + s1 * b.y),
      static_cast<float>(s0 * a.z + s1 * b.z), static_cast<float>(s0 * a.w + s1 * b.w)}
      .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal. The cap at 1 below keeps rounding from handing
  // acos a value it answers with NaN.
  const float d = std::fabs(Dot(a.normalized(), b.normalized()));
  return static_cast<float>(2.0 * std::acos(std::min(d, 1.0f)) * 180.0 / M_PI);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // An up parallel to forward leaves no sideways direction; looking along the default up then
  // takes right as the x axis.
  if (r.sqrMagnitude() == 0.0f) r = Vector3::right();
  // The up axis is rebuilt at right angles to f and r, so the caller's up need not be
  // perpendicular to forward.
  const Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  const double m00 = r.x, m01 = u.x, m02 = f.x;
  const double m10 = r.y, m11 = u.y, m12 = f.y;
  const double m20 = r.z, m21 = u.z, m22 = f.z;
  const double trace = m00 + m11 + m22;
  double qw, qx, qy, qz;
  // Each branch takes the root for a component that is large enough to divide by; here s is 4 *
  // qw, and a positive trace means qw is above 0.5.
  if (trace > 0) {
    const double s = std::sqrt(trace + 1.0) * 2;
    qw = 0.25 * s;
    qx = (m21 - m12) / s;
    qy = (m02 - m20) / s;
    qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    // Looking along back with the default up lands here: the diagonal is (-1, 1, -1), s is 4, and
    // the result is qy = 1 with qw = 0.
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  return Quaternion{static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                    static_cast<float>(qw)}
      .normalized();
}

}  // namespace engine
