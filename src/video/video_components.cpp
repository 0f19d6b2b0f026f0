#include "video/video_components.h"

#include <string>

#include "platform/engine/scene/scene_types.h"
#include "video/gaze_video_starter.h"
#include "video/target_video_surface.h"
#include "video/timed_overlay_sequence.h"
#include "video/video_tap_controller.h"

namespace viewer {

namespace {

// The scene's media kind: 0 on texture, 1 full screen, 2 both. Another value
// is a mistake in the scene file, reported with the field's place.
void SetSceneMediaKind(TargetVideoSurface& surface, int kind) {
  if (kind < 0 || kind > 2) {
    throw engine::FieldError("media kind " + std::to_string(kind) +
                             " is not 0 (on texture), 1 (full screen) or 2 (both)");
  }
  surface.set_MediaKind(kind);
}

}  // namespace

void RegisterVideoComponents() {
  engine::ComponentRegistry::Instance()
      .Register<TargetVideoSurface>("TargetVideoSurface")
      .VideoField("videoPath", &TargetVideoSurface::videoPath)
      .Field("playIconTexture", &TargetVideoSurface::playIconTexture)
      .Field("loadingIconTexture", &TargetVideoSurface::loadingIconTexture)
      .Field("errorIconTexture", &TargetVideoSurface::errorIconTexture)
      .Field("posterTexture", &TargetVideoSurface::posterTexture)
      .Field("playWhenFound", &TargetVideoSurface::playWhenFound)
      .Property<int>("mediaKind", &TargetVideoSurface::MediaKind, &SetSceneMediaKind);
  // The tap controller keeps only run-time state.
  engine::ComponentRegistry::Instance().Register<VideoTapController>("VideoTapController");
  engine::ComponentRegistry::Instance()
      .Register<TimedOverlaySequence>("TimedOverlaySequence")
      .Field("overlays", &TimedOverlaySequence::overlays)
      .Field("overlayDelays", &TimedOverlaySequence::overlayDelays)
      .Field("watchedVideo", &TimedOverlaySequence::watchedVideo)
      .Method("HideAllOverlays", &TimedOverlaySequence::HideAllOverlays)
      .Method("Video", &TimedOverlaySequence::set_Video);
  // The camera is found by its tag at start, so only the two lengths are scene data.
  engine::ComponentRegistry::Instance()
      .Register<GazeVideoStarter>("GazeVideoStarter")
      .Field("dwellSeconds", &GazeVideoStarter::dwellSeconds)
      .Field("gazeRayLength", &GazeVideoStarter::gazeRayLength);
}

}  // namespace viewer
