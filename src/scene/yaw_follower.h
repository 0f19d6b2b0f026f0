#pragma once
// Keeps its object turned with the heading of the object tagged kFollowedTag
// (the AR camera): each frame its rotation moves towards Euler (270, yaw, 0),
// yaw being the followed object's angle about the vertical, by yawBlend. The
// followed object's pitch and roll are dropped; the position is never changed.

#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/transform.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class YawFollower : public engine::MonoBehaviour {
 public:
  static constexpr const char* kFollowedTag = "ARCamera";
  static constexpr float kTilt = 270.0f;  // degrees about x

  engine::Ref<engine::Transform> followedTransform;
  float yawBlend = 1.0f;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Finds the tagged object; without one the behaviour does nothing (one warning).
  void Start() override;
  void Update() override;

  std::string typeName() const override { return "YawFollower"; }
};

}  // namespace viewer
