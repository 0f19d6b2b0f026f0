#include "ar/camera_options_applier.h"

#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/camera_device.h"
#include "platform/engine/core/game_object.h"

namespace viewer {

using arkit::CameraDevice;

void CameraOptionsApplier::Start() {
  arkit::ARMainBehaviour* kit = engine::Object::FindObjectOfType<arkit::ARMainBehaviour>();
  if (!kit) return;
  // Stays registered for the behaviour's life; the kit drops it when this goes.
  kit->RegisterTrackablesUpdatedCallback(this, &CameraOptionsApplier::OnFirstTrackingUpdate);
}

void CameraOptionsApplier::OnFirstTrackingUpdate() {
  if (optionsApplied) return;
  CameraDevice& camera = CameraDevice::Instance();
  camera.SetFlashTorchMode(flashOn);
  camera.SetFocusMode(static_cast<arkit::FocusMode>(focusMode));
  if (frameFormat != 0) camera.SetFrameFormat(static_cast<arkit::PIXEL_FORMAT>(frameFormat), true);
  optionsApplied = true;
}

void CameraOptionsApplier::ToggleFlash() {
  flashOn = !flashOn;
  CameraDevice::Instance().SetFlashTorchMode(flashOn);
}

}  // namespace viewer
