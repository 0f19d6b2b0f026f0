/*
 * Collects the registrations of the four video behaviours in one call; each class describes itself
 * to the registry, so a further behaviour needs its own RegisterFields line here.
 */
#include "video/video_components.h"

#include "platform/engine/scene/scene_types.h"
#include "video/gaze_video_starter.h"
#include "video/target_video_surface.h"
#include "video/timed_overlay_sequence.h"
#include "video/video_tap_controller.h"

namespace viewer {

void RegisterVideoComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  TargetVideoSurface::RegisterFields(registry);
  VideoTapController::RegisterFields(registry);
  TimedOverlaySequence::RegisterFields(registry);
  GazeVideoStarter::RegisterFields(registry);
}

}  // namespace viewer
