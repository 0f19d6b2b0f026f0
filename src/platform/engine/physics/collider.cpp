/*
 * Tests a single ray against a box or a sphere and, on a hit, fills in distance, point, normal and
 * collider. Collider::Raycast checks the flags first and then hands over to the shape's CastShape.
 * Both shapes read their pose through FrameOf, reject a zero direction or an unusable reach, and
 * leave the caller's hit untouched on a miss. Distances are true world distances as long as the
 * ray's direction has unit length.
 */
#include "platform/engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/core/enabled_flag.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

namespace {

// The collider's object pose: world position, rotation and scale.
struct Frame {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();

  // Scale first, then rotation, then translation; BoxCollider::CastShape undoes the same steps in
  // reverse order.
  Vector3 ToWorld(Vector3 local) const {
    return position + rotation * Vector3::Scale(scale, local);
  }
};

// Without a transform the default frame stands in, with scale one. The rotation is normalised so
// that turning a vector keeps its length, which the casts' distances depend on.
Frame FrameOf(const Collider& c) {
  const Transform* t = c.transform();
  if (!t) return {};
  return {t->position(), t->rotation().normalized(), t->lossyScale()};
}

// A flattened axis would make the box cast divide by zero.
bool Degenerate(Vector3 s) {
  return s.x == 0.0f || s.y == 0.0f || s.z == 0.0f;
}

// Both ends count as hits, an infinite maxDistance accepts any hit ahead, and a NaN distance fails
// the first comparison.
bool WithinReach(float distance, float maxDistance) {
  return distance >= 0.0f && distance <= maxDistance;
}

}  // namespace

Transform* RaycastHit::transform() const {
  return collider ? collider->transform() : nullptr;
}

void Collider::OnEnabledFlagChanged() {
  TraceEnabledChange(*this, enabled());
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const GameObject* go = gameObject();
  if (!enabled() || !go || !go->activeInHierarchy()) return false;
  return CastShape(ray, hit, maxDistance);
}

bool BoxCollider::CastShape(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // Written as !(x >= 0) so that a NaN maxDistance is refused along with negative ones.
  if (ray.direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return false;
  const Frame f = FrameOf(*this);
  if (Degenerate(f.scale)) return false;
  // The ray in the box's local space. The map is affine, so the ray parameter
  // stays the world distance along the (unit) world direction.
  const Quaternion inv = Quaternion::Inverse(f.rotation);
  const Vector3 o = inv * (ray.origin - f.position);
  const Vector3 d = inv * ray.direction;
  const float lo[3] = {o.x / f.scale.x, o.y / f.scale.y, o.z / f.scale.z};
  const float dir[3] = {d.x / f.scale.x, d.y / f.scale.y, d.z / f.scale.z};
  const float c[3] = {center.x, center.y, center.z};
  const float half[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f,
                         std::fabs(size.z) * 0.5f};

  // Slab test: [tNear, tFar] is the stretch of the ray inside the slabs handled so far. For a unit
  // box at the origin and a ray from (0, 0, -5) along +z, x and y leave it unbounded and z narrows
  // it to [4.5, 5.5], so the hit is at 4.5.
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int axis = -1;
  float axisSign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float mn = c[i] - half[i];
    const float mx = c[i] + half[i];
    // Parallel to this slab: the ray is between its faces for good or misses the box. Dividing
    // here would give infinities, or NaN for a start exactly on a face.
    if (dir[i] == 0.0f) {
      if (lo[i] < mn || lo[i] > mx) return false;
      continue;
    }
    float t1 = (mn - lo[i]) / dir[i];
    float t2 = (mx - lo[i]) / dir[i];
    // Entering through the min face means the normal points to -axis.
    float sign = -1.0f;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0f;
    }
    // The last slab entered decides the face that is hit, so its axis and side are kept for the
    // normal.
    if (t1 > tNear) {
      tNear = t1;
      axis = i;
      axisSign = sign;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  // A ray that starts inside the box does not hit it (as the engine's casts).
  if (axis < 0 || tNear < 0.0f || !WithinReach(tNear, maxDistance)) return false;

  Vector3 n;
  // Dividing by the scale also corrects mirrored axes. With scale.z = -2 and a ray along world +z,
  // the local ray enters through the max face (sign 1), and 1 / -2 points the normal back to -z,
  // towards the ray's start.
  if (axis == 0) n = {axisSign / f.scale.x, 0, 0};
  if (axis == 1) n = {0, axisSign / f.scale.y, 0};
  if (axis == 2) n = {0, 0, axisSign / f.scale.z};
  hit.distance = tNear;
  hit.point = ray.GetPoint(tNear);
  hit.normal = (f.rotation * n).normalized();
  hit.collider = const_cast<BoxCollider*>(this);
  return true;
}

bool SphereCollider::CastShape(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (ray.direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return false;
  const Frame f = FrameOf(*this);
  // The largest absolute axis sets the size, so the shape stays a sphere under uneven scale:
  // radius 0.5 with scale (1, 3, 2) gives 1.5.
  const float scale = std::max({std::fabs(f.scale.x), std::fabs(f.scale.y), std::fabs(f.scale.z)});
  const float r = std::fabs(radius) * scale;
  if (r == 0.0f) return false;
  const Vector3 c = f.ToWorld(center);
  const Vector3 oc = ray.origin - c;
  // With a unit direction the hit solves t² + 2bt + k = 0. For radius 0.5 at the origin and a
  // start at (0, 0, -5) along +z: b = -5, k = 24.75, disc = 0.25, and t = 5 - 0.5 = 4.5.
  const float b = Vector3::Dot(oc, ray.direction);
  const float k = Vector3::Dot(oc, oc) - r * r;
  // Starting inside (k <= 0) is no hit, as for boxes; pointing away is none either.
  if (k <= 0.0f || b > 0.0f) return false;
  const float disc = b * b - k;
  if (disc < 0.0f) return false;
  // The smaller root is where the ray enters; the larger one is where it leaves.
  const float t = -b - std::sqrt(disc);
  if (!WithinReach(t, maxDistance)) return false;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = (hit.point - c).normalized();
  hit.collider = const_cast<SphereCollider*>(this);
  return true;
}

void BoxCollider::RegisterFields(ComponentRegistry& registry) {
  // The strings are the keys the registry knows; "enabled" goes through its accessors, while the
  // other two bind straight to the members.
  registry.Register<BoxCollider>("BoxCollider")
      .Property<bool>("enabled", &Collider::enabled, &Collider::set_enabled)
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
}

void SphereCollider::RegisterFields(ComponentRegistry& registry) {
  registry.Register<SphereCollider>("SphereCollider")
      .Property<bool>("enabled", &Collider::enabled, &Collider::set_enabled)
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
}

}  // namespace engine
