#pragma once
// The trackable event handler of an image target that carries a video. A
// found report shows the target's content (renderers and colliders of the
// target and its active descendants) and starts or resumes a video set to play
// when found; a lost report hides the content at once, and a video playing on
// texture is paused only once the target has stayed lost for more than 2.0 s,
// so short losses do not interrupt it.

#include "platform/arkit/trackable_behaviour.h"
#include "platform/arkit/trackable_event_handler.h"
#include "platform/engine/core/mono_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class TargetVideoSurface;

class VideoTargetTracker : public engine::MonoBehaviour, public arkit::ITrackableEventHandler {
 public:
  // Seconds a target may stay lost before its video is paused.
  static constexpr float kPauseAfterLostSeconds = 2.0f;

  // The trackable on this object, taken in Start.
  engine::Ref<arkit::TrackableBehaviour> trackable;
  // Set by the first found report and never cleared; the lost timer needs it.
  bool wasFound = false;
  // From a loss until the timer's pause check or the next found report.
  bool lostTimerRunning = false;
  float secondsLost = 0.0f;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  void Start() override;
  // The lost timer.
  void Update() override;

  void OnTrackableStatusChanged(arkit::TrackableStatus previousStatus,
                                arkit::TrackableStatus newStatus) override;
  void OnTargetFound();
  void OnTargetLost();
  // Pauses every other surface whose recorded status is playing on texture.
  void PauseOtherVideos(TargetVideoSurface* spare);

  std::string typeName() const override { return "VideoTargetTracker"; }

 private:
  void SetContentEnabled(bool enabled);
  std::string TargetName() const;
};

}  // namespace viewer
