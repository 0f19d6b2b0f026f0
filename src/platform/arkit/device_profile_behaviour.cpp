#include "platform/arkit/device_profile_behaviour.h"

#include <string>

#include "platform/arkit/camera_device.h"
#include "platform/engine/core/debug.h"

namespace arkit {

namespace {

CameraProfile MakeCamera(bool present, bool torch, const std::vector<int>& modes) {
  CameraProfile camera;
  camera.present = present;
  camera.torch = torch;
  camera.focusModes = {false, false, false};
  for (int m : modes)
    if (m >= 0 && m <= 2) camera.SetAccepts(static_cast<FocusMode>(m), true);
  return camera;
}

void ReportUnknownModes(const std::string& objectName, const char* field,
                        const std::vector<int>& modes) {
  for (size_t i = 0; i < modes.size(); ++i) {
    if (modes[i] >= 0 && modes[i] <= 2) continue;
    engine::Debug::LogError(objectName + ": DeviceProfileBehaviour." + field + "[" +
                            std::to_string(i) + "]: unknown focus mode " +
                            std::to_string(modes[i]) +
                            " (0 Normal, 1 TriggerAuto, 2 ContinuousAuto); ignored");
  }
}

}  // namespace

DeviceProfile DeviceProfileBehaviour::ToProfile() const {
  DeviceProfile profile;
  profile.back = MakeCamera(backCamera, backCameraTorch, backCameraFocusModes);
  profile.front = MakeCamera(frontCamera, frontCameraTorch, frontCameraFocusModes);
  return profile;
}

void DeviceProfileBehaviour::Awake() {
  ReportUnknownModes(name(), "backCameraFocusModes", backCameraFocusModes);
  ReportUnknownModes(name(), "frontCameraFocusModes", frontCameraFocusModes);
  CameraDevice::SetProfile(ToProfile());
}

}  // namespace arkit
