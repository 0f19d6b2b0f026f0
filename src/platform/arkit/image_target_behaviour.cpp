#include "platform/arkit/image_target_behaviour.h"

#include "platform/engine/scene/scene_types.h"

namespace arkit {

void ImageTargetBehaviour::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<ImageTargetBehaviour>("ImageTargetBehaviour")
      .Inherit<TrackableBehaviour>()
      .Field("refuseExtendedTracking", &ImageTargetBehaviour::refuseExtendedTracking);
}

}  // namespace arkit
