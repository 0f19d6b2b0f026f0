/*
 * Converts between screen pixels and world space for a perspective camera, and finds the cameras
 * in the scene. ScreenPointToRay and WorldToScreenPoint are built on the same half-angle tangent,
 * aspect ratio and pose, so a change to the projection in one has to be made in the other. Screen
 * size is read anew on each call, so results follow a resize.
 */
#include "platform/engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

namespace {

// Half the view's height at distance 1: a field of view of 60 degrees gives tan(30°), about 0.577.
float TanHalfFov(float fieldOfView) {
  return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

// The camera's pose: its world position and rotation. Scale does not change
// what a camera sees.
struct Pose {
  Vector3 position;
  Quaternion rotation;
};

Pose PoseOf(const Camera& camera) {
  const Transform* t = camera.transform();
  if (!t) return {};
  return {t->position(), t->rotation()};
}

}  // namespace

float Camera::aspect() const {
  const int w = Screen::width();
  const int h = Screen::height();
  // A screen without area counts as square, which keeps zero out of the divisions by aspect().
  if (w <= 0 || h <= 0) return 1.0f;
  return static_cast<float>(w) / static_cast<float>(h);
}

// The point's z is ignored. On a 200x100 screen with a 60 degree view, pixel (200, 50) gives nx =
// 1 and ny = 0, so the local direction is about (1.155, 0, 1).
Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
  const float w = static_cast<float>(std::max(Screen::width(), 1));
  const float h = static_cast<float>(std::max(Screen::height(), 1));
  // Normalised device coordinates in [-1, 1], bottom-left (-1, -1).
  const float nx = 2.0f * screenPoint.x / w - 1.0f;
  const float ny = 2.0f * screenPoint.y / h - 1.0f;
  const float tanHalf = TanHalfFov(fieldOfView_);
  // Direction in camera space with z = 1; the near-plane point is it times near.
  const Vector3 local{nx * tanHalf * aspect(), ny * tanHalf, 1.0f};
  const Pose pose = PoseOf(*this);
  // Starting on the near plane means that distances along the ray count from there, not from the
  // camera's position.
  const Vector3 origin = pose.position + pose.rotation * (local * near_);
  return Ray(origin, pose.rotation * local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  const Pose pose = PoseOf(*this);
  const Vector3 local = Quaternion::Inverse(pose.rotation.normalized()) * (world - pose.position);
  const float tanHalf = TanHalfFov(fieldOfView_);
  // A point in the camera's plane has no projection; keep the division finite.
  float depth = local.z;
  if (std::fabs(depth) < 1e-7f) depth = depth < 0.0f ? -1e-7f : 1e-7f;
  const float nx = local.x / (depth * tanHalf * aspect());
  const float ny = local.y / (depth * tanHalf);
  // The returned z is the unclamped one. It is negative for a point behind the camera, whose x and
  // y come out mirrored, so callers must check z before using them. A point straight ahead at
  // distance 5 gives the screen's centre and z = 5.
  return {(nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, local.z};
}

Camera* Camera::main() {
  // With several matching cameras, the order of FindObjectsOfType decides.
  for (Camera* c : Object::FindObjectsOfType<Camera>())
    if (c->enabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Object::FindObjectsOfType<Camera>())
    if (c->enabled()) out.push_back(c);
  return out;
}

void Camera::RegisterFields(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera")
      .Property<bool>("enabled", &Camera::enabled, &Camera::set_enabled)
      .Property<float>("fieldOfView", &Camera::fieldOfView, &Camera::set_fieldOfView)
      .Property<float>("nearClipPlane", &Camera::nearClipPlane, &Camera::set_nearClipPlane)
      .Property<float>("farClipPlane", &Camera::farClipPlane, &Camera::set_farClipPlane);
}

}  // namespace engine
