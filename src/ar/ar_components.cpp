#include "ar/ar_components.h"

#include "ar/camera_options_applier.h"
#include "ar/options_menu_handler.h"
#include "ar/video_target_tracker.h"
#include "platform/engine/scene/scene_types.h"

namespace viewer {

void RegisterArComponents() {
  // The tracker has no scene fields: it takes its trackable from its own object.
  engine::ComponentRegistry::Instance().Register<VideoTargetTracker>("VideoTargetTracker");
  // The options menu handler keeps only run-time state.
  engine::ComponentRegistry::Instance().Register<OptionsMenuHandler>("OptionsMenuHandler");
  engine::ComponentRegistry::Instance()
      .Register<CameraOptionsApplier>("CameraOptionsApplier")
      .Field("flashOn", &CameraOptionsApplier::flashOn)
      .Field("focusMode", &CameraOptionsApplier::focusMode)
      .Field("frameFormat", &CameraOptionsApplier::frameFormat)
      .Method("ToggleFlash", &CameraOptionsApplier::ToggleFlash);
}

}  // namespace viewer
