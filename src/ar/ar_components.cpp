/*
 * Adds the AR behaviours to the shared component registry by calling each class's own
 * RegisterFields in turn, keeping no state here.
 */
#include "ar/ar_components.h"

#include "ar/camera_options_applier.h"
#include "ar/options_menu_handler.h"
#include "ar/video_target_tracker.h"
#include "platform/engine/scene/scene_types.h"

namespace viewer {

void RegisterArComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  VideoTargetTracker::RegisterFields(registry);
  OptionsMenuHandler::RegisterFields(registry);
  CameraOptionsApplier::RegisterFields(registry);
}

}  // namespace viewer
