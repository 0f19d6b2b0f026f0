#include "platform/arkit/register_components.h"

#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/device_profile_behaviour.h"
#include "platform/arkit/image_target_behaviour.h"
#include "platform/arkit/trackable_behaviour.h"
#include "platform/engine/scene/scene_types.h"

namespace arkit {

void RegisterComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  ARMainBehaviour::RegisterFields(registry);
  TrackableBehaviour::RegisterFields(registry);
  ImageTargetBehaviour::RegisterFields(registry);
  DeviceProfileBehaviour::RegisterFields(registry);
}

}  // namespace arkit
