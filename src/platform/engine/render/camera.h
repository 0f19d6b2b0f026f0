#pragma once
// Perspective cameras. Screen points have their origin at the bottom-left, in
// pixels of the current screen.

#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/math/geometry.h"

namespace engine {

class ComponentRegistry;

class Camera final : public EnabledComponent {
 public:
  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void set_fieldOfView(float f) { fieldOfView_ = f; }
  float nearClipPlane() const { return near_; }
  void set_nearClipPlane(float n) { near_ = n; }
  float farClipPlane() const { return far_; }
  void set_farClipPlane(float f) { far_ = f; }
  // Screen width over height.
  float aspect() const;

  // A ray from the near plane through a screen point (bottom-left pixels).
  Ray ScreenPointToRay(Vector3 screenPoint) const;
  // World point to screen pixels (bottom-left), z the distance along forward.
  Vector3 WorldToScreenPoint(Vector3 world) const;

  // The first enabled camera tagged "MainCamera" on an active object, or nullptr.
  static Camera* main();
  static std::vector<Camera*> allCameras();
  std::string typeName() const override { return "Camera"; }

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
};

}  // namespace engine
