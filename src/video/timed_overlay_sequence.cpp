/*
 * Runs a clock that restarts on each frame the watched video is not recorded as playing on
 * texture, and activates the overlays whose delays that clock has passed. It relies on the surface
 * for the status and keeps one value between frames, playStartTime.
 */
#include "video/timed_overlay_sequence.h"

#include <algorithm>

#include "platform/engine/core/time.h"
#include "platform/engine/scene/scene_types.h"

namespace viewer {

namespace {
constexpr int kPlayingOnTexture = 3;
}

void TimedOverlaySequence::Update() {
  TargetVideoSurface* video = watchedVideo.lock();
  if (!video) return;
  const float now = engine::Time::time();
  if (video->PlaybackState() != kPlayingOnTexture) playStartTime = now;
  // Pairs overlays with delays by index; with 3 overlays and 2 delays only indices 0 and 1 are
  // visited.
  const size_t count = std::min(overlays.size(), overlayDelays.size());
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* overlay = overlays[i].lock();
    // Strictly less: a delay of 0 shows on the first frame recorded as playing.
    if (overlay && overlayDelays[i] < now - playStartTime) overlay->SetActive(true);
  }
}

// Leaves playStartTime alone, so while the video still plays the next Update shows again the
// overlays already due.
void TimedOverlaySequence::HideAllOverlays() {
  // A snapshot: a hidden overlay's OnDisable may change the list.
  const std::vector<engine::Ref<engine::GameObject>> snapshot = overlays;
  for (const engine::Ref<engine::GameObject>& ref : snapshot)
    if (engine::GameObject* overlay = ref.lock()) overlay->SetActive(false);
}

void TimedOverlaySequence::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<TimedOverlaySequence>("TimedOverlaySequence")
      .Field("overlays", &TimedOverlaySequence::overlays)
      .Field("overlayDelays", &TimedOverlaySequence::overlayDelays)
      .Field("watchedVideo", &TimedOverlaySequence::watchedVideo)
      .Method("HideAllOverlays", &TimedOverlaySequence::HideAllOverlays)
      .Method("Video", &TimedOverlaySequence::set_Video);
}

}  // namespace viewer
