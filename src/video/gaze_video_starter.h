#pragma once
// Starts a video by gaze: each frame a ray goes from the tagged camera along
// its forward axis; once it has rested for dwellSeconds on colliders whose
// object's name contains the gaze-target fragment, the video surface of the
// latest such collider is played on texture from the start, unless it is
// recorded as playing on texture already. The request repeats on every such
// frame until the surface records the playback (in its own Update), and the
// dwell clock is not restarted between matching colliders.

#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/transform.h"
#include "video/target_video_surface.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class GazeVideoStarter : public engine::MonoBehaviour {
 public:
  // The tag of the camera whose view is the gaze (the yaw follower's too).
  static constexpr const char* kCameraTag = "ARCamera";
  // Colliders whose object's name contains this (case-sensitive) are gaze targets.
  static constexpr const char* kTargetNameFragment = "Video";

  // --- state and configuration, in declared order ---
  engine::Ref<engine::Transform> gazeCamera;   // found by tag in Start
  engine::Ref<TargetVideoSurface> gazedVideo;  // of the latest matching hit; kept after
  float dwellSeconds = 2.0f;
  float gazeRayLength = 5.0f;  // scene units
  float gazeStartTime = 0.0f;  // engine time the dwell counts from

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  void Start() override;
  // Casts the gaze ray and hands the result to HandleGaze; nothing without a camera.
  void Update() override;
  // The dwell clock and the play request, given whether the gaze rests on a
  // matching collider this frame.
  void HandleGaze(bool onGazeTarget);

  std::string typeName() const override { return "GazeVideoStarter"; }
};

}  // namespace viewer
