#include "video/video_components.h"

#include <string>

#include "platform/arkit/ar_main_behaviour.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/renderer.h"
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

// The scene's side of a video surface: a quad with a renderer and a collider
// for taps, and the icon plane child with a renderer of its own.
std::string SurfaceSceneMistakes(const TargetVideoSurface& s) {
  std::string out;
  auto add = [&out](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
  if (s.videoPath.empty()) add("no videoPath: it will show its error icon");
  if (!s.GetComponent<engine::Renderer>()) add("no renderer on its object to show the video");
  if (!s.GetComponent<engine::Collider>()) add("no collider on its object, so taps never reach it");
  const engine::Transform* icon = s.transform()->Find(TargetVideoSurface::kIconPlaneName);
  if (!icon) {
    add(std::string("no child named \"") + TargetVideoSurface::kIconPlaneName + "\" for its icon");
  } else if (!icon->gameObject()->GetComponent<engine::Renderer>()) {
    add(std::string("its child \"") + TargetVideoSurface::kIconPlaneName + "\" has no renderer");
  }
  return out;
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
      .Property<int>("mediaKind", &TargetVideoSurface::MediaKind, &SetSceneMediaKind)
      .Expects(&SurfaceSceneMistakes);
  // The tap controller keeps only run-time state. Its ray comes from a camera
  // on the AR kit's main behaviour's object or below it.
  engine::ComponentRegistry::Instance()
      .Register<VideoTapController>("VideoTapController")
      .Expects([](const VideoTapController&) -> std::string {
        for (auto* ar : engine::Object::FindObjectsOfType<arkit::ARMainBehaviour>())
          if (!ar->GetComponentsInChildren<engine::Camera>().empty()) return "";
        return "no camera on the ARMainBehaviour's object or below it, so taps pick no video";
      });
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
      .Field("gazeRayLength", &GazeVideoStarter::gazeRayLength)
      .Expects([](const GazeVideoStarter&) -> std::string {
        if (engine::GameObject::FindGameObjectWithTag(GazeVideoStarter::kCameraTag)) return "";
        return std::string("no object tagged \"") + GazeVideoStarter::kCameraTag +
               "\" for its gaze";
      });
}

}  // namespace viewer
