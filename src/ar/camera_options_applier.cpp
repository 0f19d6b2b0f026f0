/*
 * Sends the scene's torch, focus and frame-format settings to the camera device on the first
 * tracking update. Start only registers the callback, and optionsApplied turns that repeating
 * callback into a one-shot. ToggleFlash goes to the device directly and shares just flashOn with
 * that path.
 */
#include "ar/camera_options_applier.h"

#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/camera_device.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/scene/scene_types.h"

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
  // The cast does no range check, so focusMode has to hold a number the kit's enum knows.
  camera.SetFocusMode(static_cast<arkit::FocusMode>(focusMode));
  if (frameFormat != 0) camera.SetFrameFormat(static_cast<arkit::PIXEL_FORMAT>(frameFormat), true);
  optionsApplied = true;
}

void CameraOptionsApplier::ToggleFlash() {
  // A flip before the first tracking update is kept: false becomes true here, and
  // OnFirstTrackingUpdate later sends that same true.
  flashOn = !flashOn;
  CameraDevice::Instance().SetFlashTorchMode(flashOn);
}

void CameraOptionsApplier::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<CameraOptionsApplier>("CameraOptionsApplier")
      .Field("flashOn", &CameraOptionsApplier::flashOn)
      .Field("focusMode", &CameraOptionsApplier::focusMode)
      .Field("frameFormat", &CameraOptionsApplier::frameFormat)
      .Method("ToggleFlash", &CameraOptionsApplier::ToggleFlash)
      .Expects([](const CameraOptionsApplier&) -> std::string {
        if (engine::Object::FindObjectOfType<arkit::ARMainBehaviour>()) return "";
        return "the scene has no ARMainBehaviour, so the options are never applied";
      });
}

}  // namespace viewer
