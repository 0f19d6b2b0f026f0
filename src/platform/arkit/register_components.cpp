#include "platform/arkit/register_components.h"

#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/device_profile_behaviour.h"
#include "platform/arkit/image_target_behaviour.h"
#include "platform/arkit/trackable_behaviour.h"
#include "platform/engine/scene/scene_types.h"

namespace arkit {

void RegisterComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<ARMainBehaviour>("ARMainBehaviour");
  registry.Register<TrackableBehaviour>("TrackableBehaviour")
      .Field("trackableName", &TrackableBehaviour::trackableName);
  registry.Register<ImageTargetBehaviour>("ImageTargetBehaviour")
      .Inherit<TrackableBehaviour>()
      .Field("refuseExtendedTracking", &ImageTargetBehaviour::refuseExtendedTracking);
  registry.Register<DeviceProfileBehaviour>("DeviceProfileBehaviour")
      .Field("backCamera", &DeviceProfileBehaviour::backCamera)
      .Field("backCameraTorch", &DeviceProfileBehaviour::backCameraTorch)
      .Field("backCameraFocusModes", &DeviceProfileBehaviour::backCameraFocusModes)
      .Field("backCameraFrameFormats", &DeviceProfileBehaviour::backCameraFrameFormats)
      .Field("frontCamera", &DeviceProfileBehaviour::frontCamera)
      .Field("frontCameraTorch", &DeviceProfileBehaviour::frontCameraTorch)
      .Field("frontCameraFocusModes", &DeviceProfileBehaviour::frontCameraFocusModes)
      .Field("frontCameraFrameFormats", &DeviceProfileBehaviour::frontCameraFrameFormats);
}

}  // namespace arkit
