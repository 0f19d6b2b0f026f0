#include "platform/arkit/device_profile_behaviour.h"

#include <string>

#include "platform/arkit/camera_device.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/scene/scene_types.h"

namespace arkit {

namespace {

CameraProfile MakeCamera(bool present, bool torch, const std::vector<int>& modes,
                         const std::vector<int>& formats) {
  CameraProfile camera;
  camera.present = present;
  camera.torch = torch;
  camera.focusModes = {false, false, false};
  for (int m : modes)
    if (m >= 0 && m <= 2) camera.SetAccepts(static_cast<FocusMode>(m), true);
  camera.frameFormats = 0;
  for (int f : formats) camera.SetLists(static_cast<PIXEL_FORMAT>(f), true);
  return camera;
}

void ReportUnknownModes(const std::string& objectName, const char* field,
                        const std::vector<int>& modes) {
  for (size_t i = 0; i < modes.size(); ++i) {
    // For {0, 5} only the entry at index 1 is logged.
    if (modes[i] >= 0 && modes[i] <= 2) continue;
    engine::Debug::LogError(objectName + ": DeviceProfileBehaviour." + field + "[" +
                            std::to_string(i) + "]: unknown focus mode " +
                            std::to_string(modes[i]) +
                            " (0 Normal, 1 TriggerAuto, 2 ContinuousAuto); ignored");
  }
}

void ReportUnknownFormats(const std::string& objectName, const char* field,
                          const std::vector<int>& formats) {
  for (size_t i = 0; i < formats.size(); ++i) {
    if (IsKnownPixelFormat(static_cast<PIXEL_FORMAT>(formats[i]))) continue;
    engine::Debug::LogError(objectName + ": DeviceProfileBehaviour." + field + "[" +
                            std::to_string(i) + "]: unknown pixel format " +
                            std::to_string(formats[i]) +
                            " (1 RGB565, 2 RGB888, 4 GRAYSCALE, 8 YUV, 16 RGBA8888); ignored");
  }
}

}  // namespace

DeviceProfile DeviceProfileBehaviour::ToProfile() const {
  DeviceProfile profile;
  profile.back =
      MakeCamera(backCamera, backCameraTorch, backCameraFocusModes, backCameraFrameFormats);
  profile.front =
      MakeCamera(frontCamera, frontCameraTorch, frontCameraFocusModes, frontCameraFrameFormats);
  return profile;
}

void DeviceProfileBehaviour::Awake() {
  ReportUnknownModes(name(), "backCameraFocusModes", backCameraFocusModes);
  ReportUnknownModes(name(), "frontCameraFocusModes", frontCameraFocusModes);
  ReportUnknownFormats(name(), "backCameraFrameFormats", backCameraFrameFormats);
  ReportUnknownFormats(name(), "frontCameraFrameFormats", frontCameraFrameFormats);
  CameraDevice::SetProfile(ToProfile());
}

void DeviceProfileBehaviour::RegisterFields(engine::ComponentRegistry& registry) {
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
