#pragma once
// Lets the user handle content with touches: one finger turns the content
// about its own up axis and lifts it along that axis, two fingers pinch a
// camera's field of view. Without fingers on it the content's height springs
// back into [minHeight, maxHeight] and a widened view springs back to
// restFieldOfView; the view never goes below minFieldOfView.
//
// The gesture step runs in Update, once per frame, so each frame's finger
// movement is applied exactly once; the springs step by Time.fixedDeltaTime.

#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/render/camera.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class TouchOrbitZoom : public engine::MonoBehaviour {
 public:
  // The speeds are given for a screen 1080 pixels wide.
  static constexpr float kReferenceScreenWidth = 1080.0f;

  engine::Ref<engine::Transform> turnTarget;
  engine::Ref<engine::Camera> zoomCamera;
  float turnSpeed = 0.0f;  // degrees per pixel
  float liftSpeed = 0.0f;  // world units per pixel
  float zoomSpeed = 0.0f;  // degrees of field of view per pixel
  float minHeight = 0.0f;
  float maxHeight = 0.0f;
  float minFieldOfView = 0.0f;
  float restFieldOfView = 0.0f;
  float settleTime = 0.0f;  // seconds
  float screenScale = 0.0f;
  float lastPinchDistance = 0.0f;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Scales the speeds to the screen's width, when both references are set.
  void Start() override;
  void Update() override { HandleTouches(); }
  // One step: turn/lift or height spring, pinch or view spring, lower bound.
  // Without turnTarget or zoomCamera it does nothing (one warning).
  void HandleTouches();

  std::string typeName() const override { return "TouchOrbitZoom"; }

 private:
  bool warned_ = false;
};

}  // namespace viewer
