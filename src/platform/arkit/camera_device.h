#pragma once
// The device camera, as the kit drives it. Its answers come from the device
// profile. States: deinitialised -> Init -> initialised -> Start -> started,
// and back with Stop and Deinit. A request that the state or the profile
// does not allow returns false and changes nothing:
//   Init      needs a device that is not started and a camera of that direction;
//             a stopped device is initialised again with the new direction
//   Deinit    needs an initialised device (a started one is stopped first)
//   Start     needs an initialised device (already started: true)
//   Stop      needs a started device
//   SetFlashTorchMode  needs a started camera with a torch
//   SetFocusMode       needs a started camera that accepts the mode
//   SetFrameFormat     needs an initialised camera that lists the format
// Init and Start bring the camera up in Normal focus with the torch off; Stop
// switches the torch off. Every call writes a "camera" trace record with its
// arguments and result.
//
// The device is a module of the current run's world: each run starts
// deinitialised with the default profile, or with its project's
// device-profile.json.

#include <cstdint>

#include "platform/arkit/camera_types.h"
#include "platform/arkit/device_profile.h"

namespace engine {
class World;
}

namespace arkit {

class CameraDevice {
 public:
  // The current run's device.
  static CameraDevice& Instance();

  bool Init(CameraDirection direction);
  bool Deinit();
  bool Start();
  bool Stop();
  bool SetFlashTorchMode(bool on);
  bool SetFocusMode(FocusMode mode);
  bool SetFrameFormat(PIXEL_FORMAT format, bool enabled);

  // State queries (no trace record).
  bool IsInitialized() const { return initialized_; }
  bool IsStarted() const { return started_; }
  // The camera in use (Back or Front); Default while deinitialised.
  CameraDirection ActiveDirection() const {
    return initialized_ ? direction_ : CameraDirection::Default;
  }
  bool TorchOn() const { return torch_; }
  FocusMode CurrentFocusMode() const { return focus_; }
  bool IsFrameFormatEnabled(PIXEL_FORMAT format) const;

  // The profile of the current Player's device. Setting it changes the
  // answers from the next call on; the camera's state stays as it is.
  static const DeviceProfile& Profile();
  static void SetProfile(const DeviceProfile& profile);

 private:
  friend class engine::World;
  CameraDevice();
  const CameraProfile& ActiveCamera() const { return profile_.Camera(direction_); }

  DeviceProfile profile_ = DeviceProfile::Default();
  bool initialized_ = false;
  bool started_ = false;
  CameraDirection direction_ = CameraDirection::Default;
  bool torch_ = false;
  FocusMode focus_ = FocusMode::Normal;
  int frameFormats_ = 0;  // bits of the enabled PIXEL_FORMAT values
};

}  // namespace arkit
