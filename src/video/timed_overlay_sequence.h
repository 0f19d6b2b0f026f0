#pragma once
// Reveals scene objects one after another while a video plays on its target:
// each overlay is activated once its delay, counted from the moment the
// watched video started playing on texture, has passed. The sequence never
// hides an overlay; HideAllOverlays, for the scene's events, hides them all.
//
// The clock follows the surface's recorded status, which the surface updates
// in its own Update: on every frame on which that status is not 3 (playing on
// texture) the clock restarts, so after a pause, a stop, the end or a
// full-screen playback the delays count anew from the next start.

#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "video/target_video_surface.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class TimedOverlaySequence : public engine::MonoBehaviour {
 public:
  // --- scene configuration ---
  std::vector<engine::Ref<engine::GameObject>> overlays;  // empty slots are skipped
  std::vector<float> overlayDelays;  // seconds, by index; an overlay without one never shows
  engine::Ref<TargetVideoSurface> watchedVideo;  // none: the sequence does nothing

  // --- run-time state ---
  // Engine time of the latest frame on which the watched video was not
  // recorded as playing on texture.
  float playStartTime = 0.0f;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Sets the watched video.
  void set_Video(TargetVideoSurface* video) { watchedVideo = video; }

  void Update() override;
  // Sets every overlay inactive, in list order.
  void HideAllOverlays();

  std::string typeName() const override { return "TimedOverlaySequence"; }
};

}  // namespace viewer
