#pragma once
// A trackable that is an image target; it owns its ImageTarget.

#include "platform/arkit/image_target.h"
#include "platform/arkit/trackable_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace arkit {

class ImageTargetBehaviour : public TrackableBehaviour {
 public:
  ImageTargetBehaviour() : imageTarget_(*this) {}

  // Scene field: the target refuses to start extended tracking (for tests and demos).
  bool refuseExtendedTracking = false;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Never null; lives as long as the behaviour.
  arkit::ImageTarget* ImageTarget() { return &imageTarget_; }

  std::string typeName() const override { return "ImageTargetBehaviour"; }

 private:
  arkit::ImageTarget imageTarget_;
};

}  // namespace arkit
