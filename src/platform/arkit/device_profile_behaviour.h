#pragma once
// A scene component that sets the device profile in its Awake, so a scene
// can say which device it runs on. The defaults are the default profile.
// Focus modes are their numbers (0 Normal, 1 TriggerAuto, 2 ContinuousAuto),
// frame formats the PIXEL_FORMAT numbers (1, 2, 4, 8, 16); an unknown number
// is reported in the debug log and ignored.

#include <vector>

#include "platform/arkit/device_profile.h"
#include "platform/engine/core/mono_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace arkit {

class DeviceProfileBehaviour : public engine::MonoBehaviour {
 public:
  bool backCamera = true;
  bool backCameraTorch = true;
  std::vector<int> backCameraFocusModes = {0, 1, 2};
  std::vector<int> backCameraFrameFormats = {1, 2, 4, 8, 16};
  bool frontCamera = true;
  bool frontCameraTorch = false;
  std::vector<int> frontCameraFocusModes = {0, 1};
  std::vector<int> frontCameraFrameFormats = {1, 2, 4, 8, 16};

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // The profile that the fields describe (unknown values left out).
  DeviceProfile ToProfile() const;

  void Awake() override;
  std::string typeName() const override { return "DeviceProfileBehaviour"; }
};

}  // namespace arkit
